/*
 * Checks how remote settings reach the game through the static getters of AnalyticsManager. A
 * fetch copies accepted server values into PlayerPrefs and, for some of them, into the
 * RemoteConfigDatas table; the getters read what is stored, fall back to built-in values when
 * nothing usable is there, and let the overrides of a matching campaign win. The manager fetches
 * once in a run, so a test puts server values, scripted failures and earlier stored settings in
 * place before it starts the manager. The current campaign is static state, set by the tests and
 * cleared after each one.
 */
#include "ServicesFixture.h"

#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/PlayerPrefs.h"
#include "ui/screens/PurchaseManager.h"

using namespace services_test;
using eng::PlayerPrefs;
using eng::StandIn;
using nlohmann::json;

namespace {

class RemoteConfigTest : public ServicesWorld {
 protected:
  // A ready manager whose one fetch answered with `values`.
  AnalyticsManager* FetchedWith(json values) {
    // The values must be in the service first: ReadyAnalytics runs the single fetch before it
    // returns, so values set afterwards would not be read.
    remoteConfig().SetServerValues(std::move(values));
    return ReadyAnalytics();
  }
  void SetCampaign(std::optional<std::string> c) { AttributionManager::CAMPAIGN = std::move(c); }
  void TearDown() override {
    // CAMPAIGN is static and the base class does not reset it. Left set, it would carry over into
    // the next test and could switch on an override there.
    AttributionManager::CAMPAIGN.reset();
    ServicesWorld::TearDown();
  }
};

// No manager is created here, so the static getters must answer without one, from the built-in
// values that SetUp has just restored.
TEST_F(RemoteConfigTest, GettersAnswerBeforeAnyFetch) {
  EXPECT_EQ(AnalyticsManager::GetRemoteHeartRecoverTimeValue(), 3600);
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialLevelIntervalValue(), 2);
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialAfterRewardValue(), 60);
  // The text is compared character by character, including the space before the opening brace.
  // Reformatting the built-in JSON breaks this check even if its numbers stay the same.
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialIntervalValue(), R"( {"1":300, "2":180})");
  EXPECT_EQ(AnalyticsManager::GetRemoteWeekendSaleDaysValue().Days, (std::vector<std::int32_t>{5, 6, 0}));
  EXPECT_FALSE(AnalyticsManager::GetRemoteUseWebShopValue());
  EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteNetIAPValue(), 0.8f);
  EXPECT_EQ(AnalyticsManager::GetRemoteLevelShowInterAdsValue().EraId, 2);
  EXPECT_EQ(AnalyticsManager::GetRemoteStartHeartSystemLevelValue().TimelineId, 1);
  EXPECT_EQ(AnalyticsManager::GetRemoteMaxDailyRewardedAdsVictoryValue(), 6);
  EXPECT_EQ(AnalyticsManager::GetRemoteVictoryGemPurchasePriceValue(), 100);
  EXPECT_EQ(AnalyticsManager::GetRemoteRateUsStartLevelValue(), 6);
  EXPECT_EQ(AnalyticsManager::GetRemoteRateUsRoutineValue(), 10);
  EXPECT_EQ(RemoteConfigDatas::LevelReturnMainMenu, 0);
  // A value stored by an earlier run wins over the built-in one.
  PlayerPrefs::SetInt("heart_recover_time", 1800);
  PlayerPrefs::SetString("weekend_sale_days", R"({"Days":[3]})");
  EXPECT_EQ(AnalyticsManager::GetRemoteHeartRecoverTimeValue(), 1800);
  EXPECT_EQ(AnalyticsManager::GetRemoteWeekendSaleDaysValue().Days, (std::vector<std::int32_t>{3}));
}

