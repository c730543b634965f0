#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PassFixture.h"
#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "services/AnalyticsManager.h"
#include "ui/screens/menu/BottomBarTabType.h"
#include "ui/screens/passes/UIPopupNewBPSeason.h"

namespace {

using passes_test::Milestone;
using passes_test::Reward;
using passes_test::Season;

class BattlePassScreenTest : public passes_test::PassFixture {};

// The season rule at each state a record can be in, all on a clock at 2026-06-10 15:00 UTC.
TEST_F(BattlePassScreenTest, SeasonsStartRunEndAndRollOver) {
  struct Case {
    const char* name;
    // -1: no pass record; otherwise the current session, its level and its end text.
    int session;
    int level;
    std::optional<std::string> end;
    bool claimedAll;
    bool locked;
    // What the screen shows afterwards.
    int currentSession;
    bool active;
    bool comingSoon;
    const char* newEnd;  // the end text afterwards
    bool newSeasonPopup;
    int cashGained;
  };
  const std::vector<Case> cases = {
      {"none started", -1, 0, std::nullopt, true, false, 1, true, false, "2026-06-17", false, 0},
      {"running", 1, 2, "2026-06-17", false, false, 1, true, false, "2026-06-17", false, 0},
      {"ends today at midnight: still running at 00:00", 1, 0, "2026-06-11", true, false, 1, true, false, "2026-06-11", false, 0},
      {"ended and collected", 1, 2, "2026-06-09", true, false, 2, true, false, "2026-06-17", true, 0},
      {"ended with unclaimed rewards", 1, 2, "2026-06-09", false, false, 2, true, false, "2026-06-17", true, 300},
      {"a date-only end read as 00:00 of that day", 2, 0, "2026-06-10", true, false, 3, true, false, "2026-06-17", true, 0},
      {"past the last session", 3, 1, "2026-06-01", true, false, 3, false, true, "2026-06-01", false, 0},
      {"end text empty", 2, 1, "", false, false, 2, true, false, "", false, 0},
      {"end text unreadable", 2, 1, "soon", false, false, 2, true, false, "soon", false, 0},
      {"feature locked", -1, 0, std::nullopt, true, true, -1, false, true, nullptr, false, 0},
  };
  GameStateManager::Instance()->SetGameState(GameState::None);  // grants without the reward popup
  UIBattlePassLayer* layer = Open();
  ASSERT_TRUE(layer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record().BattlePassData.reset();
    if (c.session > 0) {
      BattlePassSaveData& p = Running(c.session, c.level, 0);
      p.EndEventTimeString = *c.end;
      if (c.claimedAll)
        for (int l = 1; l <= c.level; ++l) p.BasicRewardList->push_back(l);
    }
    level().TimeLineIdDisplay = c.locked ? 1 : 2;
    level().EraId = 1;
    if (manager->GetLastGroupShowingLayerTypes().count(LayerType::PopupNewBPSeason))
      manager->CloseLastLayerGroup();
    Step(4);
    layer->IsSeasonActive = false;
    const int cashBefore = wallet().Cash;
    if (std::string(c.name) == "ends today at midnight: still running at 00:00") At("2026-06-11 00:00:00");
    layer->InitData();
    Step(6);
    At("2026-06-10 15:00:00");
    EXPECT_EQ(DataManager::GetCurrentBattlePassSession(), c.currentSession);
    EXPECT_EQ(layer->IsSeasonActive, c.active);
    EXPECT_EQ(Shown(layer->sessionComingSoon.Get()), c.comingSoon);
    if (c.newEnd) {
      EXPECT_EQ(pass().EndEventTimeString.value_or("-"), c.newEnd);
    }
    EXPECT_EQ(manager->GetLastGroupShowingLayerTypes().count(LayerType::PopupNewBPSeason) != 0, c.newSeasonPopup);
    EXPECT_EQ(wallet().Cash - cashBefore, c.cashGained);
    if (c.comingSoon) {
      EXPECT_NE(layer->comingSoonText->text().find(AnalyticsManager::GetRemoteNextBattlePassSeasonUpdateDateString()),
                std::string::npos);
    }
  }
}

// A season started at 15:00 for 7 days ends at 00:00 UTC of its seventh day after, as its end
// is stored as a day: the header counts down to that moment and the premium pass ends with it.
TEST_F(BattlePassScreenTest, ASeasonStartedInTheAfternoonEndsAtMidnightOfItsLastDay) {
  UIBattlePassLayer* layer = Open();
  ASSERT_TRUE(layer);
  EXPECT_EQ(pass().StartEventTimeString.value_or(""), "2026-06-10");
  EXPECT_EQ(pass().EndEventTimeString.value_or(""), "2026-06-17");
  Step(70);
  EXPECT_EQ(layer->bpHeader->countdownTxt->text(), "6d:09h:00m");
  pass().IsPremium = true;
  At("2026-06-17 00:00:00");
  EXPECT_TRUE(DataManager::HasBattlePassPremium());
  At("2026-06-17 00:00:01");
  EXPECT_FALSE(DataManager::HasBattlePassPremium());
  // The ended season owes level 1's cash: it is granted first and the rollover waits for the
  // reward popup's close.
  GameStateManager::Instance()->SetGameState(GameState::MainMenu);
  pass().Level = 1;
  const int cash = wallet().Cash;
  layer->InitData();
  Step(6);
  EXPECT_EQ(DataManager::GetCurrentBattlePassSession(), 1);
  EXPECT_EQ(wallet().Cash, cash + 100);
  eng::InputSimulator::Tap("Canvas/Layers/PopupRewardLayer(Clone)/Window/Claim");
  EXPECT_GE(StepUntil([] { return DataManager::GetCurrentBattlePassSession() == 2; }), 0);
  EXPECT_EQ(pass().EndEventTimeString.value_or(""), "2026-06-24");
  EXPECT_EQ(wallet().Cash, cash + 100);
}

// The new-season popup names its season and leads to the pass screen with its tab marked.
TEST_F(BattlePassScreenTest, TheNewSeasonPopupNamesItsSeasonAndOpensThePass) {
  Running(3, 0, 0);
  std::vector<BottomBarTabType> marked;
  // The hearer writes into this test's locals: it must leave the bus with the test, whichever
  // way the test ends, or a later test's raise writes into a dead stack frame.
  struct Unhook {
    BusSlot<void(BottomBarTabType, bool)>::HandlerId id;
    ~Unhook() { GameEventBus::SetBottomBarTabActive.Remove(id); }
  } unhook{GameEventBus::SetBottomBarTabActive.Add(kUnowned, [&](BottomBarTabType t, bool events) {
    if (!events) marked.push_back(t);
  })};
  ShowAndWait([&](LayerManager::OnDone d) { manager->ShowPopupNewBPSeason(d); });
  auto* popup = LayerAs<UIPopupNewBPSeason>(LayerType::PopupNewBPSeason);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->chapterText->text(), TextUtility::GetI2Format("ui_new_bp_season", {eng::FormatArg(3)}));
  EXPECT_NE(popup->chapterText->text().find('3'), std::string::npos);
  popup->exploreBtn->onClick.Invoke();
  EXPECT_GE(StepUntil([&] { return !marked.empty(); }), 0);
  EXPECT_TRUE(Visible(LayerType::BattlePassLayer));
  EXPECT_EQ(marked, std::vector<BottomBarTabType>{BottomBarTabType::BattlePass});
}

