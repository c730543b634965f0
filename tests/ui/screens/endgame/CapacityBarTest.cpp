// The capacity bar from its template: the throttle of its hook, the fill and its bursts, the
// level-up fill, the last level, and the fill edge it reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/PoolSystem.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/endgame/HudFixture.h"
#include "ui/screens/endgame/UICapacityBar.h"

namespace {

class CapacityBarTest : public hud_test::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    Start({});
    Step(30);  // half a second in: the hook's first call is never inside its interval
  }
  // Shows the bar (its own popup group) from a saved capacity level and progress.
  UICapacityBar* Open(int capacity, int progress) {
    DataManager::PlayerData->CapacityData->Capacity = capacity;
    DataManager::PlayerData->CapacityData->Progress = progress;
    ShowWith([this](LayerManager::OnDone done) { manager->ShowCapacityBar(done); });
    auto* bar = dynamic_cast<UICapacityBar*>(Layer(LayerType::CapacityBar));
    EXPECT_NE(bar, nullptr);
    if (bar) {
      // Exact burst positions.
      bar->xOffsetRange = {0.f, 0.f};
      bar->yOffsetRange = {0.f, 0.f};
    }
    return bar;
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }
  static std::string Label(const eng::Ref<eng::Text>& t) { return t ? t->text() : "<none>"; }
};

TEST_F(CapacityBarTest, TheHookUpdatesAtOnceAndAtMostOnceMoreABurstOfCallsLater) {
  // Each row: calls of +1 point made within one frame, then the points shown right after
  // those calls and after each of the next frames.
  struct Row {
    const char* what;
    std::vector<int> callsPerFrame;
    std::vector<int> shownAfterCalls;
    std::vector<int> shownAfterStep;
  };
  const Row rows[] = {
      {"one call", {1}, {1}, {1}},
      {"a burst of eight calls in one frame", {8}, {1}, {8}},
      {"a burst, then another in the frame of the delayed update", {5, 3}, {1, 5}, {5, 8}},
      {"calls a frame apart each update at once", {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    UICapacityBar* bar = Open(0, 0);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->shownPoints, 0);
    for (std::size_t f = 0; f < row.callsPerFrame.size(); ++f) {
      for (int i = 0; i < row.callsPerFrame[f]; ++i) AddPoints(1);
      EXPECT_EQ(bar->shownPoints, row.shownAfterCalls[f]) << "frame " << f;
      Step();
      EXPECT_EQ(bar->shownPoints, row.shownAfterStep[f]) << "frame " << f;
    }
    Step(3);
    EXPECT_FALSE(bar->isUpdatePending);
    EXPECT_EQ(bar->shownPoints, row.shownAfterStep.back());  // nothing more followed
    manager->CloseLastLayerGroup();
    Step(40);
  }
}

TEST_F(CapacityBarTest, AHundredCallsInAFrameStillEndOnTheirSum) {
  UICapacityBar* bar = Open(0, 0);
  ASSERT_NE(bar, nullptr);
  for (int i = 0; i < 100; ++i) {
    evo().ProgressPoint = std::min(9, 1 + i / 12);
    GameEventBus::UpdateCapacityBar.Invoke();
  }
  EXPECT_EQ(bar->shownPoints, 1);  // the first call at once
  EXPECT_TRUE(bar->isUpdatePending);
  Step();
  EXPECT_FALSE(bar->isUpdatePending);
  EXPECT_EQ(bar->shownPoints, 9);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(bar->slider->Value(), 9.f);
  EXPECT_FLOAT_EQ(bar->slider->MaxValue(), 10.f);
}

TEST(CapacityBarBursts, OffsetsAndSpacingFollowTheGainAndTheFreeSlots) {
  struct Row {
    int gained, freeSlots;
    std::vector<int> offsets;
    float delay;
  };
  const Row rows[] = {
      {10, 5, {2, 4, 6, 8, 10}, 0.03f},  // step 2
      {3, 5, {1, 2, 3}, 0.05f},
      {7, 5, {1, 3, 4, 6, 7}, 0.03f},    // step 1.4
      {5, 2, {2, 5}, 0.075f},            // 2.5 rounds to even
      {9, 2, {4, 9}, 0.075f},            // 4.5 rounds to even
      {1, 5, {1}, 0.15f},                // one burst: no division
      {0, 5, {}, 0.f},
      {4, 0, {}, 0.f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.gained << " gained, " << row.freeSlots << " free");
    const auto plan = UICapacityBar::PlanBursts(row.gained, row.freeSlots, 0.15f);
    EXPECT_EQ(plan.offsets, row.offsets);
    EXPECT_NEAR(plan.delay, row.delay, 1e-6f);
  }
}

TEST_F(CapacityBarTest, GainedPointsTweenTheFillAndSprayAtMostFiveBurstsWhereTheyLand) {
  UICapacityBar* bar = Open(0, 0);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Label(bar->currentLevel), "0");
  EXPECT_EQ(Label(bar->nextLevel), "1");
  AddPoints(9);
  EXPECT_LT(bar->slider->Value(), 9.f);  // tweened, not set
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(bar->slider->Value(), 9.f);
  ASSERT_EQ(bar->LastBursts().size(), 5u);
  const eng::Rect r = bar->capacityBarTransform->rect();
  const std::vector<int> points{2, 4, 5, 7, 9};
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(bar->LastBursts()[i].point, points[i]);
    EXPECT_NEAR(bar->LastBursts()[i].position.y, r.yMin() + r.height * points[i] / 10.f, 1e-3f);
    EXPECT_NEAR(bar->LastBursts()[i].position.x, r.center().x, 1e-3f);
  }
  EXPECT_EQ(bar->activeVfxCount, 5);
  // All five alive: more points tween the bar but spray nothing.
  evo().ProgressPoint = 5;
  AddPoints(0);  // points down: set at once, no bursts
  Step();
  EXPECT_FLOAT_EQ(bar->slider->Value(), 5.f);
  Seconds(0.6f);
  EXPECT_EQ(bar->activeVfxCount, 0);  // each returned after its life
  EXPECT_EQ(Pools::PoolSystem::IdleCount(bar->vfxTemplate.Get()), 5);
}