TEST_F(RemoteConfigTest, OneFetchCopiesTheValuesIntoTheTableAndTheStoredSettings) {
  // The server values come in mixed forms on purpose: net_iap is a number written as text and
  // use_webshop is an integer that is read back as a bool. The stored setting must have the type
  // its getter reads.
  AnalyticsManager* m = FetchedWith({{"heart_recover_time", 900},
                                     {"inter_level_interval_android", 3},
                                     {"net_iap", "0.65"},
                                     {"use_webshop", 1},
                                     {"next_battle_pass_season_update_date", "01/07/2026"},
                                     {"max_daily_rewarded_ads_victory", 9}});
  EXPECT_TRUE(AnalyticsManager::GetRemoteConfigValueComplete);
  EXPECT_EQ(RemoteConfigDatas::HeartRecoverTimeValue, 900);
  EXPECT_EQ(PlayerPrefs::GetInt("heart_recover_time", 0), 900);
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialLevelIntervalValue(), 3);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("net_iap", 0), 0.65f);
  EXPECT_FLOAT_EQ(RemoteConfigDatas::NetIAPValue, 0.8f);  // the table keeps its default
  EXPECT_TRUE(AnalyticsManager::GetRemoteUseWebShopValue());
  // Keys that are never registered are not read from the service.
  EXPECT_EQ(AnalyticsManager::GetRemoteMaxDailyRewardedAdsVictoryValue(), 6);
  // The date text is day first, so 01/07/2026 means 1 July and not 7 January. The getter returns a
  // time point; flooring it to days drops the time of day before the comparison.
  const auto date = AnalyticsManager::GetRemoteNextBattlePassSeasonUpdateDateValue();
  EXPECT_EQ(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(date)),
            std::chrono::year_month_day(std::chrono::year(2026), std::chrono::month(7), std::chrono::day(1)));

  // Exactly one fetch in the run.
  m->InitializeRemoteConfig();
  // Six frames give a second fetch time to show up in the call count, if the repeated
  // InitializeRemoteConfig had started one.
  Settle(6);
  EXPECT_EQ(remoteConfig().CountOf("FetchAsync"), 1);
  EXPECT_EQ(AnalyticsManager::FetchCount(), 1);
}

TEST_F(RemoteConfigTest, AFailedFetchIsNotRetriedAndTheGettersKeepTheirFallbacks) {
  PlayerPrefs::SetInt("inter_after_reward", 45);
  // The failure is scripted before the manager starts, because the fetch is sent during
  // ReadyAnalytics. The server value 5 is there to be told apart from the stored 45: reading 5 at
  // the end would mean the failed answer was used anyway.
  remoteConfig().SetAnswer("FetchAsync", StandIn::Answer::Fail(1, "timeout"));
  remoteConfig().SetServerValues({{"inter_after_reward", 5}});
  ReadyAnalytics();
  // 130 seconds are 7800 frames, long enough for a delayed retry within that time to be counted.
  // StepSeconds does not wait for the SDK workers, so they are joined before the counts are read.
  StepSeconds(130);
  JoinSdkWorkers();
  EXPECT_EQ(remoteConfig().CountOf("FetchAsync"), 1);
  EXPECT_EQ(remoteConfig().CountOf("ActivateAsync"), 0);
  EXPECT_FALSE(AnalyticsManager::GetRemoteConfigValueComplete);
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialAfterRewardValue(), 45);
}

