#pragma once
// The unit of every reward and claim: a kind, which item of that kind, and how many.
#include <cstdint>

#include "data/records/RewardType.h"

struct RewardItem {
  ::RewardType RewardType = ::RewardType::None;
  // Which hero, pet, avatar, frame, gun or ticket kind, where the kind needs one.
  std::int32_t ItemId = 0;
  std::int32_t Quantity = 0;

  friend bool operator==(const RewardItem&, const RewardItem&) = default;
};
