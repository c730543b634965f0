// Remote configuration: defaults, the one fetch of the run, the reads that copy fetched values
// into the table and the stored settings, and the getters with their fallbacks and
// per-campaign overrides.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "framework/shell/GameTimeManager.h"
#include "services/RemoteConfigDatas.h"
#include "ui/screens/PurchaseManager.h"
#include "engine/reflect/JsonLimits.h"

using RC = RemoteConfigDatas;
using eng::PlayerPrefs;

namespace {

// Works on its own copy. The lambda takes unsigned char because std::toupper is undefined for
// negative values other than EOF, and a plain char above 127 may be negative. Bytes are converted
// one by one, so multi-byte characters are not folded as a whole.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Remote values that would break the game are refused; the value in force stays.
bool AcceptPeriod(const char* key, std::int64_t v) {
  if (v > 0) return true;
  eng::Log::Warning("remote value {} = {} rejected: it must be above 0; keeping the current value", key, v);
  return false;
}
// Zero is a usable count, price or delay, so it passes here while AcceptPeriod refuses it.
bool AcceptNonNegative(const char* key, std::int64_t v) {
  if (v >= 0) return true;
  eng::Log::Warning("remote value {} = {} rejected: it must not be negative; keeping the current value", key, v);
  return false;
}
bool ValidEra(const EraUnlockData& e) { return e.TimelineId >= 0 && e.EraId >= 0; }

// Returns nothing for empty text, bad JSON, JSON that is no object, or a field of the wrong type.
// A missing or null field keeps the default of EraUnlockData: {"TimelineId":2} gives timeline 2
// and the default era. Signs are left to ValidEra, so that a caller can tell a negative number
// from an unreadable text.
std::optional<EraUnlockData> ReadEra(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    const auto j = eng::ParseJsonChecked(text);
    if (!j.is_object()) return std::nullopt;
    EraUnlockData e;
    if (auto it = j.find("TimelineId"); it != j.end() && !it->is_null()) e.TimelineId = it->get<std::int32_t>();
    if (auto it = j.find("EraId"); it != j.end() && !it->is_null()) e.EraId = it->get<std::int32_t>();
    return e;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A stored integer, or the table value; a stored value that breaks the rule falls back.
std::int32_t StoredInt(const char* key, std::int32_t tableValue) { return PlayerPrefs::GetInt(key, tableValue); }

}  // namespace

// ---------------------------------------------------------------- start-up

void AnalyticsManager::InitializeRemoteConfig() {
  // One fetch per run: the defaults are registered and fetched once the service is ready.
  if (fetchCount_ > 0) return;
  // Counted before the work starts, so a registration that throws also uses up the run's one
  // fetch. ResetRunState sets the count back to 0.
  ++fetchCount_;
  // The defaults are the table's current values, not the Builtin ones. If
  // RecalculateRemoteHeartRecoverTime has already changed the table, the changed number is
  // registered.
  nlohmann::ordered_json defaults;
  defaults[RC::InterstitialAfterRewardKey] = RC::InterstitialAfterRewardValue;
  defaults[RC::NetIAPKey] = RC::NetIAPValue;
  defaults[RC::HeartRecoverTimeKey] = RC::HeartRecoverTimeValue;
  defaults[RC::StartHeartSystemLevelKey] = RC::StartHeartSystemLevelValue;
  defaults[RC::UserCampInfoKey] = RC::UserCampInfoValue;
  defaults[RC::WeekendSaleAvailableKey] = RC::WeekendSaleAvailableValue;
  defaults[RC::Offer1P1FollowWeekendSaleKey] = RC::Offer1P1FollowWeekendSaleValue;
  defaults[RC::NextBattlePassSeasonUpdateDateKey] = RC::NextBattlePassSeasonUpdateDateValue;
  defaults[RC::UseWebShopKey] = RC::UseWebShopValue;
  defaults[RC::WeekendSaleDaysKey] = RC::WeekendSaleDaysValue;
  defaults[RC::InterAdsIntervalAndroidKey] = RC::InterAdsIntervalAndroidValue;
  defaults[RC::LevelShowInterAdsAndroidKey] = RC::LevelShowInterAdsAndroidValue;
  defaults[RC::InterstitialLevelIntervalAndroidKey] = RC::InterstitialLevelIntervalAndroidValue;
  const eng::LifeToken life = Lifetime();
  try {
    // First link of a chain: defaults, fetch, activation, reads. Each link returns to the main
    // thread and tests the life token before the next one starts. The result of the registration
    // is ignored, so the fetch follows whatever it reports.
    eng::sdk::RemoteConfig().SetDefaultsAsync(defaults, [this, life](eng::sdk::TaskResult) {
      GameTimeManager::ExecuteOnMainThread([this, life] {
        if (!life.expired()) FetchDataAsync();
      });
    });
  } catch (const std::exception& e) {
    eng::Log::Warning("remote defaults not registered: {}", e.what());
  }
}

void AnalyticsManager::FetchDataAsync() {
  const eng::LifeToken life = Lifetime();
  try {
    eng::sdk::RemoteConfig().FetchAsync([this, life](eng::sdk::TaskResult r) {
      GameTimeManager::ExecuteOnMainThread([this, life, r] {
        if (!life.expired()) FetchComplete(r);
      });
    });
  } catch (const std::exception& e) {
    eng::Log::Warning("remote fetch failed to start: {}", e.what());
  }
}

void AnalyticsManager::FetchComplete(eng::sdk::TaskResult result) {
  auto& rc = eng::sdk::RemoteConfig();
  // The task's result and the service's own fetch status must both report success; otherwise
  // nothing is activated and no stored setting is touched.
  if (result != eng::sdk::TaskResult::Completed || rc.lastFetchStatus() != eng::sdk::LastFetchStatus::Success) {
    // Not retried in this run: the getters keep answering from stored settings and defaults.
    eng::Log::Warning("remote fetch failed; using stored or built-in values");
    return;
  }
  const eng::LifeToken life = Lifetime();
  // The reads wait for activation, because fetched values are not in force before it. Both
  // arguments of the callback are ignored, so the reads run whatever activation reports.
  rc.ActivateAsync([this, life](eng::sdk::TaskResult, bool) {
    GameTimeManager::ExecuteOnMainThread([this, life] {
      if (!life.expired()) OnGetRemoteValueComplete();
    });
  });
}

// GetRemoteUserCampData has to run before GetRemotePaymentProvider, which applies the campaign's
// use_webshop; in the other order the provider would be chosen from older overrides. The other
// reads do not depend on one another. The flag is set last, so whoever sees it true knows that
// each key was tried, even if some were refused or unreadable.
void AnalyticsManager::OnGetRemoteValueComplete() {
  GetRemoteUserCampData();
  GetRemoteInterstitialAfterReward();
  GetRemoteNetIAP();
  GetRemoteHeartRecoverTime();
  GetRemoteStartHeartSystemLevel();
  GetRemoteWeekendSaleAvailable();
  GetRemoteOffer1P1FollowWeekendSale();
  GetRemoteNextBattlePassSeasonUpdateDate();
  GetRemotePaymentProvider();
  GetRemoteWeekendSaleDays();
  GetRemoteLevelShowInterAndroidAds();
  GetRemoteInterstitialIntervalAndroid();
  GetRemoteInterstitialLevelIntervalAndroid();
  GetRemoteConfigValueComplete = true;
}

// The range is checked before the cast, which would otherwise cut the number: 3000000000 would
// turn into -1294967296. On false, out is left as it was; the callers pass an uninitialised
// variable, so they must test the result before using it.
bool AnalyticsManager::ReadInt(const char* key, std::int32_t& out) {
  try {
    const long long v = eng::sdk::RemoteConfig().GetValue(key).LongValue();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
      eng::Log::Warning("remote value {} = {} rejected: out of range; keeping the current value", key, v);
      return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
  } catch (const std::exception& e) {
    eng::Log::Warning("remote value {} not read: {}", key, e.what());
    return false;
  }
}

// Empty text counts as a successful read; the caller decides what it means.
bool AnalyticsManager::ReadText(const char* key, std::string& out) {
  try {
    out = eng::sdk::RemoteConfig().GetValue(key).StringValue();
    return true;
  } catch (const std::exception& e) {
    eng::Log::Warning("remote value {} not read: {}", key, e.what());
    return false;
  }
}

// ---------------------------------------------------------------- read operations

namespace {
// Writes an accepted value twice: into the table, which is the fallback in this run, and into the
// stored settings, which the getters ask first and which last into later runs. A refused value
// changes neither. The rule is a parameter so that each key can have its own bound.
template <typename Accept>
void StoreInt(const char* key, std::int32_t v, std::int32_t& field, Accept accept) {
  if (!accept(key, v)) return;
  field = v;
  PlayerPrefs::SetInt(key, v);
}
// Stores without a check, so an era or interval text has to pass its Accept function before it
// gets here.
void StoreText(const char* key, const std::string& v, std::string& field) {
  field = v;
  PlayerPrefs::SetString(key, v);
}
// The rule for keys without a bound; zero and negative numbers are stored too.
bool AnyInt(const char*, std::int64_t) { return true; }

// An era text that reads with a negative number is refused; one that does not read at all is
// stored as it is (the getters then fall back to the first era, as before).
bool AcceptEraText(const char* key, const std::string& text) {
  // {"TimelineId":-1,"EraId":2} is refused here, while zero for both numbers passes.
  if (auto e = ReadEra(text); e && !ValidEra(*e)) {
    eng::Log::Warning("remote value {} = {} rejected: negative timeline or era; keeping the current value", key, text);
    return false;
  }
  return true;
}
// The interstitial interval table maps a level to the seconds between interstitials; a table
// with a period of 0 or less is refused. One that does not read is left to the ad manager.
bool AcceptIntervalTable(const char* key, const std::string& text) {
  std::string error;
  const auto j = eng::ParseJsonBounded(text, error);
  // An array or a bare number also leaves here and is accepted without a look at its contents.
  if (!j.is_object()) return true;
  for (const auto& [level, seconds] : j.items()) {
    // One bad entry refuses the whole table: with {"1":60,"5":0} the entry for level 5 also keeps
    // level 1 from being updated. A period written as text, such as "0", is not a number and is
    // not judged.
    if (seconds.is_number() && seconds.get<double>() <= 0) {
      eng::Log::Warning("remote value {} rejected: level {} has a period of {}; keeping the current value", key, level,
                        seconds.dump());
      return false;
    }
  }
  return true;
}
}  // namespace

void AnalyticsManager::GetRemoteUserCampData() {
  std::string text;
  if (!ReadText(RC::UserCampInfoKey, text)) return;
  if (text.empty()) {
    // No overrides in this run.
    userCampConfig_.reset();
    // The empty text has to be stored as well. UserCampRemoteConfig reloads from the stored text
    // when the cache is empty, so an old text left there would bring the old overrides back.
    StoreText(RC::UserCampInfoKey, text, RC::UserCampInfoValue);
    return;
  }
  try {
    // Parsed into a local first: if Parse throws, the cache, the table and the stored text all
    // keep the last good version.
    auto parsed = ::UserCampRemoteConfig::Parse(text);
    userCampConfig_ = std::move(parsed);
    StoreText(RC::UserCampInfoKey, text, RC::UserCampInfoValue);
  } catch (const std::exception& e) {
    eng::Log::Warning("remote user_camp not read: {}", e.what());
  }
}

void AnalyticsManager::GetRemoteInterstitialAfterReward() {
  std::int32_t v;
  if (ReadInt(RC::InterstitialAfterRewardKey, v))
    StoreInt(RC::InterstitialAfterRewardKey, v, RC::InterstitialAfterRewardValue, AcceptNonNegative);
}

// A bad number is not skipped as in the other reads: the built-in value is stored in its place.
// Only a failed read leaves the setting alone. The result goes to the stored settings, and the
// table's NetIAPValue is not changed.
void AnalyticsManager::GetRemoteNetIAP() {
  std::string text;
  if (!ReadText(RC::NetIAPKey, text)) return;
  float v = RC::Builtin::NetIAP;
  float parsed = 0;
  const char* b = text.data();
  const char* e = text.data() + text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(*b))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(e[-1]))) --e;
  // std::from_chars takes neither leading blanks nor a plus sign, so both are removed first. It
  // uses a point as decimal mark whatever the locale: " +0.7 " gives 0.7, while "0,7" stops at the
  // comma and counts as unreadable.
  if (b < e && *b == '+') ++b;
  auto [ptr, ec] = std::from_chars(b, e, parsed);
  // ptr == e demands that the whole text was used, which rejects "0.7x". The isfinite test is
  // needed because from_chars also reads inf and nan.
  if (ec == std::errc() && ptr == e && std::isfinite(parsed)) {
    if (parsed >= 0) {
      v = parsed;
    } else {
      eng::Log::Warning("remote value net_iap = {} rejected: negative; using {}", parsed, v);
    }
  }
  PlayerPrefs::SetFloat(RC::NetIAPKey, v);
}

