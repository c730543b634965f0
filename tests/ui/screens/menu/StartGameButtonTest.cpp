// The play button of the shipped main menu, tapped by path: the heart check, the spend, the
// hold under blocker key 36, the energy jar and the switch to the run.
#include "ui/screens/menu/StartGameButton.h"

#include <gtest/gtest.h>

#include "data/config/LockFunctionConfigSO.h"
#include "engine/async/StartTask.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "MenuFixture.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

namespace {

using L = LayerType;
// Tap wants the whole path from the canvas, while Node takes a path inside the layer, so "Play" in
// OpenMenu names the same object.
const std::string kPlay = "Canvas/Layers/MainMenuLayer(Clone)/Play";

// SetUp does not show the menu: each test sets up the record and clock strings it needs and then
// calls OpenMenu, and button is null until that has run.
class StartGameButtonTest : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Start({});
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    // The handler captures this fixture, so its id is kept for TearDown to remove it; left on the
    // bus, it would count into a destroyed object.
    newLevels_ = GameEventBus::OnNewLevel.Add(kUnowned, [this] { ++newLevels; });
  }
  void TearDown() override {
    GameEventBus::OnNewLevel.Remove(newLevels_);
    MenuFixture::TearDown();
  }
  void OpenMenu() {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowMainMenuLayer(d); });
    Step();
    button = Node(L::MainMenuLayer, "Play")->GetComponent<StartGameButton>();
    ASSERT_TRUE(button);
  }
  // Edits a copy of the lock config and swaps the holder's pointer, leaving the shared original as
  // it was. Timeline 999 keeps the jar out of reach; timeline 1, era 1 opens it from the start.
  void SetJarLocked(bool locked) {
    auto locks = std::make_shared<LockFunctionConfigSO>(*holder().LockFunctionConfigSO);
    for (auto& row : locks->LockFunctionDatas)
      if (row.FunctionName == FunctionLock::EnergyJar) row.TimeLineUnlock = locked ? 999 : 1, row.EraUnlock = 1;
    holder().LockFunctionConfigSO = locks;
  }
  static GameState State() { return GameStateManager::Current(); }
  std::string InHours(int hours) const {
    return DateTimeHelper::ToDefaultString(UtcDateTime(clock_->UtcNow()) + std::chrono::hours(hours));
  }

  StartGameButton* button = nullptr;
  int newLevels = 0;

 private:
  std::uint64_t newLevels_ = 0;
};