TEST_F(CapacityBarTest, ALevelGainedFillsTheFinishedLevelThenStartsAgainFromTheBottom) {
  UICapacityBar* bar = Open(1, 15);
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->slider->Value(), 15.f);  // the first update sets the bar at once
  EXPECT_FLOAT_EQ(bar->slider->MaxValue(), 20.f);
  std::vector<int> upgrades;
  auto id = GameEventBus::UpgradeCapacity.Add(kUnowned, [&](int c) { upgrades.push_back(c); });
  AddPoints(10);  // 25 of 20: level 2 with 5 over
  ASSERT_EQ(evo().Capacity, 2);
  EXPECT_TRUE(bar->isLevelUpFilling);
  EXPECT_EQ(upgrades, std::vector<int>{2});
  Seconds(0.15f);
  Step();
  EXPECT_FALSE(bar->isLevelUpFilling);
  EXPECT_EQ(Label(bar->currentLevel), "2");
  EXPECT_EQ(Label(bar->nextLevel), "3");
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(bar->slider->Value(), 5.f);
  EXPECT_EQ(bar->shownCapacity, 2);
  EXPECT_EQ(bar->shownPoints, 5);
  // The next points move it against the new level's requirement.
  AddPoints(10);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(bar->slider->Value(), 15.f);
  EXPECT_FLOAT_EQ(bar->slider->MaxValue(), 30.f);
  GameEventBus::UpgradeCapacity.Remove(id);
}

TEST_F(CapacityBarTest, ALevelUpEndingBackAtTheShownLevelDoesNotFreezeTheBar) {
  UICapacityBar* bar = Open(1, 15);
  ASSERT_NE(bar, nullptr);
  AddPoints(10);
  ASSERT_TRUE(bar->isLevelUpFilling);
  evo().Capacity = 1;  // a new run put the level back before the fill ended
  evo().ProgressPoint = 3;
  Seconds(0.3f);
  EXPECT_FALSE(bar->isLevelUpFilling);
  // A level gained later fills and starts again as usual.
  evo().ProgressPoint = 19;
  AddPoints(5);
  ASSERT_EQ(evo().Capacity, 2);
  Seconds(0.5f);
  EXPECT_EQ(bar->shownCapacity, 2);
  EXPECT_EQ(Label(bar->currentLevel), "2");
  EXPECT_FLOAT_EQ(bar->slider->Value(), 4.f);
}