// Shares its key and table field with RecalculateRemoteHeartRecoverTime, so whichever runs last
// decides the value.
void AnalyticsManager::GetRemoteHeartRecoverTime() {
  std::int32_t v;
  if (ReadInt(RC::HeartRecoverTimeKey, v)) StoreInt(RC::HeartRecoverTimeKey, v, RC::HeartRecoverTimeValue, AcceptPeriod);
}

void AnalyticsManager::GetRemoteStartHeartSystemLevel() {
  std::string v;
  if (ReadText(RC::StartHeartSystemLevelKey, v) && AcceptEraText(RC::StartHeartSystemLevelKey, v))
    StoreText(RC::StartHeartSystemLevelKey, v, RC::StartHeartSystemLevelValue);
}

void AnalyticsManager::GetRemoteWeekendSaleAvailable() {
  std::int32_t v;
  if (ReadInt(RC::WeekendSaleAvailableKey, v))
    StoreInt(RC::WeekendSaleAvailableKey, v, RC::WeekendSaleAvailableValue, AnyInt);
}

void AnalyticsManager::GetRemoteOffer1P1FollowWeekendSale() {
  std::int32_t v;
  if (ReadInt(RC::Offer1P1FollowWeekendSaleKey, v))
    StoreInt(RC::Offer1P1FollowWeekendSaleKey, v, RC::Offer1P1FollowWeekendSaleValue, AnyInt);
}