TEST_F(RemoteConfigTest, ValuesThatWouldBreakTheGameAreRefusedWithALogLine) {
  std::vector<std::string> warnings;
  // The watcher writes into a local vector by reference, so it has to be removed before that
  // vector goes out of scope. It is added before the fetch because the refusals are logged while
  // the fetched values are being copied.
  int w = eng::Log::AddWatcher([&](eng::LogLevel l, std::string_view m) {
    if (l == eng::LogLevel::Warning) warnings.emplace_back(m);
  });
  // A stored 4 differs from both the refused -1 and the built-in 2, so the later check proves that
  // a refusal leaves the stored value alone and does not reset it to the default.
  PlayerPrefs::SetInt("inter_level_interval_android", 4);
  // One bad value per setting: a period of 0, negative counts and times, a negative timeline, a
  // negative rate sent as text, and an interval list in which just the second entry is 0. That
  // single 0 is enough to refuse the whole list.
  FetchedWith({{"heart_recover_time", 0},
               {"inter_level_interval_android", -1},
               {"inter_after_reward", -30},
               {"start_heart_system_level", R"({"TimelineId":-1,"EraId":2})"},
               {"net_iap", "-0.5"},
               {"inter_ads_interval_android", R"({"1":300, "2":0})"}});
  eng::Log::RemoveWatcher(w);
  EXPECT_EQ(AnalyticsManager::GetRemoteHeartRecoverTimeValue(), 3600);
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialLevelIntervalValue(), 4);  // the value in force stays
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialAfterRewardValue(), 60);
  EXPECT_EQ(AnalyticsManager::GetRemoteStartHeartSystemLevelValue().EraId, 2);
  // The refused record also carried an EraId of 2, so this TimelineId of 1 is what shows that none
  // of it was taken over.
  EXPECT_EQ(AnalyticsManager::GetRemoteStartHeartSystemLevelValue().TimelineId, 1);
  EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteNetIAPValue(), 0.8f);
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialIntervalValue(), R"( {"1":300, "2":180})");
  for (const char* key : {"heart_recover_time", "inter_level_interval_android", "inter_after_reward",
                          "start_heart_system_level", "net_iap", "inter_ads_interval_android"}) {
    bool logged = false;
    // A substring search: a warning counts as soon as it names the key, whatever the rest of its
    // wording.
    for (const auto& line : warnings) logged = logged || line.find(key) != std::string::npos;
    EXPECT_TRUE(logged) << key;
  }
}

// Range checks apply on reading as well as on fetching. With no fetch at all, a stored 0 reads as
// 3600 and a stored -2 as 2.
TEST_F(RemoteConfigTest, AStoredBrokenPeriodReadsAsTheDefault) {
  PlayerPrefs::SetInt("heart_recover_time", 0);
  PlayerPrefs::SetInt("inter_level_interval_android", -2);
  EXPECT_EQ(AnalyticsManager::GetRemoteHeartRecoverTimeValue(), 3600);
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialLevelIntervalValue(), 2);
}

TEST_F(RemoteConfigTest, CampaignOverridesFollowTheKeyOrderAndTheirThresholds) {
  // weekend_sale_days holds JSON text inside JSON, hence the escaped quotes; it is parsed a second
  // time when the days are read. The empty key at the end acts as a catch-all for campaigns that
  // match no other key.
  const std::string camps = R"({"UserCamps": {
      "promo": {"inter_level_interval_android": 5, "weekend_sale_available": 0, "use_webshop": 0,
                "max_daily_rewarded_ads_victory": 12, "victory_gem_purchase_price": 0,
                "weekend_sale_days": "{\"Days\":[2]}"},
      "us":    {"inter_level_interval_android": 7},
      "":      {"inter_level_interval_android": 9}}})";
  // The web shop is on both in the stored settings and on the server, so the false expected
  // further down can come from the campaign override alone.
  PlayerPrefs::SetInt("use_webshop", 1);
  FetchedWith({{"user_camp", camps}, {"use_webshop", 1}});
  struct Case {
    std::optional<std::string> campaign;
    std::optional<std::string> key;
    std::int32_t interval;
  } cases[] = {
      {"Summer_Promo_US", "promo", 5},
      {"fall_us_2026", "us", 7},
      {"organic", "", 9},
      {std::string(""), std::nullopt, 2},
      {std::nullopt, std::nullopt, 2},
  };
  // Keys are searched for inside the campaign name without regard to case. Summer_Promo_US
  // contains both promo and us, and promo wins because it comes first in the text, giving 5. The
  // name organic contains neither and falls to the empty key, giving 9. An empty or absent
  // campaign matches nothing, not even the empty key, so the built-in 2 remains.
  for (const auto& c : cases) {
    SetCampaign(c.campaign);
    EXPECT_EQ(AnalyticsManager::FindMatchingCampaignKey(c.campaign), c.key) << c.campaign.value_or("<none>");
    EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialLevelIntervalValue(), c.interval) << c.campaign.value_or("<none>");
  }
  SetCampaign("Summer_Promo_US");
  EXPECT_EQ(AnalyticsManager::GetRemoteWeekendSaleAvailableValue(), 1);  // 0 cannot switch the sale off
  EXPECT_FALSE(AnalyticsManager::GetRemoteUseWebShopValue());            // but 0 does switch the web shop off
  EXPECT_EQ(AnalyticsManager::GetRemoteMaxDailyRewardedAdsVictoryValue(), 12);
  // The override of 0 for the gem price is ignored and the built-in 100 stays, whereas the 12 for
  // rewarded ads above is accepted.
  EXPECT_EQ(AnalyticsManager::GetRemoteVictoryGemPurchasePriceValue(), 100);
  EXPECT_EQ(AnalyticsManager::GetRemoteWeekendSaleDaysValue().Days, (std::vector<std::int32_t>{2}));
}

