#pragma once
// The one reward cell of the game: an icon on a background with the quantity, and optional
// claimed mark, premium lock, sparkle and pulsing notice. Reward lists, the reward popup and
// the reward flight all build on it.
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/RewardItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/currency/RewardItemType.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng
class NotifyScaleAnim;
struct RewardItemSO;

class UIRewardItem : public eng::Component {
 public:
  ::RewardType ThisItemType = ::RewardType::None;
  // The reward-visual table; the loaded one when the cell names none.
  std::shared_ptr<RewardItemSO> rewardItemSO;
  eng::Ref<eng::Image> iconImg;
  eng::Ref<eng::Text> quantityText;
  eng::Ref<eng::Image> bgImage;
  eng::Ref<eng::GameObject> particle;
  eng::Ref<eng::GameObject> rewardedLock;
  eng::Ref<eng::GameObject> premiumLock;
  eng::Ref<NotifyScaleAnim> notifyScaleAnim;
  std::int32_t Quantity = 0;

  static void Fields(eng::FieldTable<UIRewardItem>& t);

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  // An empty reward (type None) changes nothing.
  void SetupData(const RewardItem& item, RewardItemType type = RewardItemType::Other);
  void SetClaimed(bool claimed);
  void SetPremiumLocked(bool locked);
  void SetNotifyAnim(bool on);
  // Rewrites the quantity text only; Quantity keeps the set-up value.
  void SetupQuantity(std::int32_t quantity);

  RewardItemType itemType() const { return itemType_; }

  // Gem icon size for a quantity in a context: 1..3 by amount in Other and GemPack, else 2.
  static std::int32_t GemSize(std::int32_t quantity, RewardItemType context);
  // Whole number with thousands separators ("N0" in en-US): 12500 -> "12,500".
  static std::string FormatQuantity(std::int32_t quantity);

 private:
  const RewardItemSO* Table() const;
  RewardItemType itemType_ = RewardItemType::Other;
};
