/*
 * Holds the tunable settings for ads, rating prompts, hearts, sales, the battle pass and the web
 * shop as program-wide static data, read without creating an object. A setting is normally a trio:
 * a constant in Builtin, a key text that names it for the remote service, and a mutable value that
 * starts as a copy of the constant. Two of the values have no key beside them. Overwriting a value
 * leaves its constant alone, which is what lets ResetToDefaults bring it back. The values are
 * plain statics without a lock, so reads and writes from different threads must be ordered by the
 * callers.
 */
#pragma once
// The remote keys and their current values: each value starts as the built-in default and is
// replaced when its key is read from the service.
#include <cstdint>
#include <string>

struct RemoteConfigDatas {
  // The built-in defaults.
  struct Builtin {
    // A raw string, so the quotes of the JSON need no escapes. It is stored unparsed, and the code
    // that uses it has to parse it. The blank before the brace is whitespace that JSON ignores.
    static constexpr const char* InterAdsIntervalAndroid = R"( {"1":300, "2":180})";
    static constexpr const char* InterAdsIntervalIOS = R"({"1":300, "2":180})";
    static constexpr std::int32_t InterstitialAfterReward = 60;
    static constexpr const char* LevelShowInterAdsAndroid = R"({"TimelineId":1,"EraId":2})";
    static constexpr const char* LevelShowInterAdsIOS = R"({"TimelineId":1,"EraId":2})";
    static constexpr std::int32_t RateUsStartLevel = 6;
    static constexpr std::int32_t RateUsRoutine = 10;
    static constexpr std::int32_t HeartRecoverTime = 3600;
    static constexpr const char* StartHeartSystemLevel = R"({"TimelineId":1,"EraId":2})";
    // Single precision: 0.8f is slightly more than 0.8, so 10 times it in double arithmetic gives
    // about 8.0000001. Compare such products with a tolerance.
    static constexpr float NetIAP = 0.8f;
    static constexpr std::int32_t LevelReturnMainMenu = 0;
    static constexpr const char* UserCampInfo = "";
    static constexpr std::int32_t RateUsDisplayMaxSeason = 1;
    static constexpr std::int32_t MaxDailyRewardedAdsVictory = 6;
    static constexpr std::int32_t VictoryGemPurchasePrice = 100;
    static constexpr std::int32_t WeekendSaleAvailable = 1;
    // The days are numbers in a JSON array, so one remote text can carry several of them.
    static constexpr const char* WeekendSaleDays = R"({"Days":[5,6,0]})";
    static constexpr const char* WeekendSaleDaysIOS = R"({"Days":[5,6,0]})";
    static constexpr std::int32_t Offer1P1FollowWeekendSale = 1;
    static constexpr std::int32_t InterstitialLevelIntervalAndroid = 2;
    static constexpr std::int32_t InterstitialLevelIntervalIOS = 2;
    // Day first, then month, as BattlePassDateFormat says. Read month first, this text would not
    // parse, since there is no month 30.
    static constexpr const char* NextBattlePassSeasonUpdateDate = "30/05/2026";
    static constexpr std::int32_t UseWebShop = 0;
    static constexpr std::int32_t UseWebShopIOS = 0;
  };

