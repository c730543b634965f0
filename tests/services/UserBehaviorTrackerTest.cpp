/*
 * Checks what UserBehaviorTracker sends to the two outlets: typed events to analytics, and text
 * parameters under a token to attribution. A Send call queues its work, so nothing is visible
 * until frames have run, while the settings it writes can be read at once. Every test starts with
 * both services running and their records emptied, sends something, lets it settle and then
 * compares both sides. Purchases and ad milestones follow paths of their own, with stored counters
 * and configured tokens.
 */
#include "ServicesFixture.h"

#include <functional>

#include "data/storage/GameConfig.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/TextFormat.h"
#include "services/TrackingParameter.h"
#include "ui/screens/PurchaseManager.h"

using namespace services_test;
using nlohmann::json;

namespace {

class UserBehaviorTrackerTest : public ServicesWorld {
 protected:
  void SetUp() override {
    ServicesWorld::SetUp();
    // Both services have to be running before a test sends anything. Starting them leaves records
    // of its own, which is why the events and calls are cleared last; otherwise OnlyEvent and the
    // call counts could pick up start-up traffic.
    ReadyAnalytics();
    attributionManager = MakeAttribution();
    attributionManager->InitAttributionApp();
    Settle(4);
    analytics().ClearEvents();
    attribution().ClearCalls();
  }
  // Attribution events as the service was handed them: token and callback parameters.
  std::vector<json> AttributionCalls(const std::string& token) {
    std::vector<json> out;
    for (const auto& c : attribution().CallsOf("TrackEvent"))
      if (c.args["token"] == token) out.push_back(c.args);
    return out;
  }
  static std::string Kinds(const eng::sdk::AnalyticsEvent& e) {
    std::string k;
    // One letter per parameter in sending order. Whatever is neither integer nor real is written
    // as s.
    for (const auto& p : e.parameters) k += p.isInt() ? 'i' : p.isReal() ? 'r' : 's';
    return k;
  }
  // Not owned: the component belongs to its game object, and the pointer dangles once a test
  // destroys that object.
  AttributionManager* attributionManager = nullptr;
};

// One row of the event table. The letters in kinds line up with names by position: for the load
// step, sii means step_name is text while step_number and status_code are integers.
struct EventCase {
  const char* label;
  std::function<void()> send;
  std::string event;
  std::vector<std::string> names;
  std::string kinds;  // i integer, r real, s text
};

TEST_F(UserBehaviorTrackerTest, EveryCallSendsItsEventWithTypedParametersInOrder) {
  GameplayManager::PlayID = "-a1b2-c3d4";
  // Each event name occurs in one row. The attribution calls are not cleared between rows, so a
  // second row with the same name would break the count of one below.
  const std::vector<EventCase> cases = {
      {"load step", [] { UserBehaviorTracker::SendLoginLoadStepTracking(1, "Get PlayerData from Local", 0); },
       "login_loading_step", {"step_name", "step_number", "status_code"}, "sii"},
      {"new account", [] { UserBehaviorTracker::SendNewAccountTracking(); }, "new_account", {"device_id"}, "s"},
      {"scene", [] { UserBehaviorTracker::SendSceneLoadTracking("MainScene"); }, "scene_load", {"scene_name"}, "s"},
      {"tutorial", [] { UserBehaviorTracker::SendTutorialTracking("TutorialGamePlay", -1, "-1"); }, "tut_step",
       {"tut_name", "step_number", "step_name"}, "sis"},
      {"start", [] { UserBehaviorTracker::SendStartGameTracking("-a1b2-c3d4"); }, "game_start",
       {"play_id", "current_stage", "currency_value", "timeline_id", "era_id", "current_stage_reset",
        "loop_era_number", "mode_play", "item_upgrades"},
       "sisiiiiss"},
      {"end", [] { UserBehaviorTracker::SendEndGameTracking("-a1b2-c3d4", 100, "win", 42.5, 3); }, "game_end",
       {"play_id", "current_stage", "timeline_id", "era_id", "currency_value", "game_result", "progress",
        "ingame_time", "current_stage_reset", "loop_era_number", "pillar", "mode_play"},
       "siiiisiriiis"},
      {"upgrade", [] { UserBehaviorTracker::SendItemUpgradeTracking("Capacity", 4, 250); }, "item_upgrades",
       {"timeline_id", "era_id", "item_name", "item_level", "item_price", "current_stage_reset", "loop_era_number"},
       "iisiiii"},
      {"earn", [] { UserBehaviorTracker::SendEarnVirtualCurrency("Gem", 50, "victory", "x2", 10, 60, 2, 3, 4, 1); },
       "earn_virtual_currency",
       {"virtual_currency_name", "timeline_id", "era_id", "value", "placement", "placement_details", "balance_before",
        "balance_after", "current_stage_reset", "loop_era_number"},
       "siiissiiii"},
      {"spend", [] { UserBehaviorTracker::SendSpendVirtualCurrency("Cash", 100, "upgrade", "Capacity", 500, 400); },
       "spend_virtual_currency",
       {"virtual_currency_name", "timeline_id", "era_id", "value", "placement", "placement_details", "balance_before",
        "balance_after", "current_stage_reset", "loop_era_number"},
       "siiissiiii"},
      {"d0", [] { UserBehaviorTracker::SendD0PlaytimeTracking(15); }, "D0_15_Minutes",
       {"playtime_minutes", "day_play_count", "timeline_id", "era_id"}, "iiii"},
      {"banner", [] { UserBehaviorTracker::SendBannerWatchedTracking(50); }, "Banner_50",
       {"banner_count", "timeline_id", "era_id"}, "iii"},
      {"rewarded", [] { UserBehaviorTracker::SendRewardedWatchedTracking(5); }, "Rewarded_5",
       {"rewarded_count", "timeline_id", "era_id"}, "iii"},
      {"inter", [] { UserBehaviorTracker::SendInterstitialWatchedTracking(10); }, "Interstitial_10",
       {"interstitial_count", "timeline_id", "era_id"}, "iii"},
      {"death", [] { UserBehaviorTracker::SendInGameDeathTracking("-a1b2", 2, 40); }, "ingame_death",
       {"play_id", "stage_id", "prelose_count", "progress"}, "siii"},
      {"revive", [] { UserBehaviorTracker::SendInGameReviveTracking("-a1b2", 1, 40); }, "ingame_revive",
       {"play_id", "stage_id", "revive_count", "progress"}, "siii"},
      {"use", [] { UserBehaviorTracker::SendComsumableItemUse("-a1b2", "Main", 7, "bomb", 50, "00:42", 2); },
       "consumable_item_use", {"play_id", "game_mode", "stage_id", "item_name", "progress", "ingame_time", "quantity"},
       "ssisisi"},
      {"earn item", [] { UserBehaviorTracker::SendConsumableItemEarn("-a1b2", "shop", "pack_1", "bomb", 3); },
       "consumable_item_earn", {"play_id", "source", "product_id", "item_name", "quantity"}, "ssssi"},
  };
  for (const auto& c : cases) {
    c.send();
    // Sending is deferred: right after the call, the analytics side must still be empty.
    EXPECT_TRUE(EventsNamed(c.event).empty()) << c.label << ": sent before the next frame";
    Settle(3);
    auto events = EventsNamed(c.event);
    // ASSERT rather than EXPECT, because the next lines read events[0].
    ASSERT_EQ(events.size(), 1u) << c.label;
    EXPECT_EQ(ParamNames(events[0]), c.names) << c.label;
    EXPECT_EQ(Kinds(events[0]), c.kinds) << c.label;
    ASSERT_EQ(AttributionCalls(c.event).size(), 1u) << c.label << ": attribution";
    analytics().ClearEvents();
  }
  // The JSON-lines file holds the same events with the same kinds.
  int games = 0;
  // ClearEvents empties the recorded list but not the log file, so the game_end line from the loop
  // above is still there to be read.
  for (const auto& line : JsonLines()) {
    if (line.value("name", "") != "game_end") continue;
    ++games;
    // The file has to keep 42.5 as a float and the pillar as an integer; the other lines are
    // skipped.
    EXPECT_TRUE(line["parameters"]["ingame_time"].is_number_float());
    EXPECT_TRUE(line["parameters"]["pillar"].is_number_integer());
    EXPECT_TRUE(line["parameters"]["mode_play"].is_string());
  }
  EXPECT_EQ(games, 1);
}

// Guards zero as a value: it must not be dropped as if it were empty, nor change its type. In
// analytics 0 stays an integer and 0.0 a real; in attribution they become the texts 0 and 0.00.
TEST_F(UserBehaviorTrackerTest, ZeroStaysAnIntegerAndAttributionGetsTextForms) {
  UserBehaviorTracker::SendLoginLoadStepTracking(3, "Load Scene Main", 0);
  UserBehaviorTracker::SendEndGameTracking("id", 0, "complete", 0.0, 0);
  Settle(3);
  auto step = OnlyEvent("login_loading_step");
  EXPECT_EQ(IntParam(step, "status_code"), 0);
  auto end = OnlyEvent("game_end");
  EXPECT_EQ(IntParam(end, "current_stage"), 0);
  EXPECT_DOUBLE_EQ(RealParam(end, "ingame_time"), 0.0);
  auto calls = AttributionCalls("game_end");
  ASSERT_EQ(calls.size(), 1u);
  std::map<std::string, std::string> params;
  // Callback parameters arrive as a list of name and value pairs. The map makes them easy to look
  // up, at the cost of hiding their order and any repeated name.
  for (const auto& kv : calls[0]["callbackParameters"]) params[kv[0]] = kv[1];
  EXPECT_EQ(params["ingame_time"], "0.00");
  EXPECT_EQ(params["progress"], "0");
  EXPECT_EQ(params["game_result"], "complete");
}

// One two-decimal form in the whole game: halves round away from zero, as on screen.
TEST_F(UserBehaviorTrackerTest, AttributionRealsUseTheGamesTwoDecimalForm) {
  // 2.675 and 1.005 have no exact binary form and lie slightly below the written number, so plain
  // formatting of the stored value would give 2.67 and 1.00. The expected 2.68 and 1.01 need
  // rounding by the decimal form. A value that rounds to zero loses its minus sign: -0.001 gives
  // 0.00.
  const std::pair<double, const char*> cases[] = {
      {0.125, "0.13"}, {2.675, "2.68"}, {-0.125, "-0.13"}, {1.005, "1.01"}, {2.0, "2.00"}, {-0.001, "0.00"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(TrackingParameter::Real("v", value).GetValue(), text) << value;
    EXPECT_EQ(TrackingParameter::Real("v", value).GetValue(), eng::TextFormat::Number(value, "F2")) << value;
  }
  // The same rule once more over the full sending path, not just in the parameter object.
  UserBehaviorTracker::SendEndGameTracking("id", 0, "complete", 2.675, 0);
  Settle(3);
  auto calls = AttributionCalls("game_end");
  ASSERT_EQ(calls.size(), 1u);
  std::map<std::string, std::string> params;
  for (const auto& kv : calls[0]["callbackParameters"]) params[kv[0]] = kv[1];
  EXPECT_EQ(params["ingame_time"], "2.68");
}

TEST_F(UserBehaviorTrackerTest, EmptyTextsAreLeftOutAndBareEventsGetTheirName) {
  // An empty scene name is left out, which would leave the event without parameters; event_name is
  // then added so that it is not bare.
  UserBehaviorTracker::SendSceneLoadTracking("");
  Settle(3);
  auto e = OnlyEvent("scene_load");
  EXPECT_EQ(ParamNames(e), std::vector<std::string>{"event_name"});
  EXPECT_EQ(TextParam(e, "event_name"), "scene_load");

  UserBehaviorTracker::SendLoginTracking();
  Settle(4);
  auto login = OnlyEvent("login");
  EXPECT_EQ(TextParam(login, "event_name"), "login");
  EXPECT_EQ(TextParam(login, "action"), "login");
  auto att = AttributionCalls("login");
  ASSERT_EQ(att.size(), 1u);
  // The login action goes to analytics alone; attribution receives just the event name.
  EXPECT_EQ(att[0]["callbackParameters"], json::parse(R"([["event_name","login"]])"));
}

TEST_F(UserBehaviorTrackerTest, GameStartStageValuesFollowTheTutorialAndTheChallenge) {
  auto& pd = *DataManager::PlayerData;
  // Campaign and challenge positions are given different numbers throughout, so a value taken from
  // the wrong record shows up at once.
  pd.LevelDisplay = 12;
  pd.LevelSaveData->TimeLineIdDisplay = 2;
  pd.LevelSaveData->EraId = 3;
  pd.LevelSaveData->EraLevelStage = 4;
  pd.LevelSaveData->EraLoopAmount = 1;
  pd.WaveDefenseData->LevelDisplay = 30;
  pd.WaveDefenseData->Stage = 6;
  pd.WaveDefenseData->Level = 7;
  pd.Currency->Cash = 1500;
  pd.Currency->Gem = 20;
  pd.CapacityData->Level = 3;
  pd.WheelData->CardCount = 2;
  pd.WheelData->CardLevel = 5;
  pd.IncomeLevel = 4;

  // The player record already says stage 12 and loop 1, yet both must be reported as 0 while
  // TutorialGamePlay has no entry in the tutorial list.
  UserBehaviorTracker::SendStartGameTracking("p0");  // the gameplay tutorial has not started
  Settle(3);
  auto before = OnlyEvent("game_start");
  EXPECT_EQ(IntParam(before, "current_stage"), 0);
  EXPECT_EQ(IntParam(before, "loop_era_number"), 0);
  analytics().ClearEvents();

  auto tut = std::make_shared<TutorialSaveData>();
  // One completed step is enough for the tutorial to count as started.
  tut->StepComplete = std::vector<std::int32_t>{1};
  pd.TutorialDataList->insert_or_assign("TutorialGamePlay", tut);
  struct Case {
    ChallengeMode mode;
    std::int32_t stage, timeline, era;
    const char* modeText;
  } cases[] = {{ChallengeMode::None, 12, 2, 3, "0"}, {ChallengeMode::TowerAttack, 30, 6, 7, "2"}};
  // In the challenge, stage, timeline and era come from LevelDisplay, Stage and Level of the wave
  // defence record: 30, 6 and 7. The campaign gives 12, 2 and 3. The mode is sent as the number of
  // the enum value, in text form.
  for (const auto& c : cases) {
    ChallengeGameplayManager::CurrentChallengeMode = c.mode;
    UserBehaviorTracker::SendStartGameTracking("p1");
    // Read before any frame has run: the stage is stored during the call itself, not together with
    // the queued event.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("current_stage", -1), c.stage);
    Settle(3);
    auto e = OnlyEvent("game_start");
    EXPECT_EQ(IntParam(e, "current_stage"), c.stage);
    EXPECT_EQ(IntParam(e, "timeline_id"), c.timeline);
    EXPECT_EQ(IntParam(e, "era_id"), c.era);
    EXPECT_EQ(IntParam(e, "current_stage_reset"), 4);  // always the campaign's
    EXPECT_EQ(IntParam(e, "loop_era_number"), 1);
    EXPECT_EQ(TextParam(e, "mode_play"), c.modeText);
    // The currency list ends with a comma before the bracket and the upgrade list does not. Both
    // are compared as whole strings, so the order of entries and the spacing count as well.
    EXPECT_EQ(TextParam(e, "currency_value"),
              "[Cash: 1500,Gem: 20,BPKey: 0,ChallengeToken: 0,Trophy: 0,SkipAds: 0,SkipInterAds: 0,PetEgg: 0,PetFeed: 0,]");
    // The four numbers come from the capacity level, the card count, the card level and the income
    // level, in that order.
    EXPECT_EQ(TextParam(e, "item_upgrades"), "[Capacity: 3,ExtraCard: 2,Booster_Card: 5,InCome: 4]");
    EXPECT_EQ(analytics().UserProperty("current_stage"), std::to_string(c.stage));
    analytics().ClearEvents();
  }
}

TEST_F(UserBehaviorTrackerTest, EarnedCurrencyUsesTheGivenPositionAndTheCurrentOneWhenNegative) {
  DataManager::PlayerData->LevelSaveData->EraLevelStage = 8;
  DataManager::PlayerData->LevelSaveData->EraLoopAmount = 2;
  // Timeline 0 and era 5 are passed in, then -1 twice for the reset and loop numbers. The era is
  // reported as 0 because there is no timeline, and the two negative values are replaced by the
  // player's current 8 and 2. The empty placement detail is left out.
  UserBehaviorTracker::SendEarnVirtualCurrency("Cash", 10, "claim", "", 0, 10, 0, 5, -1, -1);
  Settle(3);
  auto e = OnlyEvent("earn_virtual_currency");
  EXPECT_EQ(IntParam(e, "era_id"), 0);  // no timeline, no era
  EXPECT_EQ(IntParam(e, "current_stage_reset"), 8);
  EXPECT_EQ(IntParam(e, "loop_era_number"), 2);
  EXPECT_EQ(e.Find("placement_details"), nullptr);
}

// JSON nested three deep: Payload is text holding an object, whose json member is again text
// holding the order. Each level adds a layer of escaping, and a reader has to parse three times to
// reach orderId, productId and purchaseToken.
const char* kReceipt =
    R"({"Store":"GooglePlay","TransactionID":"tx-1","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"GPA.1234\\\",\\\"productId\\\":\\\"gem_pack_1\\\",\\\"purchaseToken\\\":\\\"tok-9\\\"}\",\"signature\":\"sig\"}"})";

