// The end-of-level layer and its victory panel from the shipped template, on the layer stack,
// with the real ad manager over the scripted ad-mediation stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/render/ParticleSystem.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "engine/sdk/LocalRemoteConfigService.h"
#include "services/AnalyticsManager.h"
#include "services/UserBehaviorTracker.h"
#include "ui/screens/endgame/EndOfLevelFixture.h"

namespace endgame_test {
namespace {

// The panel settles itself from saved state when it opens, so the tests fill the record, the
// wallet, the cap and the collected rewards first, and call OpenEnd last.
class VictoryPanelTest : public EndOfLevelFixture {
 protected:
  // Reachability is a static switch on Application, and one of the way-out cases turns it off. It
  // goes back on before the base class tears down, so the next test starts online.
  void TearDown() override {
    eng::Application::SetInternetReachable(true);
    EndOfLevelFixture::TearDown();
  }
  // Empties the list of completed steps of the game-play tutorial, which is what
  // CheckTutorialStarted takes as "not started". The entry itself must already exist. The ASSERT
  // returns from this helper only, so the calling test carries on after recording the failure.
  void TutorialNotStarted() {
    auto* entry = record().TutorialDataList->TryGet(UserBehaviorTracker::TutorialGamePlayKey);
    ASSERT_TRUE(entry && *entry);
    (*entry)->StepComplete = std::vector<std::int32_t>{};
  }
  void Cap(int cap) { eng::PlayerPrefs::SetInt(RemoteConfigDatas::MaxDailyRewardedAdsVictoryKey, cap); }
  // The count holds only together with its date: the panel uses it when the date is today's and
  // starts again from 0 otherwise. Leaving the date empty means today.
  void AdsToday(int count, std::string date = {}) {
    record().VictoryDailyAdsCount = count;
    record().VictoryDailyAdsDateString = date.empty() ? Today() : date;
  }
};

// Opening the layer moves the saved position on, so the loop writes the whole starting state again
// for each case: level 6, timeline 1, era 2, 40 cash, no gems. From there a loss gives level 7 in
// the same era with the cash kept, and a win gives level 7, era 3 and the 5 start gems. Without a
// started tutorial either result puts the campaign back to level 1, era 1, and only the win adds
// the gems.
TEST_F(VictoryPanelTest, InitDataSettlesTheRunInsideAndOutsideTheTutorial) {
  struct Case {
    const char* name;
    bool tutorialStarted, win;
    // Expected values after the layer has opened. A cash of -1 means the balance is not checked.
    int levelDisplay, timeline, era, cash, gems;
    bool tutorialEvent;
  };
  const Case cases[] = {
      {"a loss", true, false, 7, 1, 2, 40, 0, false},
      {"a win adds the era's start gems", true, true, 7, 1, 3, -1, 5, false},
      {"the first run's loss starts the campaign over", false, false, 1, 1, 1, 0, 0, true},
      {"the first run's win starts over and adds the gems", false, true, 1, 1, 1, 0, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& p = record();
    p.LevelDisplay = 6;
    p.LevelSaveData->TimeLineId = p.LevelSaveData->TimeLineIdDisplay = 1;
    p.LevelSaveData->EraId = 2;
    p.LevelSaveData->ContentId = 2;
    p.LevelSaveData->Milestone = 3;
    wallet().Cash = 40;
    wallet().Gem = 0;
    p.GemStartEra = 5;
    p.NewHeroBoostRemainingGames = 2;
    GameplayManager::Instance()->HasSpawnCardFromX2Button = true;
    if (!c.tutorialStarted) TutorialNotStarted();
    int events = 0;
    // The handler has no owner and captures a local of this loop pass, so it has to be removed by
    // its id before the pass ends. Otherwise the next case would call into a counter that no
    // longer exists.
    auto id = GameEventBus::OnCompleteGamePlayTutorial.Add(kUnowned, [&events] { ++events; });

    manager->CloseAllLayerGroups();
    Frames(2);
    OpenEnd(c.win);
    GameEventBus::OnCompleteGamePlayTutorial.Remove(id);

    EXPECT_EQ(p.LevelDisplay, c.levelDisplay);
    EXPECT_EQ(p.LevelSaveData->TimeLineId, c.timeline);
    EXPECT_EQ(p.LevelSaveData->EraId, c.era);
    if (c.cash >= 0) { EXPECT_EQ(wallet().Cash, c.cash); }  // a won era starts on its own cash
    EXPECT_EQ(wallet().Gem, c.gems);
    EXPECT_EQ(events, c.tutorialEvent ? 1 : 0);
    // This holds in the first-run cases too: opening the layer marks the tutorial as started. That
    // is why those cases must clear the steps again just before they open it.
    EXPECT_TRUE(DataManager::CheckTutorialStarted(UserBehaviorTracker::TutorialGamePlayKey));
    if (!c.tutorialStarted) {
      EXPECT_EQ(p.LevelSaveData->ContentId, 0);
      EXPECT_EQ(p.LevelSaveData->Milestone, 0.f);
    }
    EXPECT_FALSE(GameplayManager::Instance()->HasSpawnCardFromX2Button);
    // A finished run uses up one boosted game, won or lost, so 2 becomes 1.
    EXPECT_EQ(p.NewHeroBoostRemainingGames, 1);
    // The panel shows the position the run ended at.
    EXPECT_EQ(VictoryPanel::LevelDisplay, 6);
    // The record may by now stand at era 3 or back at era 1, so these statics have to be taken
    // before the position moves.
    EXPECT_EQ(VictoryPanel::EraId, 2);
  }
}

// With no free claim used, the claim is free. After that it costs an ad while the day's count is
// under the cap, and gems once the cap is reached. The text shows what is left over the cap: with
// 5 watched of 6 it reads "1/6". A cap of 0 means no limit, so 40 watched ads still leave the ad
// button, and the text is hidden.
TEST_F(VictoryPanelTest, ButtonsFollowTheFreeClaimsAndTheDaysAds) {
  struct Case {
    const char* name;
    int freeClaims, adsWatched;
    bool savedToday;
    int cap;
    const char* buttons;
    const char* adsText;  // null: hidden
  };
  const Case cases[] = {
      {"first claim is free", 0, 0, true, 6, "Free Continue", "6/6"},
      {"then by ad", 1, 5, true, 6, "Claim Continue", "1/6"},
      {"cap used up: for gems", 1, 6, true, 6, "Purchase Continue", "0/6"},
      {"a saved day other than today starts at 0", 1, 6, false, 6, "Claim Continue", "6/6"},
      {"no cap below 1", 1, 40, true, 0, "Claim Continue", nullptr},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cap(c.cap);
    record().ClaimWinFree = c.freeClaims;
    AdsToday(c.adsWatched, c.savedToday ? "" : "2001-01-01");
    Collected({Reward(RewardType::Cash, 35)});
    manager->CloseAllLayerGroups();
    Frames(2);
    OpenEnd(false);
    // The two waits stand on either side of the one-second delay: at 0.5 s Continue is still
    // hidden, at 1.1 s it is up and the button list can be read.
    Seconds(0.5);
    // Hidden in the template; once shown it stays until a way out hides it.
    if (first) { EXPECT_FALSE(ShownAt("Buttons/Continue")) << "continue shows one second after the set-up"; }
    first = false;
    Seconds(0.6);
    EXPECT_EQ(Buttons(), std::string(c.buttons));
    EXPECT_TRUE(ShownAt("Bonus"));
    eng::Text* adsText = Panel()->adsCountText.Get();
    EXPECT_EQ(adsText->gameObject()->activeSelf(), c.adsText != nullptr);
    if (c.adsText) { EXPECT_EQ(adsText->text(), c.adsText); }
    if (std::string(c.buttons).find("Purchase") != std::string::npos) { EXPECT_EQ(Panel()->priceTxt->text(), "100"); }
    // Opening on an old date also writes today's date back, so ads watched from now on count
    // towards today.
    if (!c.savedToday) { EXPECT_EQ(*record().VictoryDailyAdsDateString, Today()); }
  }
}

TEST_F(VictoryPanelTest, AWinShowsTheErasStartEnergyAndNoMultiplier) {
  auto era = ConfigHolder::Instance()->GetCurrentEraConfig();
  ASSERT_TRUE(era);
  const int saved = era->EnergyStartBonus;
  for (int bonus : {3, 0}) {
    SCOPED_TRACE(bonus);
    // The bonus is edited on the live config that the panel reads, and the saved value goes back
    // after the loop.
    era->EnergyStartBonus = bonus;
    Collected({Reward(RewardType::Cash, 35)});
    // The win in the first pass moves the era on. Without this line the second pass would open on
    // another era than the one whose bonus was just edited.
    record().LevelSaveData->EraId = 2;
    manager->CloseAllLayerGroups();
    Frames(2);
    // The panel reads the era before the layer moves the position on.
    OpenEnd(true);
    Seconds(1.1);
    EXPECT_EQ(Buttons(), "Continue");
    EXPECT_FALSE(ShownAt("Bonus"));
    EXPECT_EQ(ShownAt("RewardHeading"), bonus > 0);
    // The 35 cash collected is not listed on a win. The single entry is the era's energy, and with
    // a bonus of 0 the list is empty and its heading hidden.
    ASSERT_EQ(Panel()->ShownEntries().size(), bonus > 0 ? 1u : 0u);
    if (bonus > 0) {
      EXPECT_EQ(Panel()->ShownEntries()[0]->ThisItemType, RewardType::Energy);
      EXPECT_EQ(EntryTexts(), std::vector<std::string>{"3"});
    }
  }
  era->EnergyStartBonus = saved;
}

// The quantity was already paid during the run, so the credit is the displayed total less that
// quantity. For 1.5 x 5 the product 7.5 is displayed as 8, and 8 - 5 leaves 3 to credit. Taking
// the credit from the rounded total keeps the two numbers in step.
TEST_F(VictoryPanelTest, TheMultiplierCreditsOnlyTheExtraAndDisplaysTheWhole) {
  struct Case {
    float bonus;
    int quantity, display, credit;
  };
  for (const Case& c : {Case{2.f, 35, 70, 35}, Case{1.5f, 5, 8, 3}, Case{3.f, 1, 3, 2}, Case{1.5f, 0, 0, 0}}) {
    EXPECT_EQ(VictoryPanel::DisplayOf(c.bonus, c.quantity), c.display) << c.bonus << " x " << c.quantity;
    EXPECT_EQ(VictoryPanel::ExtraOf(c.bonus, c.quantity), c.credit) << c.bonus << " x " << c.quantity;
  }
}

TEST_F(VictoryPanelTest, FreeClaimDoublesWhatIsShownCreditsTheExtraAndLoadsTheNextLevel) {
  wallet().Cash = 35;  // credited during the run
  Collected({Reward(RewardType::Cash, 35), Reward(RewardType::Gem, 5)});
  OpenEnd(false);
  Seconds(1.1);
  // Parking fixes the multiplier at 2. Left sweeping, the amounts and the label would depend on
  // the moment they are read.
  Park(2.f);
  EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"70", "10"}));
  EXPECT_EQ(TextAt("Buttons/Free/Label"), "x2");
  int claims = 0;
  Panel()->OnClaimReward.Add(kUnowned, [&claims] { ++claims; });
  std::vector<std::string> changes;
  auto cash = GameEventBus::OnCashChange.Add(kUnowned, [&] { changes.push_back("cash"); });

