/*
 * Draws and runs one row of a reward chain, plus a button that previews up to two rewards.
 * SetupItem fills the row and wires either its free or its paid button. A free tap grants the
 * rewards at once; a paid tap only sends out the product id, and the row changes when the purchase
 * handler is called back. Both paths report the step number on the event bus and end in
 * IsClaimed(true). The row knows nothing of its neighbours, so opening the next one is left to the
 * code that holds them.
 */
#include "ui/screens/shop/offers/OfferChainItem.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"

void SpecialOfferItem::Fields(eng::FieldTable<SpecialOfferItem>& t) {
  ENG_FIELD_LIST(t, itemIcons, itemAmountTexts, indexText, dim, claimedImage, freeButton, lockImage, unlockSprite,
                 paidButton, priceText, rewardItemSO, isPaidItem);
}

void ShowRewardCell(eng::Image* icon, eng::Text* amount, const RewardItem& reward, const RewardItemSO* table) {
  if (icon) {
    const RewardItemSOData* entry = table ? table->GetRewardItem(reward.RewardType, reward.ItemId) : nullptr;
    // A missing entry, an unset address or a failed load clears the icon, since a reused cell
    // would otherwise keep the previous reward's picture.
    if (!entry || !entry->Icon.IsSet() || !icon->SetSprite(entry->Icon.Address)) icon->SetSprite(std::shared_ptr<eng::Sprite>());
    icon->gameObject()->SetActive(true);
  }
  if (amount) {
    amount->SetText(eng::TextFormat::Integer(reward.Quantity, "N0", eng::Culture::EnUS()));
    amount->gameObject()->SetActive(true);
  }
}

// Sets the content only. The state and its look (dim, lock, claimed mark) come from LockItem,
// UnlockItem or IsClaimed, so one of them has to follow. An empty reward list leaves the row
// exactly as it was.
void SpecialOfferItem::SetupItem(const std::vector<RewardItem>& rewards, std::int32_t index, IAPCategory iapCategory) {
  if (rewards.empty()) return;
  rewards_ = rewards;
  isPaidItem = iapCategory != IAPCategory::None;
  stepIndex_ = index;
  if (indexText) indexText->SetText(std::to_string(index));

  // A row is set up once, but a template may be set up again: one listener and one handler.
  wiring_.UnbindButtons();
  if (!isPaidItem) {
    if (freeButton) freeButton->gameObject()->SetActive(true);
    if (paidButton) paidButton->gameObject()->SetActive(false);
    wiring_.Bind(freeButton, this, [this] { OnClickFree(); });
  } else if ((product_ = OfferPopupParts::ProductOf(iapCategory)) != nullptr) {
    productId_ = product_->ProductID;
    if (priceText) {
      std::string price = OfferPopupParts::PriceOf(iapCategory);
      priceText->SetText(price.empty() ? "N/A" : price);
    }
    if (freeButton) freeButton->gameObject()->SetActive(false);
    if (paidButton) paidButton->gameObject()->SetActive(true);
    wiring_.Bind(paidButton, this, [this] { OnClickPaid(); });
    wiring_.Register(productId_, this, &SpecialOfferItem::OnPurchaseComplete);
  }

  const RewardItemSO* table = OfferPopupParts::RewardIcons(rewardItemSO);
  // A cell needs both an icon and a text. With 3 icons, 2 texts and 1 reward, cells is 2: the
  // first is filled, the second hidden, and the third icon is not touched. Rewards beyond the
  // cells are not drawn, but a free claim still grants them.
  const std::size_t cells = std::min(itemIcons.size(), itemAmountTexts.size());
  for (std::size_t i = 0; i < cells; ++i) {
    eng::Image* icon = itemIcons[i].Get();
    eng::Text* amount = itemAmountTexts[i].Get();
    if (i < rewards_.size()) {
      ShowRewardCell(icon, amount, rewards_[i], table);
      continue;
    }
    if (icon) icon->gameObject()->SetActive(false);
    if (amount) amount->gameObject()->SetActive(false);
  }
}

void SpecialOfferItem::SetButtonState(bool interactable) {
  eng::Button* b = isPaidItem ? paidButton.Get() : freeButton.Get();
  if (b) b->SetInteractable(interactable);
}

void SpecialOfferItem::UseUnlockSprite() {
  if (isPaidItem || !freeButton || !unlockSprite.IsSet()) return;
  if (auto* image = freeButton->gameObject()->GetComponent<eng::Image>()) image->SetSprite(unlockSprite.Address);
}