void AnalyticsManager::GetRemoteNextBattlePassSeasonUpdateDate() {
  std::string v;
  if (ReadText(RC::NextBattlePassSeasonUpdateDateKey, v))
    StoreText(RC::NextBattlePassSeasonUpdateDateKey, v, RC::NextBattlePassSeasonUpdateDateValue);
}

void AnalyticsManager::GetRemotePaymentProvider() {
  std::int32_t v;
  if (!ReadInt(RC::UseWebShopKey, v)) return;
  UserCampData camp;
  // Zero counts as an override here, so a campaign can turn the web shop off: a fetched 1 with a
  // campaign value of 0 stores 0. A negative number means no override.
  if (GetUserCampData(camp) && camp.use_webshop >= 0) v = camp.use_webshop;
  // The value after the override is what gets stored; the table's UseWebShopValue keeps its
  // number.
  PlayerPrefs::SetInt(RC::UseWebShopKey, v);
  // There may be no purchase manager at this moment. The stored setting is then the only effect of
  // this method.
  if (auto* pm = PurchaseManager::Existing()) pm->SetPaymentProvider(v == 1);
}

// Stored without a check; ParseWeekendSaleDaysData deals with unreadable text each time the value
// is asked for.
void AnalyticsManager::GetRemoteWeekendSaleDays() {
  std::string v;
  if (ReadText(RC::WeekendSaleDaysKey, v)) StoreText(RC::WeekendSaleDaysKey, v, RC::WeekendSaleDaysValue);
}