  Tap("Buttons/Free");
  EXPECT_EQ(claims, 1);
  EXPECT_TRUE(Held(VictoryPanel::kFreeClaimKey));
  // The buttons go at once and the blocker is held, so a second tap cannot claim again while the
  // rewards fly.
  EXPECT_EQ(Buttons(), "-");
  // 35 from the run plus 35 extra. The gems read 5 although 10 are displayed, because this set-up
  // never put the run's own 5 gems into the wallet and the claim adds just the extra.
  EXPECT_EQ(wallet().Cash, 70);
  EXPECT_EQ(wallet().Gem, 5);
  EXPECT_EQ(record().ClaimWinFree, 1);
  // The wallet is already credited here, while the counters are told later. The number of changes
  // is taken after the tap, so an event raised by the tap itself does not count as the delayed
  // one.
  const std::size_t beforeFly = changes.size();
  Seconds(0.7);
  EXPECT_EQ(changes.size(), beforeFly) << "the counters change after 0.8 s";
  Seconds(0.2);
  EXPECT_GT(changes.size(), beforeFly);
  Seconds(1.2);
  // 2.1 s after the tap the blocker is released, and within one more second the main menu is back.
  EXPECT_FALSE(Held(VictoryPanel::kFreeClaimKey));
  Seconds(1);
  EXPECT_TRUE(BackInMainMenu());
  GameEventBus::OnCashChange.Remove(cash);
}