void SpecialOfferItem::UnlockItem() {
  // A claimed row ignores both UnlockItem and LockItem, so a refresh that runs over the whole
  // chain can't reopen it.
  if (state_ == ItemState::Claimed) return;
  state_ = ItemState::Unlocked;
  if (dim) {
    dim->gameObject()->SetActive(false);
    dim->SetEnabled(false);
  }
  if (lockImage) lockImage->SetActive(false);
  if (claimedImage) claimedImage->SetActive(false);
  SetButtonState(true);
  UseUnlockSprite();
}

void SpecialOfferItem::LockItem() {
  if (state_ == ItemState::Claimed) return;
  state_ = ItemState::Locked;
  if (dim) {
    dim->gameObject()->SetActive(true);
    dim->SetEnabled(true);
  }
  // The lock picture belongs to free rows; a locked paid row shows just the dimming and a button
  // that can't be pressed.
  if (lockImage) lockImage->SetActive(!isPaidItem);
  if (claimedImage) claimedImage->SetActive(false);
  SetButtonState(false);
}

// A setter despite its name. Passing false opens the row even if it was claimed, the one way back
// from that state.
void SpecialOfferItem::IsClaimed(bool claimed) {
  if (!claimed) {
    state_ = ItemState::Unlocked;
    if (dim) dim->SetEnabled(false);
    SetButtonState(true);
    return;
  }
  state_ = ItemState::Claimed;
  if (dim) {
    dim->gameObject()->SetActive(true);
    // The object stays active while its image component is turned off, unlike UnlockItem, which
    // turns off both.
    dim->SetEnabled(false);
  }
  if (lockImage) lockImage->SetActive(false);
  if (claimedImage) claimedImage->SetActive(true);
  SetButtonState(false);
  UseUnlockSprite();
}

void SpecialOfferItem::OnClickFree() {
  // The state check makes a second tap do nothing, as the first one leaves the row claimed.
  if (rewards_.empty() || state_ != ItemState::Unlocked) return;
  DataManager::ClaimReward(rewards_, nullptr, "", RewardItemType::Other, "", 1.f);
  GameEventBus::OnClaimFreeSpecialOfferPack.Invoke(stepIndex_);
  // Marked after the event, so the row ends up claimed whatever state a listener gave it.
  IsClaimed(true);
}

void SpecialOfferItem::OnClickPaid() {
  if (!productId_.empty()) GameEventBus::OnBuyProduct.Invoke(productId_);
}

void SpecialOfferItem::OnPurchaseComplete() {
  GameEventBus::OnPurchaseSpecialOfferPack.Invoke(stepIndex_);
  IsClaimed(true);
}

void SpecialOfferItem::OnDestroy() {
  wiring_.UnbindButtons();
  // Undone with the same object and method that SetupItem registered, so a later grant doesn't
  // call into a destroyed row.
  wiring_.Unregister(this, &SpecialOfferItem::OnPurchaseComplete);
}

void LastPrizeButton::Fields(eng::FieldTable<LastPrizeButton>& t) {
  ENG_FIELD_LIST(t, item1Image, item1AmountText, item2Image, item2AmountText, rewardItemSO, button, itemsPanel);
}

void LastPrizeButton::Awake() {
  if (button) button->onClick.AddListener(this, [this] { Toggle(); });
}

void LastPrizeButton::Toggle() {
  if (itemsPanel) itemsPanel->SetActive(!itemsPanel->activeSelf());
}

// Shows the first two rewards and ignores the rest: a list of 5 fills both cells from entries 0
// and 1, a list of 1 hides the second cell, and a null or empty list hides both. The panel stays
// open or closed as it was.
void LastPrizeButton::SetUpData(const std::vector<RewardItem>* rewardItems) {
  auto hide = [](eng::Image* icon, eng::Text* amount) {
    if (icon) icon->gameObject()->SetActive(false);
    if (amount) amount->gameObject()->SetActive(false);
  };
  if (!rewardItems || rewardItems->empty()) {
    hide(item1Image.Get(), item1AmountText.Get());
    hide(item2Image.Get(), item2AmountText.Get());
    return;
  }
  const RewardItemSO* table = OfferPopupParts::RewardIcons(rewardItemSO);
  ShowRewardCell(item1Image.Get(), item1AmountText.Get(), (*rewardItems)[0], table);
  if (rewardItems->size() > 1)
    ShowRewardCell(item2Image.Get(), item2AmountText.Get(), (*rewardItems)[1], table);
  else
    hide(item2Image.Get(), item2AmountText.Get());
}
