// The run's automatic events: the tutorial screen of a new player's first run and the warning
// before a hard level, opened by the event queue once the run's HUD is up.
#include <gtest/gtest.h>

#include "data/config/LevelConfigSO.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/UIEventManager.h"
#include "ui/screens/endgame/CheckDifficultyWarningLevel.h"
#include "ui/screens/endgame/CheckShowTutGamePlay.h"
#include "ui/screens/endgame/HudFixture.h"

namespace {

using L = LayerType;

class RunAutomaticEventsTest : public hud_test::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    holder->LevelConfigSO = std::make_shared<LevelConfigSO>();
    for (LevelType type : {LevelType::Normal, LevelType::Medium, LevelType::Hard, LevelType::Extreme})
      holder->LevelConfigSO->LevelConfigDataList.push_back(LevelConfigData{0, 0, {}, type});
    holder->LevelConfigSO->OnValidate();
    Start({L::MainMenuLayer});
    GameStateManager::Instance()->SetGameState(GameState::InGame);
    eng::GameObject* session = eng::GameObject::Create("Session");
    events = session->AddComponent<UIEventManager>().Get();
    tutorial = Event<CheckShowTutGamePlay>("Tutorial", 0, L::GamePlayTutorialLayer);
    warning = Event<CheckDifficultyWarningLevel>("Warning", 1, L::DifficultyWarningLayer);
  }
  template <typename E>
  E* Event(const char* name, int priority, L hide) {
    E* e = eng::GameObject::Create(name)->AddComponent<E>().Get();
    e->State = GameState::InGame;
    e->Priority = priority;
    e->LayerHide = hide;
    events->gameEvents.push_back(e);
    return e;
  }
  // The in-run state's entry: the HUD's group, then the queue.
  void EnterRun(int level, bool tutorialStarted) {
    DataManager::PlayerData->LevelDisplay = level;
    if (tutorialStarted) DataManager::SetTutorialComplete(CheckShowTutGamePlay::TutorialGamePlayKey, {1}, false);
    ShowWith([this](LayerManager::OnDone done) {
      manager->ShowGamePlayLayer([this, done](LayerGroup& g) {
        events->CheckRequireAndStart(true);
        if (done) done(g);
      });
    });
    Step(5);
  }

  // Stacked by the queue (the warning itself fades in after its delay).
  bool Opened(L type) const {
    LayerBase* layer = Layer(type);
    return layer != nullptr && layer->IsActive();
  }

  UIEventManager* events = nullptr;
  CheckShowTutGamePlay* tutorial = nullptr;
  CheckDifficultyWarningLevel* warning = nullptr;
};

TEST_F(RunAutomaticEventsTest, TheWarningOpensBeforeHardAndExtremeLevelsOnly) {
  const struct {
    int level;
    bool opens;
  } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    manager->CloseAllLayerGroups();
    Step(2);
    EnterRun(c.level, true);
    EXPECT_TRUE(Visible(L::GamePlayLayer));
    EXPECT_EQ(Opened(L::DifficultyWarningLayer), c.opens);
    EXPECT_FALSE(Opened(L::GamePlayTutorialLayer));
  }
  // The warning's own threshold: extreme only.
  warning->LevelWarningType = LevelType::Extreme;
  for (int level : {3, 4}) {
    manager->CloseAllLayerGroups();
    Step(2);
    EnterRun(level, true);
    EXPECT_EQ(Opened(L::DifficultyWarningLayer), level == 4) << level;
  }
  // A level the configuration does not know.
  holder->LevelConfigSO->LevelConfigDataList.clear();
  manager->CloseAllLayerGroups();
  Step(2);
  EnterRun(4, true);
  EXPECT_TRUE(Visible(L::GamePlayLayer));
  EXPECT_FALSE(Opened(L::DifficultyWarningLayer));
}

TEST_F(RunAutomaticEventsTest, ANewPlayersRunOpensTheTutorialAndTheWarningWaitsUntilItCloses) {
  EnterRun(3, false);
  EXPECT_TRUE(Opened(L::GamePlayTutorialLayer));
  EXPECT_FALSE(Opened(L::DifficultyWarningLayer));
  EXPECT_EQ(events->passedEvents().size(), 2u);

  manager->CloseLastLayerGroup();
  Step(4);  // the bus event a frame after the close, the next event a frame after that
  EXPECT_FALSE(Opened(L::GamePlayTutorialLayer));
  EXPECT_TRUE(Opened(L::DifficultyWarningLayer));
}

TEST_F(RunAutomaticEventsTest, NothingOpensOutsideARunOrWithoutTheHud) {
  DataManager::PlayerData->LevelDisplay = 3;
  // The main menu's queue: the run's events are not its candidates.
  GameStateManager::Instance()->SetGameState(GameState::MainMenu);
  Show(LayerGroupType::Root, {L::MainMenuLayer});
  events->CheckRequireAndStart(true);
  Step(5);
  EXPECT_TRUE(events->candidateEvents().empty());
  EXPECT_FALSE(Opened(L::GamePlayTutorialLayer));
  EXPECT_FALSE(Opened(L::DifficultyWarningLayer));
  // In a run whose HUD is not stacked nothing is checked.
  GameStateManager::Instance()->SetGameState(GameState::InGame);
  events->CheckRequireAndStart(true);
  Step(5);
  EXPECT_TRUE(events->candidateEvents().empty());
  EXPECT_FALSE(Opened(L::DifficultyWarningLayer));
}

}  // namespace