// The free claim reports, per currency whose balance moved since the run began, what was
// earned ("earn_virtual_currency" with the free claim's source).
TEST_F(VictoryPanelTest, TheFreeClaimSendsAnEarnEventPerCurrencyThatMoved) {
  auto& analytics = world_->Service<eng::sdk::LocalAnalyticsService>();
  eng::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>()->InitAnalyticsApp();
  // Initialisation passes between frames and worker threads, so each round runs one frame and then
  // waits for the workers of both services. The ASSERT below the loop shows that twelve rounds
  // were enough.
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    analytics.JoinWorkers();
    world_->Service<eng::sdk::LocalRemoteConfigService>().JoinWorkers();
  }
  ASSERT_TRUE(AnalyticsManager::IsInitialized);
  // The event compares with the balance at the start of the run, not at the tap. Cash goes from 10
  // to 45 during the run and to 80 with the extra 35, so the earned value is 80 - 10 = 70.
  GameplayManager::StartCash = 10;
  wallet().Cash = 45;  // 35 credited during the run
  Collected({Reward(RewardType::Cash, 35), Reward(RewardType::Gem, 5)});
  OpenEnd(false);
  Seconds(1.1);
  Park(2.f);
  Tap("Buttons/Free");
  Seconds(4);
  analytics.JoinWorkers();
  // A missing or wrongly typed parameter gives a marker that matches no expected value, so the
  // check fails with a readable message where std::get would throw.
  auto text = [](const eng::sdk::AnalyticsEvent& e, const char* name) {
    const auto* p = e.Find(name);
    return p && p->isText() ? std::get<std::string>(p->value) : std::string("<missing>");
  };
  auto number = [](const eng::sdk::AnalyticsEvent& e, const char* name) {
    const auto* p = e.Find(name);
    return p && p->isInt() ? std::get<long long>(p->value) : -1;
  };
  const auto earned = analytics.EventsNamed("earn_virtual_currency");
  struct Row {
    const char* currency;
    long long value, before, after;
  };
  const Row rows[] = {{"Cash", 70, 10, 80}, {"Gem", 5, 0, 5}};
  ASSERT_EQ(earned.size(), std::size(rows));
  for (std::size_t i = 0; i < earned.size(); ++i) {
    SCOPED_TRACE(rows[i].currency);
    EXPECT_EQ(text(earned[i], "virtual_currency_name"), rows[i].currency);
    EXPECT_EQ(number(earned[i], "value"), rows[i].value);
    EXPECT_EQ(text(earned[i], "placement"), "reward_free_endgame");
    EXPECT_EQ(number(earned[i], "balance_before"), rows[i].before);
    EXPECT_EQ(number(earned[i], "balance_after"), rows[i].after);
  }
}

