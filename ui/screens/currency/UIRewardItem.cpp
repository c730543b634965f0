/*
 * Fills one reward cell: SetupData finds the icon and background in the reward table, writes the
 * quantity and switches the sparkle. The claimed mark, premium lock and pulse are set by separate
 * calls, and SetupData leaves them as they are. Image, text and effect references are checked
 * before use, so a simpler cell can omit them.
 */
#include "ui/screens/currency/UIRewardItem.h"

#include "data/config/ConfigHolder.h"
#include "data/config/RewardItemSO.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/NotifyScaleAnim.h"

void UIRewardItem::Fields(eng::FieldTable<UIRewardItem>& t) {
  ENG_FIELD_LIST(t, ThisItemType, iconImg, quantityText, bgImage, particle, rewardedLock, premiumLock,
                 notifyScaleAnim, Quantity);
}

void UIRewardItem::Awake() { gameObject()->SetActive(true); }

// The cell's own table comes first, then the loaded one; null means no world or no table. The
// pointer does not own the table, so use it within the call and do not store it.
const RewardItemSO* UIRewardItem::Table() const {
  if (rewardItemSO) return rewardItemSO.get();
  eng::World* world = eng::World::CurrentOrNull();
  if (world == nullptr) return nullptr;
  return world->Service<ConfigService>().FirstLoaded<RewardItemSO>().get();
}

// In Other and GemPack, 2999 gives 1, 3000 and 9999 give 2, and 10000 gives 3.
std::int32_t UIRewardItem::GemSize(std::int32_t quantity, RewardItemType context) {
  if (context != RewardItemType::Other && context != RewardItemType::GemPack) return 2;
  if (quantity > 9999) return 3;
  if (quantity >= 3000) return 2;
  return 1;
}

std::string UIRewardItem::FormatQuantity(std::int32_t quantity) {
  return eng::TextFormat::Integer(quantity, "N0", eng::Culture::EnUS());
}

namespace {
// An unset address or a failed load clears the image, so a reused cell does not keep the icon of
// its previous reward.
void ApplySprite(eng::Image* image, const AssetAddress& address) {
  if (!address.IsSet()) {
    image->SetSprite(std::shared_ptr<eng::Sprite>());
    return;
  }
  if (!image->SetSprite(address.Address)) image->SetSprite(std::shared_ptr<eng::Sprite>());
}
}  // namespace

void UIRewardItem::SetupData(const RewardItem& item, RewardItemType type) {
  // Returns before any field is touched, so the cell keeps its former reward.
  if (item.RewardType == RewardType::None) return;
  itemType_ = type;
  Quantity = item.Quantity;
  ThisItemType = item.RewardType;

  // By default the icon is looked up by item id and the background by id 0, shared by the whole
  // type. Frame, Gun and PetFragment use the item id for both. Gems use the size instead: 12500
  // gems in Other look up id 3 for both.
  std::pair<RewardType, int> iconKey{item.RewardType, item.ItemId};
  std::pair<RewardType, int> bgKey{item.RewardType, 0};
  switch (item.RewardType) {
    case RewardType::Gem:
      iconKey = bgKey = {RewardType::Gem, GemSize(item.Quantity, type)};
      break;
    case RewardType::Frame:
    case RewardType::Gun:
    case RewardType::PetFragment:
      bgKey = iconKey;
      break;
    default:
      break;
  }
  const RewardItemSO* table = Table();
  const RewardItemSOData* icon = table ? table->GetRewardItem(iconKey.first, iconKey.second) : nullptr;
  const RewardItemSOData* bg = table ? table->GetRewardItem(bgKey.first, bgKey.second) : nullptr;

  if (iconImg) {
    if (icon) ApplySprite(iconImg.Get(), icon->Icon);
    else iconImg->SetSprite(std::shared_ptr<eng::Sprite>());
  }
  if (quantityText) quantityText->SetText(FormatQuantity(item.Quantity));
  // Unlike the icon, a missing background leaves the present sprite in place.
  if (bgImage && bg && bg->BgSprite.IsSet()) bgImage->SetSprite(bg->BgSprite.Address);
  if (particle) {
    const bool sparkle = item.RewardType == RewardType::Gem || item.RewardType == RewardType::Trophy ||
                         item.RewardType == RewardType::BPKey;
    // Set in both directions, so a reused cell also loses the sparkle of an earlier gem.
    particle->SetActive(sparkle);
  }
}

void UIRewardItem::SetClaimed(bool claimed) {
  if (rewardedLock) rewardedLock->SetActive(claimed);
}

void UIRewardItem::SetPremiumLocked(bool locked) {
  if (premiumLock) premiumLock->SetActive(locked);
}

void UIRewardItem::SetNotifyAnim(bool on) {
  if (!notifyScaleAnim) return;
  notifyScaleAnim->SetPulsing(on);
}

void UIRewardItem::SetupQuantity(std::int32_t quantity) {
  if (quantityText) quantityText->SetText(FormatQuantity(quantity));
}