  static constexpr const char* InterAdsIntervalAndroidKey = "inter_ads_interval_android";
  // As a static inline member this is one object shared by all files that include the header. The
  // string copies the literal, so assigning to it never touches Builtin. Text values may be
  // constructed during program start, so the initialiser of another global should not read them.
  static inline std::string InterAdsIntervalAndroidValue = Builtin::InterAdsIntervalAndroid;
  static constexpr const char* InterAdsIntervalIOSKey = "inter_ads_interval_ios";
  static inline std::string InterAdsIntervalIOSValue = Builtin::InterAdsIntervalIOS;
  // The key text says "inter" where the member says Interstitial; the service knows the setting by
  // the text.
  static constexpr const char* InterstitialAfterRewardKey = "inter_after_reward";
  static inline std::int32_t InterstitialAfterRewardValue = Builtin::InterstitialAfterReward;
  static constexpr const char* LevelShowInterAdsAndroidKey = "level_show_inter_ads_android";
  static inline std::string LevelShowInterAdsAndroidValue = Builtin::LevelShowInterAdsAndroid;
  static constexpr const char* LevelShowInterAdsIOSKey = "level_show_inter_ads_ios";
  static inline std::string LevelShowInterAdsIOSValue = Builtin::LevelShowInterAdsIOS;
  static constexpr const char* RateUsStartLevelKey = "rate_us_start_level";
  static inline std::int32_t RateUsStartLevelValue = Builtin::RateUsStartLevel;
  static constexpr const char* RateUsRoutineKey = "rate_us_routine";
  static inline std::int32_t RateUsRoutineValue = Builtin::RateUsRoutine;
  static constexpr const char* HeartRecoverTimeKey = "heart_recover_time";
  static inline std::int32_t HeartRecoverTimeValue = Builtin::HeartRecoverTime;
  static constexpr const char* StartHeartSystemLevelKey = "start_heart_system_level";
  static inline std::string StartHeartSystemLevelValue = Builtin::StartHeartSystemLevel;
  static constexpr const char* NetIAPKey = "net_iap";
  static inline float NetIAPValue = Builtin::NetIAP;
  // Has the same name as its constant and no Value suffix, so only the Builtin:: qualifier tells
  // the two apart. No key is declared for it here.
  static inline std::int32_t LevelReturnMainMenu = Builtin::LevelReturnMainMenu;
  static constexpr const char* UserCampInfoKey = "user_camp";
  static inline std::string UserCampInfoValue = Builtin::UserCampInfo;
  // No key is declared for this value either.
  static inline std::int32_t RateUsDisplayMaxSeasonValue = Builtin::RateUsDisplayMaxSeason;
  static constexpr const char* MaxDailyRewardedAdsVictoryKey = "max_daily_rewarded_ads_victory";
  static inline std::int32_t MaxDailyRewardedAdsVictoryValue = Builtin::MaxDailyRewardedAdsVictory;
  static constexpr const char* VictoryGemPurchasePriceKey = "victory_gem_purchase_price";
  static inline std::int32_t VictoryGemPurchasePriceValue = Builtin::VictoryGemPurchasePrice;
  static constexpr const char* WeekendSaleAvailableKey = "weekend_sale_available";
  static inline std::int32_t WeekendSaleAvailableValue = Builtin::WeekendSaleAvailable;
  static constexpr const char* WeekendSaleDaysKey = "weekend_sale_days";
  static inline std::string WeekendSaleDaysValue = Builtin::WeekendSaleDays;
  // This suffix is in capitals, while the other iOS keys end in lower case.
  static constexpr const char* WeekendSaleDaysIOSKey = "weekend_sale_days_IOS";
  static inline std::string WeekendSaleDaysIOSValue = Builtin::WeekendSaleDaysIOS;
  static constexpr const char* Offer1P1FollowWeekendSaleKey = "offer_1p1_follow_weekend_sale";
  static inline std::int32_t Offer1P1FollowWeekendSaleValue = Builtin::Offer1P1FollowWeekendSale;
  // Android and iOS have separate keys and values, so a change to one leaves the other platform as
  // it was.
  static constexpr const char* InterstitialLevelIntervalAndroidKey = "inter_level_interval_android";
  static inline std::int32_t InterstitialLevelIntervalAndroidValue = Builtin::InterstitialLevelIntervalAndroid;
  static constexpr const char* InterstitialLevelIntervalIOSKey = "inter_level_interval_ios";
  static inline std::int32_t InterstitialLevelIntervalIOSValue = Builtin::InterstitialLevelIntervalIOS;
  static constexpr const char* NextBattlePassSeasonUpdateDateKey = "next_battle_pass_season_update_date";
  static inline std::string NextBattlePassSeasonUpdateDateValue = Builtin::NextBattlePassSeasonUpdateDate;
  // Describes the text in NextBattlePassSeasonUpdateDateValue. Case matters: MM is the month,
  // while mm would mean minutes.
  static constexpr const char* BattlePassDateFormat = "dd/MM/yyyy";
  static constexpr const char* UseWebShopKey = "use_webshop";
  static inline std::int32_t UseWebShopValue = Builtin::UseWebShop;
  static constexpr const char* UseWebShopIOSKey = "use_webshop_ios";
  static inline std::int32_t UseWebShopIOSValue = Builtin::UseWebShopIOS;

  // Every value back to its built-in default (a new run).
  static void ResetToDefaults();
};