// The last level reached while a level-up fill runs cuts that fill short: the bar must not
// stay marked as filling, neither for the rest of this run nor for the next one.
TEST_F(CapacityBarTest, ALevelUpFillCutShortByTheLastLevelLeavesTheBarWorking) {
  UICapacityBar* bar = Open(1, 15);
  ASSERT_NE(bar, nullptr);
  AddPoints(10);  // level 2: the fill of level 1 starts
  ASSERT_TRUE(bar->isLevelUpFilling);
  Step(2);
  AddPoints(30);  // level 3 of 3 before that fill ended: the max branch takes the slider
  ASSERT_EQ(evo().Capacity, 3);
  Seconds(0.4f);
  EXPECT_FALSE(bar->isLevelUpFilling);
  EXPECT_EQ(Label(bar->currentLevel), "3");
  EXPECT_EQ(Label(bar->nextLevel), TextUtility::GetI2("max"));
  EXPECT_FLOAT_EQ(bar->slider->Value(), bar->slider->MaxValue());

  // The next run starts low again: its level gains fill and move the labels.
  manager->CloseLastLayerGroup();
  evo().Capacity = 1;
  evo().ProgressPoint = 0;
  bar = Open(1, 0);
  EXPECT_FALSE(bar->isLevelUpFilling);
  EXPECT_EQ(Label(bar->currentLevel), "1");
  AddPoints(25);  // level 2 with 5 over
  Seconds(0.5f);
  EXPECT_FALSE(bar->isLevelUpFilling);
  EXPECT_EQ(bar->shownCapacity, 2);
  EXPECT_EQ(Label(bar->currentLevel), "2");
  EXPECT_EQ(Label(bar->nextLevel), "3");
  EXPECT_FLOAT_EQ(bar->slider->Value(), 5.f);
}

TEST_F(CapacityBarTest, TheLastLevelFillsTheBarPlaysTheLevelUpOnceAndReadsMax) {
  UICapacityBar* bar = Open(2, 25);
  ASSERT_NE(bar, nullptr);
  std::vector<int> upgrades;
  auto id = GameEventBus::UpgradeCapacity.Add(kUnowned, [&](int c) { upgrades.push_back(c); });
  AddPoints(5);  // level 3 of 3
  Seconds(0.2f);
  EXPECT_EQ(Label(bar->currentLevel), "3");
  EXPECT_EQ(Label(bar->nextLevel), TextUtility::GetI2("max"));
  EXPECT_FLOAT_EQ(bar->slider->Value(), 30.f);
  EXPECT_FLOAT_EQ(bar->slider->MaxValue(), 30.f);
  ASSERT_FALSE(bar->levelUpEffect.empty());
  EXPECT_GT(bar->levelUpEffect[0]->particleCount(), 0);
  EXPECT_EQ(upgrades, std::vector<int>{3});
  // At the top, points no longer change anything; a reopened bar sits full without a tween.
  AddPoints(5);
  Seconds(0.2f);
  EXPECT_EQ(upgrades, std::vector<int>{3});
  manager->CloseLastLayerGroup();
  bar = Open(3, 0);
  EXPECT_FLOAT_EQ(bar->slider->Value(), 30.f);
  EXPECT_EQ(Label(bar->nextLevel), TextUtility::GetI2("max"));
  GameEventBus::UpgradeCapacity.Remove(id);
}

TEST_F(CapacityBarTest, TheBarAnswersWhereItsFillEdgeIsWhileShown) {
  UICapacityBar* bar = Open(0, 5);
  ASSERT_NE(bar, nullptr);
  const auto corners = bar->capacityBarTransform->GetWorldCorners();
  const eng::Vector3 edge = GameEventBus::GetCapacityBarPosition.Ask();
  EXPECT_NEAR(edge.x, (corners[0].x + corners[3].x) / 2.f, 1e-3f);
  EXPECT_NEAR(edge.y, corners[0].y + 0.5f * (corners[1].y - corners[0].y), 1e-3f);
  bar->slider = nullptr;
  EXPECT_EQ(bar->GetCapacityBarPosition(), eng::Vector3(0.f));
}

}  // namespace
