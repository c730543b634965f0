#pragma once
// What the reward popup shows: the granted rewards and what runs once it has closed.
#include <functional>
#include <string>
#include <vector>

#include "data/records/RewardItem.h"
#include "ui/screens/currency/RewardItemType.h"

struct PopupRewardLayerData {
  std::vector<RewardItem> RewardItems;
  // May be empty.
  std::function<void()> CloseAction;
  // Carried, not shown.
  std::string ContentText;
  ::RewardItemType RewardItemType = ::RewardItemType::Other;
};
