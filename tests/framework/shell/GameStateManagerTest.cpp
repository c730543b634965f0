/*
 * Checks the state manager by recording what each switch does in one journal. Two recording states
 * and a listener on the static change event write "enter", "exit" and "event" entries into it, so
 * a test compares an exact order rather than separate flags. The states reach the journal through
 * a file-level pointer, which the fixture sets before it creates any object and clears before the
 * world is torn down. The fixture leaves gameStateBases empty, so a test must fill it before a
 * lookup can find a state.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/shell/GameManager.h"
#include "framework/shell/GameStateManager.h"
#include "support/HeadlessWorld.h"

using namespace eng;

namespace {

// Points into the running fixture. It is null between tests, which turns Note into a no-op for any
// hook that fires then.
std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& s) {
  if (g_journal) g_journal->push_back(s);
}

// The kind is a template argument, so the menu and run states are distinct component types that
// differ only in the name they note.
template <GameState K>
class JournalState : public GameStateBase {
 public:
  JournalState() : GameStateBase(K) {}
  bool failEnter = false;
  bool failExit = false;
  void OnEnter() override {
    Note("enter " + std::string(EnumName(K)));
    // Thrown after the note, so the journal shows that the hook was reached even when it fails.
    if (failEnter) throw std::runtime_error("screens missing");
  }
  void OnExit() override {
    Note("exit " + std::string(EnumName(K)));
    if (failExit) throw std::runtime_error("exit failed");
  }
};
using MenuState = JournalState<GameState::MainMenu>;
using RunState = JournalState<GameState::InGame>;

class GameStateManagerTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    g_journal = &journal;
    // The event is static and outlives a world. Clearing it at both ends keeps handlers that
    // capture one fixture from being called in the next test.
    GameStateManager::OnGameStateChange.Clear();
    GameObject* go = GameObject::Create("GameStateManager").Get();
    manager = go->AddComponent<GameStateManager>().Get();
    menu = go->AddComponent<MenuState>().Get();
    run = go->AddComponent<RunState>().Get();
    listener = GameObject::Create("Listener").Get();
    GameStateManager::OnGameStateChange.Register(listener, [this](GameState s) { Note("event " + std::string(EnumName(s))); });
  }
  void TearDown() override {
    GameStateManager::OnGameStateChange.Clear();
    // Must come before the base teardown: a hook that fires while the world goes down then finds
    // no journal.
    g_journal = nullptr;
    HeadlessWorld::TearDown();
  }
  // Empties the journal as it returns it, so each comparison covers only what happened since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;
  GameStateManager* manager = nullptr;
  MenuState* menu = nullptr;
  RunState* run = nullptr;
  GameObject* listener = nullptr;
};

using Journal = std::vector<std::string>;

TEST_F(GameStateManagerTest, PlayStateExitsEntersAndTellsAlsoWhenReplayingTheCurrentState) {
  manager->gameStateBases = {menu, run};
  manager->PlayState(GameState::MainMenu);
  EXPECT_EQ(Take(), (Journal{"enter MainMenu", "event MainMenu"}));
  // Asking for the current state is not short-circuited: it leaves and enters again, and listeners
  // are told again.
  manager->PlayState(GameState::MainMenu);
  EXPECT_EQ(Take(), (Journal{"exit MainMenu", "enter MainMenu", "event MainMenu"}));
  manager->PlayState(GameState::InGame);
  EXPECT_EQ(Take(), (Journal{"exit MainMenu", "enter InGame", "event InGame"}));
  // The old state still leaves and the event still fires. Only the enter step falls away, because
  // there is nothing to enter.
  manager->PlayState(GameState::None);  // no component of that kind
  EXPECT_EQ(Take(), (Journal{"exit InGame", "event None"}));
  EXPECT_TRUE(manager->IsState(GameState::None));

  // SetGameState changes the value alone. A caller that needs the hooks or the event has to use
  // PlayState.
  manager->SetGameState(GameState::InGame);
  EXPECT_TRUE(manager->IsState(GameState::InGame));
  EXPECT_EQ(Take(), Journal{}) << "setting alone leaves, enters and tells nothing";
  EXPECT_EQ(GameStateManager::Current(), GameState::InGame);
}

TEST_F(GameStateManagerTest, FailingEnterOrExitIsSwallowedAndTheSwitchGoesOn) {
  manager->gameStateBases = {menu, run};
  menu->failEnter = true;
  manager->PlayState(GameState::MainMenu);
  EXPECT_TRUE(manager->IsState(GameState::MainMenu));
  menu->failExit = true;
  run->failEnter = true;
  manager->PlayState(GameState::InGame);
  EXPECT_TRUE(manager->IsState(GameState::InGame));
  // All three failures sit between these entries. The failed exit of the menu did not keep the run
  // state from entering, and each event still came after the failed enter.
  EXPECT_EQ(Take(), (Journal{"enter MainMenu", "event MainMenu", "exit MainMenu", "enter InGame", "event InGame"}));
}

TEST_F(GameStateManagerTest, TwoStatesOfOneKindAreAConfigurationErrorOnEveryLookup) {
  MenuState* second = manager->gameObject()->AddComponent<MenuState>().Get();
  // The duplicate comes last, after run has been walked. A map kept from the failed walk would
  // already hold InGame.
  manager->gameStateBases = {menu, run, second};
  GameStateManager* fresh = manager;
  // The second attempt is the point: if the first failure left a partly filled map behind, this
  // lookup would succeed and hide the duplicate.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(fresh->PlayState(GameState::InGame), std::logic_error) << attempt;
    EXPECT_TRUE(fresh->IsState(GameState::None)) << "the switch does not happen";
    EXPECT_EQ(Take(), Journal{});
    EXPECT_THROW(fresh->GetGameState(GameState::InGame), std::logic_error) << "never half a map";
  }
}

TEST_F(GameStateManagerTest, StatesAreLookedUpLazilyAndAnEmptyListIsWalkedAgain) {
  // Asked before the list is filled. This empty result must not count as a finished map, or the
  // states added next would never be found.
  EXPECT_EQ(manager->GetGameState(GameState::MainMenu), nullptr);
  // The null entry in the middle must be skipped without losing run behind it.
  manager->gameStateBases = {menu, nullptr, run};
  EXPECT_EQ(manager->GetGameState(GameState::MainMenu), menu) << "an empty list keeps the map empty";
  EXPECT_EQ(manager->GetGameState(GameState::InGame), run);
  EXPECT_EQ(manager->GetGameState(GameState::None), nullptr);
  // The map was built while run was alive, so this covers an entry that dies after being mapped.
  Object::DestroyImmediate(run);
  EXPECT_EQ(manager->GetGameState(GameState::InGame), nullptr) << "a destroyed state reads as none";
  // No state was entered before and the InGame one is destroyed, so neither an exit nor an enter
  // is noted, only the event.
  manager->PlayState(GameState::InGame);
  EXPECT_EQ(Take(), (Journal{"event InGame"}));
}

TEST_F(GameStateManagerTest, ListenersDieWithTheirOwnerAndAFailingOneStopsNoOther) {
  manager->gameStateBases = {menu, run};
  GameObject* banner = GameObject::Create("Banner").Get();
  // Registered between the fixture's listener and the late one, so the journal shows whether a
  // throw in the middle cuts off those behind it.
  GameStateManager::OnGameStateChange.Register(banner, [](GameState) { throw std::runtime_error("listener"); });
  GameObject* late = GameObject::Create("Late").Get();
  GameStateManager::OnGameStateChange.Register(late, [](GameState s) { Note("late " + std::string(EnumName(s))); });
  manager->PlayState(GameState::MainMenu);
  EXPECT_EQ(Take(), (Journal{"enter MainMenu", "event MainMenu", "late MainMenu"}));

  Object::DestroyImmediate(listener);
  Object::DestroyImmediate(late);
  manager->PlayState(GameState::InGame);
  EXPECT_EQ(Take(), (Journal{"exit MainMenu", "enter InGame"})) << "handlers of destroyed owners are never called";
  // Three handlers were registered and two owners destroyed. The one left is the banner's, which
  // stays registered although it throws on every call.
  EXPECT_EQ(GameStateManager::OnGameStateChange.Count(), 1u) << "and dropped from the hub";
}

TEST_F(GameStateManagerTest, GameManagerSurvivesSceneLoads) {
  GameObject* root = GameObject::Create("GameManager").Get();
  root->AddComponent<GameManager>();
  Step();
  // An object outside the active scene does not go away when that scene is replaced, so no second
  // load is needed here.
  EXPECT_NE(root->scene(), SceneManager::GetActiveScene()) << "moved out of the loaded scene";
}

}  // namespace