// A claim that runs to its end gives the blocker back about two seconds after the tap. Here the
// layer is destroyed right after the tap, so the release has to come from the teardown. The
// blocker can still be queried once the panel is gone, and a key left behind would keep it held.
TEST_F(VictoryPanelTest, ClosingTheLayerMidClaimStillReleasesTheBlocker) {
  Collected({Reward(RewardType::Cash, 10)});
  OpenEnd(false);
  Seconds(1.1);
  Tap("Buttons/Free");
  ASSERT_TRUE(Held(VictoryPanel::kFreeClaimKey));
  eng::Object::Destroy(Layer(L::EndGameLayer)->gameObject());
  Frames(2);
  EXPECT_FALSE(Held(VictoryPanel::kFreeClaimKey));
}

TEST_F(VictoryPanelTest, TheTemplatesEffectsPlayWhenThePanelOpensAndTheFireworksStopWithTheNextLevel) {
  Collected({Reward(RewardType::Cash, 10)});
  OpenEnd(false);
  // Refs are kept because loading the next level may destroy the panel. The last check accepts
  // either outcome: the effect is gone, or it is still there and no longer emitting.
  eng::Ref<eng::ParticleSystem> win = Panel()->vfxWinGame;
  eng::Ref<eng::ParticleSystem> fireworks = Panel()->vfxFirework;
  ASSERT_TRUE(win && fireworks);
  // Guards against both fields resolving to the same node, which would let one effect satisfy both
  // sets of checks.
  EXPECT_NE(win.Get(), fireworks.Get());
  Frames(30);
  EXPECT_GT(win->particleCount(), 0);
  EXPECT_GT(fireworks->particleCount(), 0);
  EXPECT_TRUE(fireworks->isEmitting());
  Seconds(3);
  EXPECT_EQ(win->particleCount(), 0) << "the win burst plays once";
  EXPECT_TRUE(fireworks->isEmitting()) << "the fireworks go on while the panel waits";
  Tap("Buttons/Continue");
  Seconds(4);
  ASSERT_TRUE(BackInMainMenu());
  EXPECT_TRUE(!fireworks || !fireworks->isEmitting());
}

