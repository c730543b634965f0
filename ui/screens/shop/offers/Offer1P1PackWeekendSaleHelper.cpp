/*
 * Ties the 1+1 offer to the weekend sale and reopens a finished purchase at most once per week
 * identifier. The remote switch is read on each call: with it off, the offer may show on any day
 * and the saved purchase state is left alone.
 */
#include "ui/screens/shop/offers/Offer1P1PackWeekendSaleHelper.h"

#include <fmt/format.h>

#include "data/service/CalendarWeek.h"
#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "framework/services/UtcDateTime.h"
#include "services/AnalyticsManager.h"

namespace Offer1P1PackWeekendSaleHelper {

bool ShouldFollowWeekendSale() { return AnalyticsManager::GetRemoteOffer1P1FollowWeekendSaleValue() == 1; }

bool IsCurrentlyWeekendSale() { return ShouldFollowWeekendSale() && AnalyticsManager::IsWeekendSaleActive(); }

bool CanShow1P1OfferPack() { return ShouldFollowWeekendSale() ? IsCurrentlyWeekendSale() : true; }

std::string WeekIdentifier(std::chrono::year_month_day date) {
  return fmt::format("{}-W{:02}", static_cast<int>(date.year()), CalendarWeek::WeekOfYear(date));
}

std::string GetCurrentWeekIdentifier() { return WeekIdentifier(UtcDateTime(eng::UtcNow()).Date()); }

void CheckAndResetPurchaseState() {
  if (!ShouldFollowWeekendSale() || !AnalyticsManager::IsWeekendSaleActive()) return;
  auto& player = DataManager::PlayerData;
  if (!player) return;
  const std::string id = GetCurrentWeekIdentifier();
  if (player->LastWeekendSaleReset1P1Pack.value_or("") == id) return;
  if (player->HadPurchase1P1Pack == 2) player->HadPurchase1P1Pack = 0;
  // The week is stored even when there was nothing to reset, so an offer claimed later in that
  // week stays claimed until the next one.
  player->LastWeekendSaleReset1P1Pack = id;
  DataManager::SavePlayerData().Forget();
}

}  // namespace Offer1P1PackWeekendSaleHelper