void AnalyticsManager::GetRemoteLevelShowInterAndroidAds() {
  std::string v;
  if (ReadText(RC::LevelShowInterAdsAndroidKey, v) && AcceptEraText(RC::LevelShowInterAdsAndroidKey, v))
    StoreText(RC::LevelShowInterAdsAndroidKey, v, RC::LevelShowInterAdsAndroidValue);
}

void AnalyticsManager::GetRemoteInterstitialIntervalAndroid() {
  std::string v;
  if (ReadText(RC::InterAdsIntervalAndroidKey, v) && AcceptIntervalTable(RC::InterAdsIntervalAndroidKey, v))
    StoreText(RC::InterAdsIntervalAndroidKey, v, RC::InterAdsIntervalAndroidValue);
}

void AnalyticsManager::GetRemoteInterstitialLevelIntervalAndroid() {
  std::int32_t v;
  if (ReadInt(RC::InterstitialLevelIntervalAndroidKey, v))
    StoreInt(RC::InterstitialLevelIntervalAndroidKey, v, RC::InterstitialLevelIntervalAndroidValue, AcceptPeriod);
}

void AnalyticsManager::GetRemoteRateUsRoutine() {
  std::int32_t v;
  if (ReadInt(RC::RateUsRoutineKey, v)) StoreInt(RC::RateUsRoutineKey, v, RC::RateUsRoutineValue, AcceptPeriod);
}

void AnalyticsManager::GetRemoteRateUsStartLevel() {
  std::int32_t v;
  if (ReadInt(RC::RateUsStartLevelKey, v)) StoreInt(RC::RateUsStartLevelKey, v, RC::RateUsStartLevelValue, AcceptNonNegative);
}

void AnalyticsManager::GetRemoteMaxDailyRewardedAdsVictory() {
  std::int32_t v;
  if (ReadInt(RC::MaxDailyRewardedAdsVictoryKey, v))
    StoreInt(RC::MaxDailyRewardedAdsVictoryKey, v, RC::MaxDailyRewardedAdsVictoryValue, AcceptNonNegative);
}

