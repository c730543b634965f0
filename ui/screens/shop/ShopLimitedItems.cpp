/*
 * Decides when limited offers show and runs the cooldown that ends in their last-chance state. The
 * counter finds its product in Awake, registers for its purchase in Start, and rebuilds the
 * countdown from the saved pack record there and on later enablings. When the time is up it
 * changes its text and runs a callback. The time-limited pack installs that callback when the shop
 * shows and clears it when the shop closes; it turns on the bottom bar's block.
 */
#include "ui/screens/shop/ShopLimitedItems.h"

#include <chrono>

#include "data/records/PackAppearanceData.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/Clock.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/menu/BottomNavBlockButton.h"
#include "ui/screens/shop/UIShopLayer.h"
#include "ui/screens/shop/offers/OfferPackManager.h"

// ---------------------------------------------------------------- starter bundle

void ShopStarterItem::OnShopInit() {
  // The card is withdrawn only when a requirement is set and one of the extended required products
  // is owned. In other cases the offer rules decide, and a missing offer manager hides the card.
  if (productRequired.empty() || !DataManager::HasPurchaseAny(ProductIDRequiredExtend)) {
    OfferPackManager* offers = OfferPackManager::Existing();
    gameObject()->SetActive(offers != nullptr && offers->CanShowPackBundle(category));
    return;
  }
  HideAndWithdraw();
}

// ---------------------------------------------------------------- pack counter

void PackTimeCounter::Fields(eng::FieldTable<PackTimeCounter>& t) {
  ENG_FIELD_LIST(t, canvasGroup, iapCategory, coolDownText);
}

void PackTimeCounter::Awake() {
  const IAPProduct* p = GameEventBus::GetIAPProductByCategory ? GameEventBus::GetIAPProductByCategory.Ask(iapCategory) : nullptr;
  // Without a product for the category the counter hides itself, and _productId stays empty, which
  // makes Start and OnDestroy skip the purchase callback.
  if (!p) {
    gameObject()->SetActive(false);
    return;
  }
  _productId = p->ProductID;
}

void PackTimeCounter::Start() {
  if (PurchaseManager* pm = PurchaseManager::Existing(); pm && !_productId.empty())
    pm->RegisterActionRewardIAPComplete(_productId, this, &PackTimeCounter::ActionRewardIAPComplete);
  // Set before the setup so that later enablings refresh the countdown, while the first one leaves
  // it to Start.
  started_ = true;
  SetupStarterPackData();
}

void PackTimeCounter::OnEnable() {
  // The first enabling comes before Start, which sets up once itself.
  if (started_) SetupStarterPackData();
}

void PackTimeCounter::OnDestroy() {
  if (PurchaseManager* pm = PurchaseManager::Existing(); pm && !_productId.empty())
    pm->UnRegisterActionRewardIAPComplete(_productId, this, &PackTimeCounter::ActionRewardIAPComplete);
  CancelCountdown();
}

void PackTimeCounter::CancelCountdown() {
  if (countdownCancel) countdownCancel->Cancel();
  countdownCancel.reset();
}