// A bad reference has to fail the whole load, not leave the field null until the panel first plays
// the effect. The test edits a copy of the shipped template, so the rest of the layer is valid and
// the one wrong path is the only cause of the error.
TEST_F(VictoryPanelTest, AnEffectNamedWrongInTheTemplateFailsTheLoadNamingTheFileAndField) {
  const std::filesystem::path shipped = eng::Application::assetsPath() / "ui/layers/EndGameLayer.json";
  std::ifstream in(shipped);
  ASSERT_TRUE(in) << shipped;
  eng::OrderedJson layer = eng::OrderedJson::parse(in);
  bool renamed = false;
  for (auto& child : layer["children"])
    for (auto& c : child["components"])
      if (c["type"] == "VictoryPanel") {
        c["vfxFirework"] = "Effects/Fireworks";
        renamed = true;
      }
  // The search covers the direct children of the root. If the panel moves elsewhere in the
  // template, this stops the test before it loads an unchanged copy.
  ASSERT_TRUE(renamed);
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "EndGameLayerWrongEffect.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Load opens the file.
  std::ofstream(file) << layer.dump(1);
  std::string error;
  EXPECT_EQ(eng::Template::Load(file.string(), &error), nullptr);
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find("VictoryPanel.vfxFirework: no node 'Fireworks'"), std::string::npos) << error;
  std::filesystem::remove(file);
}

// ---------------------------------------------------------------- the paid ways out