TEST_F(RemoteConfigTest, OverridesAreReadFromTheStoredTextBeforeAnyFetch) {
  // Inside a campaign the key is inter_after_reward_time, while the plain setting is stored as
  // inter_after_reward. The two names are not interchangeable.
  PlayerPrefs::SetString("user_camp", R"({"UserCamps": {"promo": {"inter_after_reward_time": 15}}})");
  SetCampaign("big_PROMO");
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialAfterRewardValue(), 15);
}

TEST_F(RemoteConfigTest, AnUnreadableCampaignTextKeepsThePreviousOverrides) {
  PlayerPrefs::SetString("user_camp", R"({"UserCamps": {"promo": {"inter_after_reward_time": 15}}})");
  // The fetch itself succeeds; it is the campaign text that does not parse. It must not replace
  // the stored text, or the next run would lose its overrides too.
  FetchedWith({{"user_camp", "{not json"}});
  SetCampaign("promo");
  EXPECT_EQ(PlayerPrefs::GetString("user_camp", ""), R"({"UserCamps": {"promo": {"inter_after_reward_time": 15}}})");
  EXPECT_EQ(AnalyticsManager::GetRemoteInterstitialAfterRewardValue(), 15);
}

TEST_F(RemoteConfigTest, ThePaymentProviderFollowsTheFetchedSwitch) {
  // The purchase manager exists before the fetch, so this covers the switch reaching a manager
  // that is already running.
  PurchaseManager* pm = eng::GameObject::Create("Purchase")->AddComponent<PurchaseManager>();
  FetchedWith({{"use_webshop", 1}});
  EXPECT_EQ(pm->CurrentPaymentProvider, PaymentProvider::WebShop);
  // The fallback of -5 makes a missing setting distinguishable from a stored 0 or 1.
  EXPECT_EQ(PlayerPrefs::GetInt("use_webshop", -5), 1);
}