TEST_F(UserBehaviorTrackerTest, ASuccessfulPurchaseGoesToAnalyticsAndItsNetRevenueToAttribution) {
  // The stored rate decides the net revenue: a value of 3.0 times 0.5 gives the 1.5 checked below.
  // The price of 4.99 does not enter into it.
  eng::PlayerPrefs::SetFloat("net_iap", 0.5f);
  // Two recorded transactions make the quantity that attribution receives 2.00, in the two-decimal
  // form of reals.
  DataManager::PlayerData->TransactionDataList->push_back(std::make_shared<TransactionData>());
  DataManager::PlayerData->TransactionDataList->push_back(std::make_shared<TransactionData>());
  IAPTrackingData d;
  d.RegionPrice = "EUR";
  d.Price = 4.99;
  d.Value = 3.0;
  // Differs from the product in the receipt, so the check for gem_pack_1 below proves that a
  // readable receipt takes precedence over the given id.
  d.ProductId = "given_id";
  d.TransactionId = "tx-1";
  d.Receipt = kReceipt;
  d.Status = 1;
  UserBehaviorTracker::SendIAPSuccessTracking(d);
  Settle(3);
  auto e = OnlyEvent("iap_purchase");
  // No failure_reason is in the list: the reason is empty here, and empty texts are not sent.
  EXPECT_EQ(ParamNames(e), (std::vector<std::string>{"value", "price", "product_id", "order_id", "currency",
                                                     "time_local", "time_UTC", "timezone", "status"}));
  EXPECT_EQ(TextParam(e, "order_id"), "GPA.1234");
  EXPECT_EQ(TextParam(e, "time_UTC"), "2026-01-05 10:00:00");
  EXPECT_EQ(IntParam(e, "status"), 1);
  const auto purchases = attribution().StorePurchases();
  ASSERT_EQ(purchases.size(), 1u);
  const auto& p = purchases[0];
  EXPECT_EQ(p.token, "st0re1");
  EXPECT_DOUBLE_EQ(*p.revenue, 1.5);
  EXPECT_EQ(p.currency, "EUR");
  EXPECT_EQ(p.transactionId, "tx-1");
  EXPECT_EQ(p.productId, "gem_pack_1");
  EXPECT_EQ(p.purchaseToken, "tok-9");
  ASSERT_EQ(p.callbackParameters.size(), 1u);
  EXPECT_EQ(p.callbackParameters[0], std::make_pair(std::string("quantity"), std::string("2.00")));
}