void AnalyticsManager::GetRemoteVictoryGemPurchasePrice() {
  std::int32_t v;
  if (ReadInt(RC::VictoryGemPurchasePriceKey, v))
    StoreInt(RC::VictoryGemPurchasePriceKey, v, RC::VictoryGemPurchasePriceValue, AcceptNonNegative);
}

void AnalyticsManager::GetRemoteLevelShowInterIOSAds() {
  std::string v;
  if (ReadText(RC::LevelShowInterAdsIOSKey, v) && AcceptEraText(RC::LevelShowInterAdsIOSKey, v))
    StoreText(RC::LevelShowInterAdsIOSKey, v, RC::LevelShowInterAdsIOSValue);
}

void AnalyticsManager::GetRemoteInterstitialIntervalIOS() {
  std::string v;
  if (ReadText(RC::InterAdsIntervalIOSKey, v) && AcceptIntervalTable(RC::InterAdsIntervalIOSKey, v))
    StoreText(RC::InterAdsIntervalIOSKey, v, RC::InterAdsIntervalIOSValue);
}

void AnalyticsManager::GetRemoteInterstitialLevelIntervalIOS() {
  std::int32_t v;
  if (ReadInt(RC::InterstitialLevelIntervalIOSKey, v))
    StoreInt(RC::InterstitialLevelIntervalIOSKey, v, RC::InterstitialLevelIntervalIOSValue, AcceptPeriod);
}

void AnalyticsManager::GetRemoteWeekendSaleDaysIOS() {
  std::string v;
  if (ReadText(RC::WeekendSaleDaysIOSKey, v)) StoreText(RC::WeekendSaleDaysIOSKey, v, RC::WeekendSaleDaysIOSValue);
}

// ---------------------------------------------------------------- campaign overrides

const std::optional<::UserCampRemoteConfig>& AnalyticsManager::UserCampRemoteConfig() {
  // Loads on demand, so overrides stored by an earlier run apply before this run's fetch ends, or
  // if it fails. The returned reference is to the shared cache, which GetRemoteUserCampData and
  // ResetRunState change, so it should not be kept for later.
  if (!userCampConfig_) {
    const std::string text = PlayerPrefs::GetString(RC::UserCampInfoKey, "");
    if (!text.empty()) {
      try {
        userCampConfig_ = ::UserCampRemoteConfig::Parse(text);
      } catch (const std::exception&) {
        // An unreadable stored text gives no overrides; nothing is cached.
      }
    }
  }
  return userCampConfig_;
}

// A key matches if it occurs anywhere in the campaign name, in any letter case: spring matches
// US_Spring_02. The first match in the container's order wins, so that order matters when keys
// overlap. The key is returned in its configured spelling, which lets GetUserCampData find it by
// plain comparison.
std::optional<std::string> AnalyticsManager::FindMatchingCampaignKey(const std::optional<std::string>& campaign) {
  if (!campaign || campaign->empty()) return std::nullopt;
  const auto& config = UserCampRemoteConfig();
  if (!config || !config->UserCamps) return std::nullopt;
  const std::string upper = Upper(*campaign);
  for (const auto& [key, record] : *config->UserCamps) {
    if (upper.find(Upper(key)) != std::string::npos) return key;
  }
  return std::nullopt;
}

// Changes out only when it returns true. The config is dereferenced without a test because a key
// can only have been found if the config and its camps exist.
bool AnalyticsManager::GetUserCampData(UserCampData& out) {
  try {
    const auto key = FindMatchingCampaignKey(AttributionManager::CAMPAIGN);
    if (!key) return false;
    const auto& config = UserCampRemoteConfig();
    for (const auto& [k, record] : *config->UserCamps) {
      if (k == *key) {
        // A matching key without a record ends the search: there are no overrides then, even if a
        // later key would match too.
        if (!record) return false;
        out = *record;
        return true;
      }
    }
  } catch (const std::exception&) {
  }
  return false;
}

// ---------------------------------------------------------------- getters