// Rebuilds the counter from the offer's rules and the saved record; safe to repeat, since an
// earlier countdown is cancelled before a new one starts.
void PackTimeCounter::SetupStarterPackData() {
  OfferPackManager* offers = OfferPackManager::Existing();
  const OfferPackData* data = offers ? offers->GetOfferPackData(iapCategory) : nullptr;
  std::shared_ptr<const PackAppearanceData> record = DataManager::GetPackAppearanceDataInfo(iapCategory);
  if (!data || !record) {
    if (coolDownText) coolDownText->gameObject()->SetActive(false);
    return;
  }
  // The start time is stored only while it is empty, so reopening the shop continues the same
  // cooldown and does not restart it.
  if (offers->CanShowPackBundle(iapCategory) && (!record->CooldownStartTime || record->CooldownStartTime->empty())) {
    DataManager::SetPackCooldownStartTime(iapCategory);
    // Fetched again so that the checks below work with the record after the start time was stored.
    record = DataManager::GetPackAppearanceDataInfo(iapCategory);
  }
  CancelCountdown();
  countdownCancel.emplace();
  if (record && data->CanShowCoolDown(record.get())) {
    const UtcDateTime start = DateTimeHelper::ToDefaultDateTime(record->CooldownStartTime ? &*record->CooldownStartTime : nullptr);
    // The end is derived from the stored start, not from now: a start at 10:00 with 90 minutes
    // ends at 11:30 whenever the shop is opened.
    const UtcDateTime end = start + std::chrono::minutes(data->condition.CooldownAfterHide());
    eng::StartTask(this, DateTimeHelper::CountDownTask(
                             end, [this](const std::string& remaining) { CooldownAction(remaining); },
                             [this] { OnCompleteAction(); }, countdownCancel->Token(), TimeDisplayFormat::Compact))
        .Forget();
  } else {
    // No cooldown to show means the last-chance state applies straight away.
    OnCompleteAction();
  }
}

void PackTimeCounter::CooldownAction(const std::string& remaining) {
  // A counter without a canvas group counts as visible; at zero alpha the text is left alone.
  if ((!canvasGroup || canvasGroup->alpha() != 0.f) && coolDownText) coolDownText->SetText(remaining);
}

void PackTimeCounter::OnCompleteAction() {
  if (coolDownText) coolDownText->SetText(TextUtility::GetI2("ui_lastchance"));
  // The callback is empty while no pack has installed one, and calling an empty std::function
  // throws.
  if (OnLastTimeAction) OnLastTimeAction();
}

// Once the pack is bought its countdown has no more use, so it is stopped.
void PackTimeCounter::ActionRewardIAPComplete() { CancelCountdown(); }

// ---------------------------------------------------------------- time-limited pack

void ShopFiniteItem::Fields(eng::FieldTable<ShopFiniteItem>& t) {
  ENG_FIELD_LIST(t, iapCategory, packTimeCounter);
}

void ShopFiniteItem::Awake() {
  UIShopLayer::OnShowLayerAsync.Register(this, &ShopFiniteItem::CheckShow);
  UIShopLayer::OnCloseLayerAsync.Register(this, &ShopFiniteItem::OnShopCashClose);
}

void ShopFiniteItem::OnDestroy() {
  UIShopLayer::OnShowLayerAsync.UnRegister(this, &ShopFiniteItem::CheckShow);
  UIShopLayer::OnCloseLayerAsync.UnRegister(this, &ShopFiniteItem::OnShopCashClose);
}

// Also drops the callback when the card is disabled without the shop's close event.
void ShopFiniteItem::OnDisable() { OnShopCashClose(); }

void ShopFiniteItem::CheckShow() {
  OfferPackManager* offers = OfferPackManager::Existing();
  if (!offers || !offers->CanShowPackBundle(iapCategory)) return;
  // Covers a cooldown that ended before the callback was installed: the block is turned on now, as
  // the counter may not report it again.
  if (offers->IsShowLastTime(iapCategory)) {
    OnLastTimeAction();
    return;
  }
  // The counter keeps this callback, so it holds a reference that is checked on use, not a raw
  // pointer to the card.
  if (packTimeCounter) packTimeCounter->OnLastTimeAction = [self = eng::Ref<ShopFiniteItem>(this)] {
    if (ShopFiniteItem* item = self.Get()) item->OnLastTimeAction();
  };
}

void ShopFiniteItem::OnLastTimeAction() {
  if (BottomNavBlockButton* blocker = eng::FindFirstObjectByType<BottomNavBlockButton>()) blocker->BlockToggle(true);
}

void ShopFiniteItem::OnShopCashClose() {
  if (packTimeCounter) packTimeCounter->OnLastTimeAction = nullptr;
}