TEST_F(UserBehaviorTrackerTest, AFailedPurchaseReportsStatusZeroAndNoRevenue) {
  PurchaseManager* pm = eng::GameObject::Create("Purchase")->AddComponent<PurchaseManager>();
  // Switching to the web shop changes which token is used for purchases, so a payment made there
  // is not counted under the store token.
  pm->SetPaymentProvider(true);
  EXPECT_EQ(UserBehaviorTracker::GetAttributionIAPToken(), "w3bsh0");
  IAPTrackingData d;
  d.ProductId = "gem_pack_1";
  // An unreadable receipt must not stop the analytics event; it just goes out without an order_id.
  // The status of 0 is what keeps the purchase away from attribution.
  d.Receipt = "not a receipt";
  d.FailReason = "PaymentDeclined";
  d.Status = 0;
  UserBehaviorTracker::SendIAPSuccessTracking(d);
  Settle(3);
  auto e = OnlyEvent("iap_purchase");
  EXPECT_EQ(IntParam(e, "status"), 0);
  EXPECT_EQ(TextParam(e, "failure_reason"), "PaymentDeclined");
  EXPECT_EQ(e.Find("order_id"), nullptr);
  EXPECT_EQ(attribution().CountOf("VerifyAndTrackPlayStorePurchase"), 0);
}