namespace {
// Looks the campaign up at each call, so one that becomes known later takes effect at the next
// getter call.
std::optional<UserCampData> Camp() {
  UserCampData d;
  if (AnalyticsManager::GetUserCampData(d)) return d;
  return std::nullopt;
}
// The field is a pointer to member, so one function serves the numeric overrides. 0 and negative
// numbers mean no override: with 30 stored, a campaign value of 0 returns 30 and one of 45 returns
// 45.
std::int32_t OverrideInt(std::int32_t value, std::int32_t UserCampData::*field) {
  if (auto c = Camp(); c && (*c).*field >= 1) return (*c).*field;
  return value;
}
// Empty text means no override. Other text replaces the stored one without a check, so whoever
// reads the result must cope with bad content.
std::string OverrideText(std::string value, std::string UserCampData::*field) {
  if (auto c = Camp(); c && !((*c).*field).empty()) return (*c).*field;
  return value;
}
// A stored period that is not above 0 (written before such values were refused) reads as the
// built-in default.
std::int32_t PeriodOr(std::int32_t v, std::int32_t builtin) { return v > 0 ? v : builtin; }
}  // namespace

// Answers with the Android value, as do the other getters without a platform in their name that
// have Android and iOS variants.
std::string AnalyticsManager::GetRemoteInterstitialIntervalValue() { return GetRemoteInterstitialIntervalAndroidValue(); }

// Returns the interval table as raw JSON text. The campaign's text comes first, then the stored
// setting, then the table value.
std::string AnalyticsManager::GetRemoteInterstitialIntervalAndroidValue() {
  return OverrideText(PlayerPrefs::GetString(RC::InterAdsIntervalAndroidKey, RC::InterAdsIntervalAndroidValue),
                      &UserCampData::interval_inter_ads_android);
}

std::string AnalyticsManager::GetRemoteInterstitialIntervalIOSValue() {
  return OverrideText(PlayerPrefs::GetString(RC::InterAdsIntervalIOSKey, RC::InterAdsIntervalIOSValue),
                      &UserCampData::interval_inter_ads_ios);
}

std::int32_t AnalyticsManager::GetRemoteInterstitialAfterRewardValue() {
  std::int32_t v = StoredInt(RC::InterstitialAfterRewardKey, RC::InterstitialAfterRewardValue);
  // A negative stored number gives way to the built-in one and 0 stays, the same bound that
  // GetRemoteInterstitialAfterReward applies when it stores.
  if (v < 0) v = RC::Builtin::InterstitialAfterReward;
  return OverrideInt(v, &UserCampData::inter_after_reward_time);
}

std::int32_t AnalyticsManager::GetRemoteInterstitialLevelIntervalValue() {
  return GetRemoteInterstitialLevelIntervalAndroidValue();
}

std::int32_t AnalyticsManager::GetRemoteInterstitialLevelIntervalAndroidValue() {
  // A stored 0 first becomes the built-in interval; a campaign number of at least 1 then replaces
  // whichever value came out.
  const std::int32_t v = PeriodOr(StoredInt(RC::InterstitialLevelIntervalAndroidKey, RC::InterstitialLevelIntervalAndroidValue),
                                  RC::Builtin::InterstitialLevelIntervalAndroid);
  return OverrideInt(v, &UserCampData::inter_level_interval_android);
}

std::int32_t AnalyticsManager::GetRemoteInterstitialLevelIntervalIOSValue() {
  const std::int32_t v = PeriodOr(StoredInt(RC::InterstitialLevelIntervalIOSKey, RC::InterstitialLevelIntervalIOSValue),
                                  RC::Builtin::InterstitialLevelIntervalIOS);
  return OverrideInt(v, &UserCampData::inter_level_interval_ios);
}

EraUnlockData AnalyticsManager::GetRemoteLevelShowInterAdsValue() { return GetRemoteLevelShowInterAndroidAdsValue(); }

EraUnlockData AnalyticsManager::GetRemoteLevelShowInterAndroidAdsValue() {
  // The text is chosen before it is parsed. If a campaign's text is unreadable, the result is
  // timeline 1, era 1, and not the stored setting.
  return ParseLevelShowInterAdsData(
      OverrideText(PlayerPrefs::GetString(RC::LevelShowInterAdsAndroidKey, RC::LevelShowInterAdsAndroidValue),
                   &UserCampData::level_show_inter_ads_android));
}

EraUnlockData AnalyticsManager::GetRemoteLevelShowInterIOSAdsValue() {
  return ParseLevelShowInterAdsData(
      OverrideText(PlayerPrefs::GetString(RC::LevelShowInterAdsIOSKey, RC::LevelShowInterAdsIOSValue),
                   &UserCampData::level_show_inter_ads_ios));
}

EraUnlockData AnalyticsManager::GetRemoteStartHeartSystemLevelValue() {
  return ParseLevelShowInterAdsData(
      OverrideText(PlayerPrefs::GetString(RC::StartHeartSystemLevelKey, RC::StartHeartSystemLevelValue),
                   &UserCampData::start_heart_system_level));
}

