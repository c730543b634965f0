#pragma once
// The gem drop of a tower. Towers of one row (ID / 10) share one pick: only the chosen tower
// shows its diamond and drops gems; a tower with ID 0 is in no row.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "gameplay/components/DropEffectBase.h"

class DropDiamondComponent : public DropEffectBase {
 public:
  std::int32_t ID = 0;
  eng::Ref<eng::GameObject> diamondPrefab;
  bool CanDropDiamond = false;

  static void Fields(eng::FieldTable<DropDiamondComponent>& t) {
    t.Base<DropEffectBase>();
    ENG_FIELD_LIST(t, ID, diamondPrefab, CanDropDiamond);
  }
};
