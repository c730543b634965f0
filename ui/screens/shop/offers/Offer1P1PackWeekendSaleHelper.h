#pragma once
// When the 1+1 offer may appear. Following the weekend sale (a remote switch), it is offered on
// sale days only, and a bought and claimed offer can be bought again each new week.
#include <chrono>
#include <string>

namespace Offer1P1PackWeekendSaleHelper {

bool ShouldFollowWeekendSale();
bool IsCurrentlyWeekendSale();
bool CanShow1P1OfferPack();
// On a sale day of a new week: a claimed offer (state 2) may be bought again. A bought offer
// whose free half is still unclaimed (state 1) keeps it.
void CheckAndResetPurchaseState();
// "2026-W01": the date's own year and its week by the game's week rule, from the UTC date.
std::string GetCurrentWeekIdentifier();
std::string WeekIdentifier(std::chrono::year_month_day date);

}  // namespace Offer1P1PackWeekendSaleHelper
