#pragma once
// One request to load a campaign level: where in the campaign, and whether it is the tutorial.
#include <cstdint>

struct LoadLevelData {
  std::int32_t TimeLine = 0;
  std::int32_t Era = 0;
  std::int32_t Content = 0;
  bool IsTutorial = false;
};