// No campaign override applies here; a stored value of 0 or less reads as the built-in one.
std::int32_t AnalyticsManager::GetRemoteHeartRecoverTimeValue() {
  return PeriodOr(StoredInt(RC::HeartRecoverTimeKey, RC::HeartRecoverTimeValue), RC::Builtin::HeartRecoverTime);
}

void AnalyticsManager::RecalculateRemoteHeartRecoverTime() {
  const auto& pd = DataManager::PlayerData;
  // An EnergyRecharge of 30 gives 1800. Without player data, or with a recharge of 0 or less, the
  // table value is stored as it stands.
  if (pd && pd->EnergyRecharge > 0) RC::HeartRecoverTimeValue = pd->EnergyRecharge * 60;
  PlayerPrefs::SetInt(RC::HeartRecoverTimeKey, RC::HeartRecoverTimeValue);
}

float AnalyticsManager::GetRemoteNetIAPValue() {
  const float v = PlayerPrefs::GetFloat(RC::NetIAPKey, RC::NetIAPValue);
  // A NaN, an infinity or a negative number reads as the built-in value, while 0 is kept.
  return std::isfinite(v) && v >= 0 ? v : RC::Builtin::NetIAP;
}

std::int32_t AnalyticsManager::GetRemoteMaxDailyRewardedAdsVictoryValue() {
  return OverrideInt(StoredInt(RC::MaxDailyRewardedAdsVictoryKey, RC::MaxDailyRewardedAdsVictoryValue),
                     &UserCampData::max_daily_rewarded_ads_victory);
}

std::int32_t AnalyticsManager::GetRemoteVictoryGemPurchasePriceValue() {
  return OverrideInt(StoredInt(RC::VictoryGemPurchasePriceKey, RC::VictoryGemPurchasePriceValue),
                     &UserCampData::victory_gem_purchase_price);
}

// Through OverrideInt a campaign can set this to 1 or more, while a 0 in the campaign leaves the
// stored value in force.
std::int32_t AnalyticsManager::GetRemoteWeekendSaleAvailableValue() {
  return OverrideInt(StoredInt(RC::WeekendSaleAvailableKey, RC::WeekendSaleAvailableValue),
                     &UserCampData::weekend_sale_available);
}

std::int32_t AnalyticsManager::GetRemoteOffer1P1FollowWeekendSaleValue() {
  return OverrideInt(StoredInt(RC::Offer1P1FollowWeekendSaleKey, RC::Offer1P1FollowWeekendSaleValue),
                     &UserCampData::offer_1p1_follow_weekend_sale);
}

WeekendSaleDaysData AnalyticsManager::GetRemoteWeekendSaleDaysValue() { return GetRemoteWeekendSaleDaysAndroidValue(); }

WeekendSaleDaysData AnalyticsManager::GetRemoteWeekendSaleDaysAndroidValue() {
  return ParseWeekendSaleDaysData(OverrideText(PlayerPrefs::GetString(RC::WeekendSaleDaysKey, RC::WeekendSaleDaysValue),
                                               &UserCampData::weekend_sale_days));
}

WeekendSaleDaysData AnalyticsManager::GetRemoteWeekendSaleDaysIOSValue() {
  return ParseWeekendSaleDaysData(
      OverrideText(PlayerPrefs::GetString(RC::WeekendSaleDaysIOSKey, RC::WeekendSaleDaysIOSValue),
                   &UserCampData::weekend_sale_days_ios));
}

// Compares today's local weekday with the configured days. It does not consult
// GetRemoteWeekendSaleAvailableValue, so a caller that needs both conditions has to test both.
bool AnalyticsManager::IsWeekendSaleActive() {
  const WeekendSaleDaysData d = GetRemoteWeekendSaleDaysValue();
  if (!d.Days || d.Days->empty()) return false;
  const auto local = eng::GetClock().LocalNow();
  // Rounding the local time down to whole days makes the weekday change at local midnight and not
  // at midnight UTC.
  const auto days = std::chrono::floor<std::chrono::days>(local);
  // c_encoding counts from Sunday = 0 to Saturday = 6, so the configured list must use the same
  // numbers. On a Saturday the value is 6, which is in the fallback list 5, 6, 0.
  const int weekday = static_cast<int>(std::chrono::weekday(std::chrono::sys_days(days)).c_encoding());
  return std::find(d.Days->begin(), d.Days->end(), weekday) != d.Days->end();
}