TEST_F(UserBehaviorTrackerTest, AnUnreadableReceiptSendsTheGivenIdAndTheWholeText) {
  IAPTrackingData d;
  d.ProductId = "given_id";
  // The outer object parses but its payload does not. Half-read data is not used: the product id
  // falls back to the given one and the complete receipt text is sent as the purchase token.
  d.Receipt = R"({"Payload":"{broken"})";
  d.Status = 1;
  UserBehaviorTracker::SendIAPAttributionTracking(d);
  Settle(2);
  const auto purchases = attribution().StorePurchases();
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0].productId, "given_id");
  EXPECT_EQ(purchases[0].purchaseToken, d.Receipt);
}

TEST_F(UserBehaviorTrackerTest, ImpressionMilestonesAreSentOncePerStep) {
  // A step is reached every 5 impressions, so 12 impressions cover two steps and both are sent
  // now, numbered 1 and 2 with the same ads_count. The stored counter remembers the last step
  // sent.
  UserBehaviorTracker::SendRQVAdsImpressionAttributionTracking(12);
  Settle(2);
  auto sent = AttributionCalls("imp5aa");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["callbackParameters"], json::parse(R"([["ads_count","12"],["tracking_number","1"]])"));
  EXPECT_EQ(sent[1]["callbackParameters"], json::parse(R"([["ads_count","12"],["tracking_number","2"]])"));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("RQV_ADS_IMPRESSION_COUNT", 0), 2);
  // An impression that reaches no new step writes no setting; the next step is written at once.
  const auto saves = eng::PlayerPrefs::Store().saveCount();
  // 14 impressions still make two steps, which the counter already holds, so there is nothing to
  // send or to save.
  UserBehaviorTracker::SendRQVAdsImpressionAttributionTracking(14);
  EXPECT_EQ(eng::PlayerPrefs::Store().saveCount(), saves);
  Settle(2);
  EXPECT_EQ(AttributionCalls("imp5aa").size(), 2u);
  UserBehaviorTracker::SendRQVAdsImpressionAttributionTracking(15);
  // Checked before any frame runs: the counter is saved during the call, with a single save, and
  // so already stands at 3 while the event is still queued.
  EXPECT_EQ(eng::PlayerPrefs::Store().saveCount(), saves + 1);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("RQV_ADS_IMPRESSION_COUNT", 0), 3);
  Settle(2);
  EXPECT_EQ(AttributionCalls("imp5aa").size(), 3u);
  // Attribution only.
  EXPECT_TRUE(EventsNamed("imp5aa").empty());

  // 1799 seconds is one short of 30 minutes, so nothing goes out although 20 impressions would be
  // enough for two steps.
  UserBehaviorTracker::SendRQVAdsImpression10AndPlayed30MinutesTracking(20, 1799);
  Settle(2);
  EXPECT_TRUE(AttributionCalls("i10p3d").empty());
  UserBehaviorTracker::SendRQVAdsImpression10AndPlayed30MinutesTracking(20, 2700);
  Settle(2);
  auto played = AttributionCalls("i10p3d");
  // The refused call above did not use up any step. Once the playtime is sufficient, both steps of
  // 10 are sent together, with 2700 seconds given as 45.00 minutes.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[1]["callbackParameters"],
            json::parse(R"([["ads_count","20"],["playtime_minutes","45.00"],["tracking_number","2"]])"));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("RQV_ADS_IMPRESSION_10_AND_30MIN_COUNT", 0), 2);
}

TEST_F(UserBehaviorTrackerTest, WithoutAnAttributionManagerOnlyAnalyticsHearsOfIt) {
  // The object is removed at once, not at the end of the frame, so no manager is left when the
  // event is sent. SetUp has cleared the earlier calls, which makes the count of 0 below
  // meaningful.
  eng::Object::DestroyImmediate(attributionManager->gameObject());
  UserBehaviorTracker::SendSceneLoadTracking("MainScene");
  Settle(3);
  EXPECT_EQ(EventsNamed("scene_load").size(), 1u);
  EXPECT_EQ(attribution().CountOf("TrackEvent"), 0);
}

}  // namespace
