#pragma once
// One step of the special offer's popup: its rewards, its number, and either a free claim or
// a paid button. Locked rows are dimmed, the open row can be claimed or bought, claimed rows
// stay marked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/IAPProductSO.h"
#include "data/config/RewardItemSO.h"
#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/screens/shop/offers/OfferPopupParts.h"

class SpecialOfferItem : public eng::Component {
 public:
  enum class ItemState : std::int32_t { Locked = 0, Unlocked = 1, Claimed = 2 };
  ENG_ENUM_TABLE_MEMBER(ItemState, Locked, Unlocked, Claimed)

  std::vector<eng::Ref<eng::Image>> itemIcons;
  std::vector<eng::Ref<eng::Text>> itemAmountTexts;
  eng::Ref<eng::Text> indexText;
  eng::Ref<eng::Image> dim;
  eng::Ref<eng::GameObject> claimedImage;
  eng::Ref<eng::Button> freeButton;
  eng::Ref<eng::GameObject> lockImage;
  AssetAddress unlockSprite;
  eng::Ref<eng::Button> paidButton;
  eng::Ref<eng::Text> priceText;
  // Left empty in the template: the loaded table is taken.
  std::shared_ptr<RewardItemSO> rewardItemSO;
  bool isPaidItem = false;

  static void Fields(eng::FieldTable<SpecialOfferItem>& t);
  bool WantsUpdate() const override { return false; }
  void OnDestroy() override;

  // Step `index` (from 1); a paid step names its product's category, a free one None.
  void SetupItem(const std::vector<RewardItem>& rewards, std::int32_t index, IAPCategory iapCategory);
  void UnlockItem();
  void LockItem();
  void IsClaimed(bool claimed);

  void OnClickFree();
  void OnClickPaid();
  // Run by the purchase service once the step's product is granted.
  void OnPurchaseComplete();

  ItemState state() const { return state_; }
  std::int32_t stepIndex() const { return stepIndex_; }
  const std::string& productId() const { return productId_; }

 private:
  void SetButtonState(bool interactable);
  void UseUnlockSprite();

  ItemState state_ = ItemState::Locked;
  std::string productId_;
  const IAPProduct* product_ = nullptr;
  std::vector<RewardItem> rewards_;
  std::int32_t stepIndex_ = 0;
  OfferPopupWiring wiring_;
};

// The preview of the last step's rewards: its button opens and closes the panel.
class LastPrizeButton : public eng::Component {
 public:
  eng::Ref<eng::Image> item1Image;
  eng::Ref<eng::Text> item1AmountText;
  eng::Ref<eng::Image> item2Image;
  eng::Ref<eng::Text> item2AmountText;
  std::shared_ptr<RewardItemSO> rewardItemSO;
  eng::Ref<eng::Button> button;
  eng::Ref<eng::GameObject> itemsPanel;

  static void Fields(eng::FieldTable<LastPrizeButton>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void SetUpData(const std::vector<RewardItem>* rewardItems);
  void Toggle();
};

// The icon of a reward from the table (none when the table or the entry is missing) and its
// amount as "1,234".
void ShowRewardCell(eng::Image* icon, eng::Text* amount, const RewardItem& reward, const RewardItemSO* table);