// The text comes back unchecked and may not be a date;
// GetRemoteNextBattlePassSeasonUpdateDateValue parses it and has a fallback.
std::string AnalyticsManager::GetRemoteNextBattlePassSeasonUpdateDateString() {
  return PlayerPrefs::GetString(RC::NextBattlePassSeasonUpdateDateKey, RC::NextBattlePassSeasonUpdateDateValue);
}

namespace {
// Exactly "dd/MM/yyyy".
std::optional<eng::UtcTime> ParseDayMonthYear(const std::string& t) {
  if (t.size() != 10 || t[2] != '/' || t[5] != '/') return std::nullopt;
  // With digits in all eight places std::stoi cannot throw here, and the signs and leading blanks
  // it would accept are ruled out.
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
  const unsigned d = static_cast<unsigned>(std::stoi(t.substr(0, 2)));
  const unsigned m = static_cast<unsigned>(std::stoi(t.substr(3, 2)));
  const int y = std::stoi(t.substr(6, 4));
  const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
  // Refuses days that the calendar does not have, such as 31 February, which pass the digit test.
  if (!ymd.ok()) return std::nullopt;
  // The result is midnight UTC at the start of that day.
  return eng::UtcTime(std::chrono::sys_days(ymd));
}
}  // namespace

eng::UtcTime AnalyticsManager::GetRemoteNextBattlePassSeasonUpdateDateValue() {
  if (auto v = ParseDayMonthYear(GetRemoteNextBattlePassSeasonUpdateDateString())) return *v;
  // Dereferenced without a test, so the built-in text must remain a valid date in the dd/MM/yyyy
  // form; dereferencing an empty optional is undefined behaviour.
  return *ParseDayMonthYear(RC::Builtin::NextBattlePassSeasonUpdateDate);
}

bool AnalyticsManager::GetRemoteUseWebShopValue() {
  std::int32_t v = StoredInt(RC::UseWebShopKey, RC::UseWebShopValue);
  // The same rule as in GetRemotePaymentProvider, where a campaign's 0 counts. Applying it again
  // here covers a campaign that became known after the fetch. Only a final value of exactly 1
  // means yes, so 2 reads as no.
  if (auto c = Camp(); c && c->use_webshop >= 0) v = c->use_webshop;
  return v == 1;
}

// Answers from the table alone, without asking the stored settings or the campaign; the next
// getter does the same.
std::int32_t AnalyticsManager::GetRemoteRateUsStartLevelValue() { return RC::RateUsStartLevelValue; }
std::int32_t AnalyticsManager::GetRemoteRateUsRoutineValue() { return RC::RateUsRoutineValue; }

// ---------------------------------------------------------------- records from text

EraUnlockData AnalyticsManager::ParseLevelShowInterAdsData(const std::string& text) {
  // Unreadable text and negative numbers both end at timeline 1, era 1. Zeros are valid and come
  // back as they are.
  if (auto e = ReadEra(text); e && ValidEra(*e)) return *e;
  return EraUnlockData{1, 1};
}

WeekendSaleDaysData AnalyticsManager::ParseWeekendSaleDaysData(const std::string& text) {
  // Friday, Saturday and Sunday in the numbering that IsWeekendSaleActive compares with.
  const WeekendSaleDaysData fallback{std::vector<std::int32_t>{5, 6, 0}};
  std::string t = text;
  const auto b = t.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return fallback;
  // A non-blank character exists at this point, so find_last_not_of cannot return npos; the + 1
  // keeps that last character.
  t = t.substr(b, t.find_last_not_of(" \t\r\n") - b + 1);
  // Text whose quotes are still escaped is accepted. Leading backslashes go here, and the loop
  // below drops a backslash that stands directly before a quote, so {\"Days\":[6,0]} becomes
  // {"Days":[6,0]}. Other backslashes stay.
  std::size_t lead = 0;
  while (lead < t.size() && t[lead] == '\\') ++lead;
  t.erase(0, lead);
  std::string clean;
  clean.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '"') continue;
    clean += t[i];
  }
  try {
    const auto j = eng::ParseJsonChecked(clean);
    if (!j.is_object()) return fallback;
    WeekendSaleDaysData d;
    // A missing or null Days does not bring the fallback days: the record goes back as
    // constructed. An empty list is kept too, and IsWeekendSaleActive then answers false on every
    // day. A value of the wrong type, such as "Days":"6", throws and gives the fallback.
    if (auto it = j.find("Days"); it != j.end() && !it->is_null()) d.Days = it->get<std::vector<std::int32_t>>();
    return d;
  } catch (const std::exception&) {
    return fallback;
  }
}
