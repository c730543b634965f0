#pragma once
// The reward rows of an end-of-run panel (the campaign's victory panel, the challenges' end
// panels): one pooled copy of the panel's row template per reward, and the panel's rewards
// title shown only while there is something to list.
#include <memory>
#include <vector>

#include "data/records/RewardItem.h"
#include "framework/core/MonoPool.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
class UIRewardItem;

class RewardEntryList {
 public:
  RewardEntryList();
  ~RewardEntryList();

  // Lists `rewards` in order, reusing the rows of the last call. The pool is made from `row`
  // (hidden, it stays the template) under `parent` on the first call that has a row.
  void Show(UIRewardItem* row, eng::Transform* parent, eng::GameObject* title, const std::vector<RewardItem>& rewards);
  // The rows now on screen, in reward order.
  std::vector<UIRewardItem*> Shown() const;

 private:
  std::unique_ptr<MonoPool<UIRewardItem>> pool_;
};