struct WayOut {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // The ad stand-in: "watched", "hiddenEarly" (closed before the reward) or "noFill".
  const char* script;
  int freeClaims, adsWatched, gems;
  bool online;
  const char* tap;
  // After.
  int cash, gemsAfter, adsAfter;
  bool leaves;           // the next level loads
  LayerType popup;       // None: no popup
  const char* buttons;   // the buttons left when the panel stays
};

// Adds the parameter to the panel fixture. The TEST_F cases above belong to the base fixture and
// are not run again for this one.
class VictoryWayOutTest : public VictoryPanelTest, public testing::WithParamInterface<WayOut> {};

// The ad's answer is scripted before StartAds, so it is in place for the first load. "noFill"
// makes the loading fail, while the other scripts decide how a loaded ad ends.
TEST_P(VictoryWayOutTest, EndsAsScripted) {
  const WayOut& w = GetParam();
  Cap(6);
  if (std::string(w.script) == "noFill")
    sdk().SetAnswer("Load", StandIn::Answer::Fail(204));
  else
    ScriptShow(w.script);
  StartAds();
  record().ClaimWinFree = w.freeClaims;
  AdsToday(w.adsWatched);
  wallet().Cash = 35;
  wallet().Gem = w.gems;
  Collected({Reward(RewardType::Cash, 35)});
  OpenEnd(false);
  Seconds(1.1);
  Park(2.f);
  // The connection drops only now, with the ads started and the panel open, so it is the tap that
  // meets the missing connection.
  eng::Application::SetInternetReachable(w.online);
  Tap(w.tap);
  Seconds(4);
  EXPECT_EQ(wallet().Cash, w.cash);
  EXPECT_EQ(wallet().Gem, w.gemsAfter);
  EXPECT_EQ(record().VictoryDailyAdsCount, w.adsAfter);
  EXPECT_EQ(BackInMainMenu(), w.leaves);
  if (w.popup != L::None) { EXPECT_TRUE(Visible(w.popup)); }
  // When the claim fails the panel must be usable again: the same button is offered as before the
  // tap, and the multiplier stays where it was parked and does not sweep on for a better one.
  if (!w.leaves) {
    EXPECT_EQ(Buttons(), std::string(w.buttons));
    EXPECT_FALSE(Panel()->bonusSlidePanel->IsSweeping());
  }
  // Both keys must be free whichever way the tap ended, including the ways that stop at a popup.
  EXPECT_FALSE(Held(VictoryPanel::kFreeClaimKey));
  EXPECT_FALSE(Held(VictoryPanel::kContinueKey));
}

// A paid claim adds 35 to the 35 already held. Paying with gems takes 100, so 150 leaves 50, and
// it raises the day's count from 6 to 7 although no ad was shown. With 99 gems, one short, the
// balances and the count stay as they were. A failed ad does not raise the count either.
INSTANTIATE_TEST_SUITE_P(
    Ways, VictoryWayOutTest,
    testing::Values(
        WayOut{"ad_watched", "watched", 1, 2, 0, true, "Buttons/Claim", 70, 0, 3, true, L::None, ""},
        WayOut{"ad_closed_without_reward", "hiddenEarly", 1, 2, 0, true, "Buttons/Claim", 35, 0, 2, false, L::None,
               "Claim Continue"},
        WayOut{"no_ad_loaded", "noFill", 1, 2, 0, true, "Buttons/Claim", 35, 0, 2, false, L::PopupFeedbackLayer,
               "Claim Continue"},
        WayOut{"no_connection", "watched", 1, 2, 0, false, "Buttons/Claim", 35, 0, 2, false, L::PopupFeedbackLayer,
               "Claim Continue"},
        WayOut{"cap_reached_gems_paid", "watched", 1, 6, 150, true, "Buttons/Purchase", 70, 50, 7, true, L::None, ""},
        WayOut{"too_few_gems", "watched", 1, 6, 99, true, "Buttons/Purchase", 35, 99, 6, false, L::PopupRefillGemLayer,
               "Purchase Continue"}),
    [](const testing::TestParamInfo<WayOut>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace endgame_test
