#pragma once
// One reward of a flight and the world position its icons start from.
#include "data/records/RewardItem.h"
#include "engine/math/MathTypes.h"

struct RewardFlyInfo {
  RewardItem Reward;
  eng::Vector3 Position{0.f};
};