struct FlightCase {
  const char* name;
  int level, exp, keys;
  // What happens while the keys fly: nothing, the screen closes, or it initialises again.
  enum class During { Nothing, Close, InitAgain } during;
  int endLevel, endExp, keysLeft;
};

class KeyFlightTest : public passes_test::PassFixture, public testing::WithParamInterface<FlightCase> {};

// Keys become experience one at a time; only keys that can count are launched, every launched
// key counts (also when the screen goes away before it lands), and one flight runs at a time.
TEST_P(KeyFlightTest, EverySpentKeyBecomesOnePoint) {
  const FlightCase& c = GetParam();
  Running(1, c.level, c.exp);
  wallet().BPKey = c.keys;
  UIBattlePassLayer* layer = Open();
  ASSERT_TRUE(layer);
  if (c.during == FlightCase::During::Close) {
    Step(9);  // 0.15 s: two keys launched, one of them still in the air
    ASSERT_GT(layer->KeysInAir(), 0);
    layer->CloseLayerAsync(true);
  } else if (c.during == FlightCase::During::InitAgain) {
    Step(12);
    ASSERT_TRUE(layer->IsKeyFlying());
    layer->InitData();
  }
  StepUntil([&] { return !layer->IsKeyFlying(); }, 600);
  EXPECT_FALSE(layer->IsKeyFlying());
  EXPECT_EQ(layer->KeysInAir(), 0);
  EXPECT_EQ(pass().Level, c.endLevel);
  EXPECT_EQ(pass().Exp, c.endExp);
  EXPECT_EQ(wallet().BPKey, c.keysLeft);
  // The end of the flight saved what it did.
  Restart();
  EXPECT_EQ(DataManager::PlayerData->BattlePassData->Level, c.endLevel);
  EXPECT_EQ(DataManager::PlayerData->BattlePassData->Exp, c.endExp);
  EXPECT_EQ(DataManager::PlayerData->Currency->BPKey, c.keysLeft);
}