// Both hold lengths are covered: a jar that gains energy lengthens the hold from 0.42 s to 0.70 s,
// while a locked or full jar leaves it short.
TEST_F(StartGameButtonTest, AStartSpendsAHeartHoldsTheScreenFillsTheJarAndEntersTheRun) {
  struct Case {
    const char* name;
    bool infinite;
    bool jarLocked;
    int jarFrom;  // -1: the jar's capacity (full)
    int heartsAfter;
    float holdSeconds;
    int jarGrowth;
    bool costShown;
  };
  const std::vector<Case> table = {
      {"jar locked", false, true, 0, 4, 0.42f, 0, true},
      {"jar full", false, false, -1, 4, 0.42f, 0, true},
      {"jar with room", false, false, 2, 4, 0.70f, 1, true},
      {"infinite hearts", true, false, 2, 5, 0.70f, 1, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    // The row before ended in InGame; without this reset the wait for InGame below would be met at
    // once.
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    record().CurrentEnergy = 5;
    record().InfiniteEnergyTimeString = c.infinite ? InHours(2) : std::string();
    SetJarLocked(c.jarLocked);
    const int capacity = holder().GetEnergyJarMaxAmount();
    // The rows that start at 2 expect 3 afterwards, which needs a jar holding more than 2.
    ASSERT_GT(capacity, 2);
    record().EnergyJarCount = c.jarFrom < 0 ? capacity : c.jarFrom;
    const int jarBefore = record().EnergyJarCount;
    const int levelsBefore = newLevels;
    // Opened only after the record and locks are set, so the cost shown is judged on this row's
    // values.
    OpenMenu();
    EXPECT_EQ(Shown(Node(L::MainMenuLayer, "Play/Cost")), c.costShown);

    eng::InputSimulator::Tap(kPlay);
    ASSERT_GE(StepUntil([] { return Held(StartGameButton::kBlockerKey); }, 4), 0);
    EXPECT_EQ(record().CurrentEnergy, c.heartsAfter);  // spent before any wait
    EXPECT_EQ(newLevels, levelsBefore + 1);
    EXPECT_FALSE(button->button->enabled());
    EXPECT_EQ(State(), GameState::MainMenu);
    const int frames = StepUntil([] { return State() == GameState::InGame; }, 120);
    // StepUntil gives the frames it took at 60 a second: about 25 for 0.42 s and 42 for 0.70 s.
    // The tolerance of 2.5 frames cannot mistake one for the other.
    EXPECT_NEAR(frames / 60.f, c.holdSeconds, 2.5f / 60.f);
    EXPECT_FALSE(Held(StartGameButton::kBlockerKey));
    EXPECT_TRUE(button->button->enabled());
    EXPECT_EQ(record().EnergyJarCount, std::min(jarBefore + c.jarGrowth, capacity));
    manager->CloseAllLayerGroups();
    Step(3);
  }
}

TEST_F(StartGameButtonTest, WithoutHeartsTheRefillPopupOpensAndNothingElseChanges) {
  record().CurrentEnergy = 0;
  // The last spend is stamped with the present, so no elapsed time can count towards a new heart.
  record().LastConsumeHeartTimeString = DateTimeHelper::ToDefaultString(UtcDateTime(clock_->UtcNow()));
  OpenMenu();
  eng::InputSimulator::Tap(kPlay);
  Step(2);
  EXPECT_TRUE(manager->CachedRequest("ShowPopupRefillHeartLayer"));
  // One second outlasts the longest hold of 0.70 s, so a start wrongly begun would show up in the
  // checks below.
  Seconds(1.f);
  EXPECT_EQ(record().CurrentEnergy, 0);
  EXPECT_EQ(newLevels, 0);
  EXPECT_FALSE(Held(StartGameButton::kBlockerKey));
  EXPECT_TRUE(button->button->enabled());
  EXPECT_EQ(State(), GameState::MainMenu);
}

TEST_F(StartGameButtonTest, ATapDuringAHeroWheelSpinIsNotTaken) {
  OpenMenu();
  GameEventBus::OnSpinHeroWheel.Invoke();
  eng::InputSimulator::Tap(kPlay);
  Seconds(1.f);
  EXPECT_EQ(record().CurrentEnergy, 5);
  EXPECT_EQ(State(), GameState::MainMenu);
  GameEventBus::OnSpinHeroWheelCompleted.Invoke();
  // The same tap now works, which shows that the spin alone held back the first one.
  eng::InputSimulator::Tap(kPlay);
  Seconds(1.f);
  EXPECT_EQ(State(), GameState::InGame);
}

// The hold ends on every way out of the sequence: a menu torn down mid-hold (its button
// with it) does not leave the screen locked under key 36.
TEST_F(StartGameButtonTest, KeyThirtySixIsReleasedWhenTheSequenceEndsEarly) {
  OpenMenu();
  eng::InputSimulator::Tap(kPlay);
  // Waits for the key first, so that the destruction falls inside the hold and not before it.
  ASSERT_GE(StepUntil([] { return Held(StartGameButton::kBlockerKey); }, 4), 0);
  eng::Object::DestroyImmediate(button->gameObject());
  Step();
  EXPECT_FALSE(Held(StartGameButton::kBlockerKey));
  Seconds(1.f);
  EXPECT_EQ(State(), GameState::MainMenu);
  EXPECT_EQ(record().CurrentEnergy, 4);  // the heart was spent before the hold
}

// A sequence cancelled mid-hold (here by the death of the object it was started for) gives
// the button back enabled and releases key 36, leaving the menu usable.
TEST_F(StartGameButtonTest, ACancelledSequenceGivesTheButtonBack) {
  OpenMenu();
  eng::GameObject* owner = eng::GameObject::Create("SequenceOwner");
  // Started for a separate owner, not the button, so destroying the owner cancels the sequence
  // while the button lives on to be checked.
  eng::StartTask(owner, button->StartGame());
  Step();
  ASSERT_TRUE(Held(StartGameButton::kBlockerKey));
  ASSERT_FALSE(button->button->enabled());
  eng::Object::DestroyImmediate(owner);
  Step();
  EXPECT_FALSE(Held(StartGameButton::kBlockerKey));
  EXPECT_TRUE(button->button->enabled());
  EXPECT_FALSE(button->IsStarting());
  EXPECT_EQ(State(), GameState::MainMenu);
  eng::InputSimulator::Tap(kPlay);  // and it starts again
  EXPECT_GE(StepUntil([] { return State() == GameState::InGame; }, 120), 0);
  // Two starts, two hearts: 5 to 4 for the cancelled one, which is not refunded, then 4 to 3.
  EXPECT_EQ(record().CurrentEnergy, 3);
}

}  // namespace
