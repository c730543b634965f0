/*
 * Puts the configuration values back to their built-in defaults by plain assignment, overwriting
 * whatever was set before.
 */
#include "services/RemoteConfigDatas.h"

// The assignments do not depend on one another, so their order is free. A new field with a
// built-in default needs its own line here, or it keeps its former value through a reset.
void RemoteConfigDatas::ResetToDefaults() {
  // Android and iOS values are separate fields with separate defaults, so both are reset whatever
  // the platform.
  InterAdsIntervalAndroidValue = Builtin::InterAdsIntervalAndroid;
  InterAdsIntervalIOSValue = Builtin::InterAdsIntervalIOS;
  InterstitialAfterRewardValue = Builtin::InterstitialAfterReward;
  LevelShowInterAdsAndroidValue = Builtin::LevelShowInterAdsAndroid;
  LevelShowInterAdsIOSValue = Builtin::LevelShowInterAdsIOS;
  RateUsStartLevelValue = Builtin::RateUsStartLevel;
  RateUsRoutineValue = Builtin::RateUsRoutine;
  HeartRecoverTimeValue = Builtin::HeartRecoverTime;
  StartHeartSystemLevelValue = Builtin::StartHeartSystemLevel;
  NetIAPValue = Builtin::NetIAP;
  LevelReturnMainMenu = Builtin::LevelReturnMainMenu;
  UserCampInfoValue = Builtin::UserCampInfo;
  RateUsDisplayMaxSeasonValue = Builtin::RateUsDisplayMaxSeason;
  MaxDailyRewardedAdsVictoryValue = Builtin::MaxDailyRewardedAdsVictory;
  VictoryGemPurchasePriceValue = Builtin::VictoryGemPurchasePrice;
  WeekendSaleAvailableValue = Builtin::WeekendSaleAvailable;
  WeekendSaleDaysValue = Builtin::WeekendSaleDays;
  WeekendSaleDaysIOSValue = Builtin::WeekendSaleDaysIOS;
  Offer1P1FollowWeekendSaleValue = Builtin::Offer1P1FollowWeekendSale;
  InterstitialLevelIntervalAndroidValue = Builtin::InterstitialLevelIntervalAndroid;
  InterstitialLevelIntervalIOSValue = Builtin::InterstitialLevelIntervalIOS;
  NextBattlePassSeasonUpdateDateValue = Builtin::NextBattlePassSeasonUpdateDate;
  UseWebShopValue = Builtin::UseWebShop;
  UseWebShopIOSValue = Builtin::UseWebShopIOS;
}
