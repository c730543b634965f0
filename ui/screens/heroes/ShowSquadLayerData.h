#pragma once
// What the squad screen opens on.
#include <cstdint>

struct ShowSquadLayerData {
  // 0 the hero panel, 1 the pet panel.
  std::int32_t PanelIndex = 0;
  // The hero to select; negative: the panel's default hero.
  std::int32_t ItemID = -1;
};