// Levels of three points (five levels): the landing completes a level at its own milestone's
// three points, the launch loop predicts the same.
INSTANTIATE_TEST_SUITE_P(
    Flights, KeyFlightTest,
    testing::Values(FlightCase{"TwoLevelsBelowTheTop", 3, 2, 5, FlightCase::During::Nothing, 5, 0, 1},
                    FlightCase{"AtTheMaxLevel", 5, 0, 5, FlightCase::During::Nothing, 5, 0, 5},
                    FlightCase{"OneLevelUp", 0, 0, 4, FlightCase::During::Nothing, 1, 1, 0},
                    FlightCase{"ClosedMidFlight", 0, 0, 6, FlightCase::During::Close, 0, 2, 4},
                    FlightCase{"ASecondInitData", 0, 0, 5, FlightCase::During::InitAgain, 1, 2, 0}),
    [](const testing::TestParamInfo<FlightCase>& i) { return std::string(i.param.name); });

// Levels of different sizes: a level completes at its own milestone's experience, and the launch
// loop counts with the same thresholds, so it stops at the top instead of spending keys that
// could no longer count (levels 1 and 2 take 2 and 5 points: 7 keys of 20).
TEST_F(BattlePassScreenTest, TheLaunchStopsWhereTheLandingsReachTheTop) {
  Configure({Season(1, 7, {Milestone(1, 2, Reward(RewardType::Cash, 1)), Milestone(2, 5, Reward(RewardType::Cash, 2)),
                           Milestone(3, 9, Reward(RewardType::Cash, 3))})});
  Running(1, 1, 0);
  wallet().BPKey = 20;
  UIBattlePassLayer* layer = Open();
  ASSERT_TRUE(layer);
  StepUntil([&] { return !layer->IsKeyFlying(); }, 900);
  EXPECT_EQ(pass().Level, 3);
  EXPECT_EQ(wallet().BPKey, 13);
}

// The bars: the screen's in its own rows, the track's in 340 per level plus 150; at the top
// level the level bar is full.
TEST_F(BattlePassScreenTest, TheBarsFollowLevelAndExperience) {
  Running(1, 2, 1);
  UIBattlePassLayer* layer = Open();
  ASSERT_TRUE(layer);
  const float top = layer->PaddingTop, row = layer->LevelHeight;
  ASSERT_GT(row, 0.f);
  EXPECT_EQ(layer->TrackBarMax(), static_cast<int>(top + row * 5));
  EXPECT_FLOAT_EQ(layer->progressBar->GetProgress(), (top + row * (2 - 0.5f + 1.f / 3.f)) / static_cast<float>(layer->TrackBarMax()));
  EXPECT_FLOAT_EQ(layer->levelProgressBar->GetProgress(), 1.f / 3.f);
  EXPECT_FLOAT_EQ(layer->scrollData->progressBar->GetProgress(), ((2 - 0.5f + 1.f / 3.f) * 340.f + 150.f) / (5 * 340.f + 150.f));
  EXPECT_EQ(layer->bpHeader->progressTxt->text(), "1/3");
  EXPECT_EQ(layer->bpHeader->nextLevelTxt->text(), "3");

  pass().Level = 0;
  pass().Exp = 0;
  layer->InitData();
  EXPECT_FLOAT_EQ(layer->scrollData->progressBar->GetProgress(), 0.f) << "(-0.5 x 340 + 150) is an empty bar";

  pass().Level = 5;
  layer->InitData();
  EXPECT_EQ(layer->DisplayedExp(), layer->RequiredExp());
  EXPECT_FLOAT_EQ(layer->levelProgressBar->GetProgress(), 1.f);
  EXPECT_EQ(layer->bpHeader->progressTxt->text(), TextUtility::GetI2("max"));
}

}  // namespace