// The parsers are static and need no world, so this test runs without the fixture. Text that
// cannot be read as a record, a wrong member type included, gives timeline 1 and era 1. A readable
// record that merely lacks a member gets 0 for it: an EraId of 5 alone gives 0 and 5.
TEST(RemoteConfigRecords, EraAndDaysTexts) {
  struct EraCase {
    const char* text;
    std::int32_t timeline, era;
  } eras[] = {
      {R"({"TimelineId":3,"EraId":4})", 3, 4},
      {"", 1, 1},
      {"garbage", 1, 1},
      {"null", 1, 1},
      {R"({"TimelineId":"x"})", 1, 1},
      {R"({"EraId":5})", 0, 5},
  };
  for (const auto& c : eras) {
    const EraUnlockData e = AnalyticsManager::ParseLevelShowInterAdsData(c.text);
    EXPECT_EQ(e.TimelineId, c.timeline) << c.text;
    EXPECT_EQ(e.EraId, c.era) << c.text;
  }
  // Days is optional. A readable record without the member leaves it unset, while empty or broken
  // text gives the default 5, 6, 0. Stray backslashes and outer spaces are tolerated.
  struct DaysCase {
    const char* text;
    std::optional<std::vector<std::int32_t>> days;
  } days[] = {
      {R"({"Days":[1]})", std::vector<std::int32_t>{1}},
      {R"(\{\"Days\":[1]})", std::vector<std::int32_t>{1}},
      {R"(  \\{\"Days\":[1,2]}  )", std::vector<std::int32_t>{1, 2}},
      {"", std::vector<std::int32_t>{5, 6, 0}},
      {"{broken", std::vector<std::int32_t>{5, 6, 0}},
      {"{}", std::nullopt},
  };
  for (const auto& c : days) EXPECT_EQ(AnalyticsManager::ParseWeekendSaleDaysData(c.text).Days, c.days) << c.text;
}

TEST_F(RemoteConfigTest, TheWeekendSaleFollowsTheLocalDay) {
  // The fixture's clock is a Monday morning.
  struct Case {
    const char* days;
    bool active;
  } cases[] = {{R"({"Days":[1]})", true}, {R"({"Days":[5,6,0]})", false}, {R"({"Days":[]})", false}, {"{}", false}};
  // Days count from Sunday as 0, so Monday is 1. An empty list and a missing list both mean that
  // no sale is running.
  for (const auto& c : cases) {
    PlayerPrefs::SetString("weekend_sale_days", c.days);
    EXPECT_EQ(AnalyticsManager::IsWeekendSaleActive(), c.active) << c.days;
  }
  // The clock stands at Monday 10:00 UTC; 660 minutes less is Sunday 23:00 local time, so day 0
  // has to match although it is already Monday in UTC.
  clock_->SetOffset(std::chrono::minutes(-11 * 60));  // still Sunday evening there
  PlayerPrefs::SetString("weekend_sale_days", R"({"Days":[0]})");
  EXPECT_TRUE(AnalyticsManager::IsWeekendSaleActive());
}

TEST_F(RemoteConfigTest, AnEnergyRewardSetsTheHeartTimeUntilTheNextFetch) {
  DataManager::PlayerData->EnergyRecharge = 20;
  AnalyticsManager::RecalculateRemoteHeartRecoverTime();
  EXPECT_EQ(PlayerPrefs::GetInt("heart_recover_time", 0), 1200);
  EXPECT_EQ(AnalyticsManager::GetRemoteHeartRecoverTimeValue(), 1200);
  // The reward writes the same setting that the fetch does, so the fetched 2400 replaces the 1200
  // without any merging.
  FetchedWith({{"heart_recover_time", 2400}});
  EXPECT_EQ(AnalyticsManager::GetRemoteHeartRecoverTimeValue(), 2400);
}

TEST_F(RemoteConfigTest, ABadSeasonDateFallsBackToTheBuiltInOne) {
  // A day that does not exist, another field order, single digits and an empty text are each
  // refused. Read leniently, the first would roll over into March and the third would give 1 May.
  for (const char* text : {"31/02/2026", "2026-05-30", "1/5/2026", ""}) {
    PlayerPrefs::SetString("next_battle_pass_season_update_date", text);
    const auto d = std::chrono::year_month_day(
        std::chrono::floor<std::chrono::days>(AnalyticsManager::GetRemoteNextBattlePassSeasonUpdateDateValue()));
    EXPECT_EQ(d, std::chrono::year_month_day(std::chrono::year(2026), std::chrono::month(5), std::chrono::day(30))) << text;
  }
}

}  // namespace
