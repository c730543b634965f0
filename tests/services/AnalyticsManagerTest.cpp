#include "ServicesFixture.h"

#include "data/storage/GameConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"

using namespace services_test;
using eng::StandIn;
using eng::sdk::DependencyStatus;

namespace {

// TEST_F uses the fixture's class name as the suite name, so an empty subclass is enough to give
// these tests their own suite on the shared world.
class AnalyticsManagerTest : public ServicesWorld {};

TEST_F(AnalyticsManagerTest, AFailedStartIsRetriedEverySixtySecondsUntilReady) {
  // One answer is used per check. The first completes but reports a status other than available,
  // the second faults, the third succeeds, so both kinds of failure have to lead to the same
  // retry.
  analytics().QueueAnswers("CheckAndFixDependenciesAsync",
                           {StandIn::Answer::Succeed("UnavailableOther"), StandIn::Answer::Fail(1, "no services"),
                            StandIn::Answer::Succeed()});
  AnalyticsManager* m = MakeAnalytics();
  m->InitAnalyticsApp();
  Settle(3);
  EXPECT_FALSE(AnalyticsManager::IsInitialized);
  EXPECT_EQ(AnalyticsManager::dependencyStatus, DependencyStatus::UnavailableOther);
  // Nothing logged before readiness reaches the service, and nothing is kept for later.
  AnalyticsManager::AnalyticsLogEvent("early", {});
  AnalyticsManager::SetUserProperty("early_property", "1");
  Settle(3);

  // The wait is bracketed: 58 seconds plus the settling frames must stay short of the retry, and
  // two more seconds must pass it.
  StepSeconds(58);
  EXPECT_EQ(analytics().CountOf("CheckAndFixDependenciesAsync"), 1);
  StepSeconds(2);
  Settle(2);
  EXPECT_EQ(analytics().CountOf("CheckAndFixDependenciesAsync"), 2);  // that one threw
  EXPECT_FALSE(AnalyticsManager::IsInitialized);
  // The wait starts afresh after the second failure: 59 seconds bring no new check, 61 bring the
  // third.
  StepSeconds(59);
  EXPECT_EQ(analytics().CountOf("CheckAndFixDependenciesAsync"), 2);
  StepSeconds(2);
  Settle(12);
  EXPECT_EQ(analytics().CountOf("CheckAndFixDependenciesAsync"), 3);
  EXPECT_TRUE(AnalyticsManager::IsInitialized);
  EXPECT_TRUE(AnalyticsManager::AnalyticsAvailable());

  // Read only after readiness: a queue flushed at that moment would have gone unnoticed by a check
  // made earlier.
  EXPECT_EQ(analytics().CountOf("LogEvent"), 0);
  EXPECT_FALSE(analytics().UserProperty("early_property"));
  // Once ready it stays ready: no further checks.
  StepSeconds(120);
  EXPECT_EQ(analytics().CountOf("CheckAndFixDependenciesAsync"), 3);
}

TEST_F(AnalyticsManagerTest, WithoutNetworkItRetriesAndStartsOnceOnline) {
  eng::Application::SetInternetReachable(false);
  AnalyticsManager* m = MakeAnalytics();
  m->InitAnalyticsApp();
  Settle(3);
  EXPECT_FALSE(AnalyticsManager::IsInitialized);
  eng::Application::SetInternetReachable(true);
  // Waits out the retry interval, since the test relies on the timed retry to pick up the restored
  // connection.
  StepSeconds(61);
  Settle(12);
  EXPECT_TRUE(AnalyticsManager::IsInitialized);
  // The attempt made offline also asked the service, so it counts as the first check and the retry
  // as the second.
  EXPECT_EQ(analytics().CountOf("CheckAndFixDependenciesAsync"), 2);
}

TEST_F(AnalyticsManagerTest, ReadinessSetsUpAnalyticsCrashesPushAndRemoteDefaults) {
  int raised = 0;
  // What a listener of the ready event sees: the service already collecting, for this user.
  bool collectingAtReady = false;
  std::string userAtReady;
  std::optional<std::string> personalizedAtReady;
  // Added before ReadyAnalytics, because the event is raised while that call brings the manager
  // up.
  auto id = AnalyticsManager::OnAnalyticsInitialized().Add([&] {
    ++raised;
    collectingAtReady = analytics().CollectionEnabled();
    userAtReady = analytics().UserId();
    personalizedAtReady = analytics().UserProperty("allow_personalized_ads");
  });
  ReadyAnalytics();
  // The handler writes to this test's locals through references, and the event is reached through
  // a static accessor, so it must be removed before those locals go out of scope.
  AnalyticsManager::OnAnalyticsInitialized().Remove(id);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(collectingAtReady);
  EXPECT_EQ(userAtReady, GameConfig::DeviceId());
  EXPECT_EQ(personalizedAtReady, std::optional<std::string>("true"));
  EXPECT_TRUE(analytics().CollectionEnabled());
  EXPECT_EQ(analytics().UserId(), GameConfig::DeviceId());
  EXPECT_EQ(analytics().UserProperty("allow_personalized_ads"), "true");
  EXPECT_TRUE(analytics().CrashCollectionEnabled());
  EXPECT_EQ(AnalyticsManager::app, "[DEFAULT]");
  // Fatal on a wrong count, since the next line indexes the first recorded call.
  ASSERT_EQ(analytics().CountOf("SubscribeTopicAsync"), 1);
  EXPECT_EQ(analytics().CallsOf("SubscribeTopicAsync")[0].args["topic"], "");
  EXPECT_EQ(analytics().CountOf("RequestPushPermissionAsync"), 1);

  // Crash reports of the engine reach the crash service from now on.
  eng::CrashReports::Report("save failed", "disk full");
  ASSERT_EQ(analytics().CrashReportsReceived().size(), 1u);
  eng::CrashReports::Clear();

  // The defaults are compared by position, so adding, removing or moving a key in the manager
  // means changing this list too.
  const std::vector<std::string> order = {
      "inter_after_reward", "net_iap", "heart_recover_time", "start_heart_system_level", "user_camp",
      "weekend_sale_available", "offer_1p1_follow_weekend_sale", "next_battle_pass_season_update_date",
      "use_webshop", "weekend_sale_days", "inter_ads_interval_android", "level_show_inter_ads_android",
      "inter_level_interval_android"};
  auto defaults = remoteConfig().Defaults();
  // The size is asserted first because the loop and the check of entry 2, heart_recover_time,
  // index into the result.
  ASSERT_EQ(defaults.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(defaults[i].first, order[i]);
  EXPECT_EQ(defaults[2].second, "3600");
}

TEST_F(AnalyticsManagerTest, EverySceneLoadIsReportedUntilTheManagerGoes) {
  eng::SceneManager::RegisterScene("LoadingScene", [](eng::Scene&) {});
  AnalyticsManager* m = ReadyAnalytics();
  eng::SceneManager::LoadScene("LoadingScene", eng::LoadSceneMode::Additive);
  Settle(4);
  auto e = OnlyEvent("scene_load");
  EXPECT_EQ(TextParam(e, "scene_name"), "LoadingScene");

  // The flag is overwritten by each scene_load line, so it reports the last one. This checks the
  // event in the JSON lines as well as in the service.
  bool inFile = false;
  for (const auto& line : JsonLines())
    if (line["kind"] == "event" && line["name"] == "scene_load") inFile = line["parameters"]["scene_name"] == "LoadingScene";
  EXPECT_TRUE(inFile);

  // Destroyed at once, not at the end of a frame, so that the manager is gone before the next load
  // begins. The count staying at 1 then shows that it no longer listens.
  eng::Object::DestroyImmediate(m->gameObject());
  eng::SceneManager::LoadScene("LoadingScene", eng::LoadSceneMode::Additive);
  Settle(4);
  EXPECT_EQ(EventsNamed("scene_load").size(), 1u);
}

TEST_F(AnalyticsManagerTest, FirstLoginSetsTheUserPropertiesAndCountsLogins) {
  auto& pd = *DataManager::PlayerData;
  pd.DayPlayCount = 3;
  // The numbers set here all differ, so a property filled from the wrong field shows up below:
  // level 17 must arrive as current_stage, stage 5 as current_stage_reset.
  pd.LevelDisplay = 17;
  pd.LevelSaveData->TimeLineIdDisplay = 2;
  pd.LevelSaveData->EraId = 4;
  pd.LevelSaveData->EraLevelStage = 5;
  // The stored count goes from 6 to 7, so getting ready and tracking the first login together add
  // exactly one.
  eng::PlayerPrefs::SetInt("login_time", 6);
  AnalyticsManager* m = ReadyAnalytics();
  m->TrackingFirstLogin();
  Settle(6);

  const auto props = analytics().UserProperties();
  EXPECT_EQ(props.at("data_version"), eng::Application::version());
  EXPECT_EQ(props.at("day_play"), "3");
  EXPECT_EQ(props.at("device_id"), GameConfig::DeviceId());
  EXPECT_EQ(props.at("current_stage"), "17");
  EXPECT_EQ(props.at("timeline_id"), "2");
  EXPECT_EQ(props.at("era_id"), "4");
  EXPECT_EQ(props.at("current_stage_reset"), "5");
  // The attribution service has no session yet: its device id is absent.
  EXPECT_EQ(props.at("attrio_device_id"), "Unknown");
  EXPECT_EQ(eng::PlayerPrefs::GetInt("login_time", 0), 7);

  auto login = OnlyEvent("login");
  EXPECT_EQ(ParamNames(login), (std::vector<std::string>{"event_name", "action"}));
  EXPECT_EQ(TextParam(login, "action"), "login");
}

TEST_F(AnalyticsManagerTest, EndOfLevelImpressionsCarryTheFinishedLevel) {
  auto& pd = *DataManager::PlayerData;
  pd.LevelDisplay = 9;  // the campaign has already moved on
  pd.LevelSaveData->EraId = 3;
  // VictoryPanel holds the level just finished, while PlayerData is already one ahead. The
  // ad_endgame_reward placement must report these values, level 8 and era 2; ad_shop_energy must
  // report the live ones, level 9 and era 3.
  VictoryPanel::LevelDisplay = 8;
  VictoryPanel::EraId = 2;
  VictoryPanel::TimeLineId = 1;
  VictoryPanel::EraLevelStage = 4;
  VictoryPanel::EraLoopAmount = 1;
  GameplayManager::PlayID = "-1a2b-3c4d";
  AnalyticsManager* m = ReadyAnalytics();

  AdMod::AdImpressionData imp;
  imp.AdsType = AdMod::AdType::REWARDED;
  imp.Platform = "applovin";
  imp.NetworkName = "AdMob";
  imp.AdUnitIdentifier = "0123456789abcdef";
  imp.AdFormat = "REWARDED";
  imp.Placement = "ad_endgame_reward";
  imp.RevenuePrecision = "";
  imp.Revenue = 0.0125;
  imp.SessionId = "abcd1234";
  m->OnAdImpression(imp);
  // Only the placement changes between the two calls, so nothing else can explain the different
  // level and era.
  imp.Placement = "ad_shop_energy";
  m->OnAdImpression(imp);
  Settle(3);

  auto events = EventsNamed("ad_impression");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(ParamNames(events[0]),
            (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "value", "placement", "ad_format",
                                      "currency", "ad_session_id", "play_id", "current_stage", "era_id",
                                      "timeline_id", "current_stage_reset", "loop_era_number"}));
  EXPECT_DOUBLE_EQ(RealParam(events[0], "value"), 0.0125);
  EXPECT_EQ(TextParam(events[0], "currency"), "USD");
  EXPECT_EQ(IntParam(events[0], "current_stage"), 8);
  EXPECT_EQ(IntParam(events[0], "era_id"), 2);
  EXPECT_EQ(IntParam(events[0], "loop_era_number"), 1);
  EXPECT_EQ(IntParam(events[1], "current_stage"), 9);
  EXPECT_EQ(IntParam(events[1], "era_id"), 3);
  // Analytics only.
  EXPECT_EQ(attribution().CountOf("TrackEvent"), 0);
}

TEST_F(AnalyticsManagerTest, AdDisplayEventsUseTheirOwnName) {
  AnalyticsManager* m = ReadyAnalytics();
  AdMod::AdEventInfo info;
  info.EventName = "ad_display";
  info.Placement = "ad_lose_home";
  info.Source = "Unity";
  info.Revenue = 0.5;
  // The event is logged under info.EventName, unlike OnAdImpression, whose events are named
  // ad_impression.
  m->SendTrackingAdsEvent(info);
  Settle(3);
  auto e = OnlyEvent("ad_display");
  EXPECT_EQ(ParamNames(e), (std::vector<std::string>{"placement", "current_stage", "era_id", "timeline_id",
                                                     "current_stage_reset", "loop_era_number", "ad_source",
                                                     "currency", "value"}));
}

TEST_F(AnalyticsManagerTest, TheAttributionRecordBecomesUserPropertiesAndAnEvent) {
  AnalyticsManager* m = ReadyAnalytics();
  // An absent record comes first and must add no event of its own; the one checked below belongs
  // to the real record.
  m->OnAttributionChanged(std::nullopt);
  eng::sdk::AttributionRecord r;
  r.network = "Organic";
  r.trackerToken = "abc123";
  r.costAmount = 0.25;
  m->OnAttributionChanged(r);
  Settle(3);
  EXPECT_EQ(analytics().UserProperty("campaign"), "");
  EXPECT_EQ(analytics().UserProperty("network"), "Organic");
  auto e = OnlyEvent("callback_attrio_atributes");
  EXPECT_EQ(ParamNames(e), (std::vector<std::string>{"trackertoken", "trackername", "fb_install_referrer",
                                                     "costType", "costAmount", "costCurrency"}));
  // The amount is a number in the record but a text in the event.
  EXPECT_EQ(TextParam(e, "costAmount"), "0.25");
  EXPECT_EQ(TextParam(e, "trackername"), "");
}

// A plain TEST without the fixture, since the functions called are static and need no world.
TEST(AnalyticsManagerTexts, AdTypeTexts) {
  using AdMod::AdType;
  // The last row casts 9, a value outside the named types, to reach the fallback text.
  const std::pair<AdType, const char*> cases[] = {
      {AdType::INTERSTITIAL, "ad_interstitial"}, {AdType::REWARDED, "ad_rewarded"}, {AdType::BANNER, "ad_banner"},
      {AdType::MREC, "ad_mrec"},                 {AdType::APP_OPEN, "ad_app_open"}, {static_cast<AdType>(9), "Unknown"}};
  for (auto [type, text] : cases) EXPECT_EQ(AnalyticsManager::GetAdTypeText(type), text);
  // Only Completed counts as success; a cancelled task is treated like a faulted one.
  EXPECT_TRUE(AnalyticsManager::LogTaskCompletion(eng::sdk::TaskResult::Completed, "x"));
  EXPECT_FALSE(AnalyticsManager::LogTaskCompletion(eng::sdk::TaskResult::Faulted, "x"));
  EXPECT_FALSE(AnalyticsManager::LogTaskCompletion(eng::sdk::TaskResult::Canceled, "x"));
}

}  // namespace
