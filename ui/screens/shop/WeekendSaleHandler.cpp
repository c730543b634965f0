/*
 * Decides whether a store card is sold under its sale category, and keeps cards in step after a
 * weekly purchase. ApplyWeekendSale combines two questions: whether a sale is on offer today, and
 * whether this player still gets it. A card on sale listens for OnBuyWeekendSaleThisWeek, which
 * HandleWeekendSalePurchase raises once the purchase is recorded.
 */
#include "ui/screens/shop/WeekendSaleHandler.h"

#include <algorithm>
#include <chrono>

#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "framework/shell/GameEventBus.h"
#include "services/AnalyticsManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/shop/StoreItem.h"

WeekendSaleHandler::WeekendSaleHandler(StoreItem* item, eng::Ref<eng::GameObject> saleTag,
                                       eng::Ref<eng::GameObject> titleSaleTag)
    : storeItem_(item), saleTag_(std::move(saleTag)), titleSaleTag_(std::move(titleSaleTag)) {}

// The double modulo keeps days before the epoch in range: day 3 gives 7 % 7 = 0, Sunday, and day
// -5 gives -1, then 6, Saturday.
int WeekendSaleHandler::LocalWeekday() {
  const auto days = std::chrono::floor<std::chrono::days>(eng::GetClock().LocalNow()).time_since_epoch().count();
  // 1970-01-01 was a Thursday (4).
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

// A missing card, day list, query handler or sale product each means no sale.
bool WeekendSaleHandler::IsWeekendSaleAvailable() {
  StoreItem* item = storeItem_.Get();
  if (!item) return false;
  const WeekendSaleDaysData days = AnalyticsManager::GetRemoteWeekendSaleDaysValue();
  if (!days.Days) return false;
  if (std::find(days.Days->begin(), days.Days->end(), LocalWeekday()) == days.Days->end()) return false;
  if (AnalyticsManager::GetRemoteWeekendSaleAvailableValue() < 1) return false;
  if (!GameEventBus::GetIAPProductByCategory) return false;
  return GameEventBus::GetIAPProductByCategory.Ask(item->saleCategory) != nullptr;
}

// Modes above 2 pass the availability check but do not apply, so ApplyWeekendSale then restores
// the original category.
bool WeekendSaleHandler::ShouldApplySale() {
  const int mode = AnalyticsManager::GetRemoteWeekendSaleAvailableValue();
  if (mode == 1) return true;
  if (mode == 2) return DataManager::PlayerData && !DataManager::PlayerData->HadBuyWeekendSaleThisWeek;
  return false;
}

void WeekendSaleHandler::ApplyWeekendSale() {
  StoreItem* item = storeItem_.Get();
  if (!item || !IsWeekendSaleAvailable()) return;
  const bool apply = ShouldApplySale();
  item->SetCategory(apply ? item->saleCategory : item->originalCategory);
  if (saleTag_) saleTag_->SetActive(apply);
  if (apply) {
    // The section's tag stays once shown: other cards of the section may still be on sale.
    if (titleSaleTag_) titleSaleTag_->SetActive(true);
    Subscribe();
  }
}

// Acts in mode 2 alone, and the weekly flag makes later calls return early until it is cleared.
void WeekendSaleHandler::HandleWeekendSalePurchase() {
  StoreItem* item = storeItem_.Get();
  if (AnalyticsManager::GetRemoteWeekendSaleAvailableValue() != 2) return;
  if (!DataManager::PlayerData || DataManager::PlayerData->HadBuyWeekendSaleThisWeek) return;
  if (item && item->ProductInfo)
    if (PurchaseManager* pm = PurchaseManager::Existing())
      pm->UnRegisterActionRewardIAPComplete(item->ProductInfo->ProductID, item, &StoreItem::OnWeekendSalePurchaseComplete);
  // ShouldApplySale reads this flag, so the purchase is recorded before the listeners are told.
  DataManager::SetHadBuyWeekendSaleThisWeek();
  GameEventBus::OnBuyWeekendSaleThisWeek.Invoke();
}

// The flag keeps repeated ApplyWeekendSale calls from adding the same listener twice.
void WeekendSaleHandler::Subscribe() {
  StoreItem* item = storeItem_.Get();
  if (isSubscribed_ || !item) return;
  GameEventBus::OnBuyWeekendSaleThisWeek.Add(item, &StoreItem::RefreshData);
  isSubscribed_ = true;
}

void WeekendSaleHandler::Unsubscribe() {
  if (!isSubscribed_) return;
  // A card that is already gone cannot be used for the removal, so in that case just the flag is
  // cleared.
  if (StoreItem* item = storeItem_.Get()) GameEventBus::OnBuyWeekendSaleThisWeek.Remove(item, &StoreItem::RefreshData);
  isSubscribed_ = false;
}
