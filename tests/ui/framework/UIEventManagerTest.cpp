/*
 * Checks how the event manager selects events for the current game state, runs their checks in
 * ascending priority and plays the passing ones one after another as their popups close. Test
 * events write each check and play to a shared journal. A test steps frames, closes layer groups
 * and compares the journal, which is emptied by each read, so every expectation covers just what
 * happened since the previous one.
 */
#include "ui/framework/UIEventManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/LayerFixture.h"
#include "ui/framework/UIEventBase.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

namespace {

using layer_test::LayerFixture;
using layer_test::Note;
using L = LayerType;
using G = LayerGroupType;
using Journal = std::vector<std::string>;

// An automatic event whose check answers as told and whose play opens its layer as a popup.
class TestEvent : public UIEventBase {
 public:
  bool pass = true;
  bool fail = false;
  eng::Task<bool> CheckRequire() override {
    // The note is written before the throw, so a failing check still shows up in the journal.
    Note(gameObject()->name() + ":check");
    if (fail) throw std::runtime_error("the offer table is missing");
    co_return pass;
  }
  void Play() override {
    Note(gameObject()->name() + ":play");
    // An event with no layer opens nothing, so no closing group can mark its end.
    if (LayerHide != L::None)
      LayerManager::Instance()->ShowGroupLayerAsync(LayerGroupBuilder::Build(G::Popup, LayerHide));
  }
};

class UIEventManagerTest : public LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    Start({L::MainMenuLayer, L::GamePlayLayer, L::HeartLayer, L::HeroLayer, L::ShopLayer, L::PopupDailyGift});
    states = GameStateManager::Instance();
    // The state and the stacked root layer have to agree: the manager checks nothing while the
    // state's first screen is not on the stack. The journal is drained last, to drop the entries
    // made by this setup.
    states->SetGameState(GameState::MainMenu);
    events = eng::GameObject::Create("Events")->AddComponent<UIEventManager>().Get();
    Show(G::Root, {L::MainMenuLayer});
    TakeJournal();
  }
  // Events go into the manager's list in call order, and that order decides between equal
  // priorities. A lower number goes first.
  TestEvent* Add(const std::string& name, int priority, L hide, GameState state = GameState::MainMenu) {
    TestEvent* e = eng::GameObject::Create(name)->AddComponent<TestEvent>().Get();
    e->Priority = priority;
    e->LayerHide = hide;
    e->State = state;
    events->gameEvents.push_back(e);
    return e;
  }
  // What the events did (the layers' own entries left out).
  Journal EventJournal() {
    Journal out;
    for (auto& e : TakeJournal())
      if (e.find(":check") != std::string::npos || e.find(":play") != std::string::npos) out.push_back(e);
    return out;
  }
  GameStateManager* states = nullptr;
  UIEventManager* events = nullptr;
};

TEST_F(UIEventManagerTest, PassingEventsPlayByPriorityEachWhenTheGroupOfTheOneBeforeCloses) {
  Add("A", 5, L::HeartLayer);
  Add("B", 1, L::HeroLayer);
  Add("C", 5, L::ShopLayer);
  Add("Run", 0, L::PopupDailyGift, GameState::InGame);  // another state's event: not a candidate
  events->CheckRequireAndStart(true);
  Step();
  // B has the lowest number, 1, so it is checked first and plays before the others are even
  // checked. A and C share 5 and keep their list order. Both only queue behind B, since one event
  // of the chain plays at a time.
  EXPECT_EQ(EventJournal(), (Journal{"B:check", "B:play", "A:check", "C:check"}));
  Step(3);
  ASSERT_TRUE(Visible(L::HeroLayer));

  // Closing a group without the playing event's layer does not move the chain.
  Show(G::Popup, {L::PopupDailyGift});
  manager->CloseLastLayerGroup();
  Step(4);
  EXPECT_TRUE(EventJournal().empty());

  manager->CloseLastLayerGroup();  // B's layer
  Step();                          // the bus event
  EXPECT_TRUE(EventJournal().empty());
  Step();  // B ends a frame after it, and the first-listed priority-5 event plays
  EXPECT_EQ(EventJournal(), (Journal{"A:play"}));
  Step(3);
  manager->CloseLastLayerGroup();
  Step(2);
  EXPECT_EQ(EventJournal(), (Journal{"C:play"}));
  Step(3);
  manager->CloseLastLayerGroup();
  Step(2);
  EXPECT_TRUE(EventJournal().empty());
  // Once the chain has run out, no event may keep its close hook or its end callback, or a later
  // group closing could move a finished chain.
  for (auto& e : events->passedEvents()) {
    EXPECT_FALSE(e->closeHookRegistered);
    EXPECT_FALSE(e->EndEvent);
  }
}

TEST_F(UIEventManagerTest, NothingIsCheckedWhenTheStatesFirstScreenIsNotStackedAndNothingHooksWithoutAPass) {
  // The count is compared with this starting value and not with zero, so subscribers from
  // elsewhere do not disturb the test.
  const std::size_t hooks = GameEventBus::OnCloseLayerGroup.Count();
  TestEvent* a = Add("A", 0, L::HeartLayer);
  states->SetGameState(GameState::InGame);  // the run HUD is not up
  a->State = GameState::InGame;
  events->CheckRequireAndStart(true);
  Step(2);
  EXPECT_TRUE(EventJournal().empty());

  states->SetGameState(GameState::MainMenu);
  a->State = GameState::MainMenu;
  a->pass = false;
  TestEvent* none = Add("NoLayer", 1, L::None);
  events->CheckRequireAndStart(true);
  Step(2);
  // A fails its check and drops out. NoLayer passes and plays, but adds no close hook, so the
  // hub's count stays where it began.
  EXPECT_EQ(EventJournal(), (Journal{"A:check", "NoLayer:check", "NoLayer:play"}));
  EXPECT_FALSE(none->closeHookRegistered);  // no layer to wait for
  EXPECT_EQ(GameEventBus::OnCloseLayerGroup.Count(), hooks);
}

TEST_F(UIEventManagerTest, AFailingCheckIsSkippedQuietlyAndANegativePriorityPlaysEvenWhenNotActive) {
  std::vector<std::string> errors;
  const int watcher = eng::Log::AddWatcher([&](eng::LogLevel level, std::string_view m) {
    if (level >= eng::LogLevel::Warning) errors.emplace_back(m);
  });
  // The lowest priority is given to the event that throws, so the run has to get past a failure
  // before it reaches one that passes. Urgent then plays at once although the run was started as
  // not active, because its priority is below zero. Later waits behind it.
  Add("Broken", -5, L::HeartLayer)->fail = true;
  Add("Urgent", -1, L::HeroLayer);
  Add("Later", 3, L::ShopLayer);
  events->CheckRequireAndStart(false);
  Step();
  // The watcher's lambda refers to the local error list, so it has to be removed before that list
  // goes out of scope.
  eng::Log::RemoveWatcher(watcher);
  EXPECT_EQ(EventJournal(), (Journal{"Broken:check", "Urgent:check", "Urgent:play", "Later:check"}));
  EXPECT_TRUE(errors.empty());

  // A run that is not active keeps its first event for PlayFirstEvent.
  Step(3);
  manager->CloseLastLayerGroup();
  Step(2);
  EXPECT_EQ(EventJournal(), (Journal{"Later:play"}));
  // The first two entries are Broken and Urgent. That leaves Later, whose priority of 3 is not
  // negative, so this time a run that is not active holds it as pending.
  events->gameEvents.erase(events->gameEvents.begin(), events->gameEvents.begin() + 2);
  events->CheckRequireAndStart(false);
  Step();
  EXPECT_EQ(EventJournal(), (Journal{"Later:check"}));
  ASSERT_NE(events->pendingEvent(), nullptr);
  events->PlayFirstEvent();
  Step();
  EXPECT_EQ(EventJournal(), (Journal{"Later:play"}));
}

TEST_F(UIEventManagerTest, AnEventNeedingTheMainMenuPlaysFiveFramesAfterTheMenuIsNextInitialised) {
  states->SetGameState(GameState::InGame);
  Show(G::Root, {L::GamePlayLayer});
  TestEvent* e = Add("Gift", 0, L::None, GameState::InGame);
  // The run passes the event's check in the InGame state, but its play is put off until the main
  // menu announces its next initialisation.
  e->IsPlayRequireMainMenu = true;
  events->CheckRequireAndStart(true);
  Step(3);
  EXPECT_EQ(EventJournal(), (Journal{"Gift:check"}));
  UIMainMenuLayer::OnLayerInit.Invoke();
  Step(4);
  EXPECT_TRUE(EventJournal().empty());
  Step(1);
  EXPECT_EQ(EventJournal(), (Journal{"Gift:play"}));
  UIMainMenuLayer::OnLayerInit.Invoke();  // played once: no longer waiting
  Step(6);
  EXPECT_TRUE(EventJournal().empty());

  // An event destroyed while it waits is dropped from the class-wide hub.
  events->CheckRequireAndStart(true);
  Step(2);
  TakeJournal();
  // Taken while the event is waiting, so its own subscription is included. Destroying it must
  // lower the count by exactly one.
  const std::size_t before = UIMainMenuLayer::OnLayerInit.Count();
  eng::Object::DestroyImmediate(e->gameObject());
  UIMainMenuLayer::OnLayerInit.Invoke();
  Step(6);
  EXPECT_TRUE(EventJournal().empty());
  EXPECT_EQ(UIMainMenuLayer::OnLayerInit.Count(), before - 1);
}

TEST_F(UIEventManagerTest, AChainFromAnEarlierRunGoesOnWhenItsCurrentEventEnds) {
  TestEvent* a = Add("A", 0, L::HeartLayer);
  TestEvent* b = Add("B", 1, L::HeroLayer);
  TestEvent* c = Add("C", 2, L::ShopLayer);
  c->pass = false;
  events->CheckRequireAndStart(true);
  Step(4);
  // A is playing and B is queued behind it. C failed and is not part of this first chain.
  EXPECT_EQ(EventJournal(), (Journal{"A:check", "A:play", "B:check", "C:check"}));

  a->pass = false;
  b->pass = false;
  c->pass = true;
  // A's popup is still open here. The second run passes C alone and plays it straight away, so two
  // chains now exist side by side, with C's popup on top of A's.
  events->CheckRequireAndStart(true);
  Step(4);
  EXPECT_EQ(EventJournal(), (Journal{"A:check", "B:check", "C:check", "C:play"}));
  // The popup on top closes first, which ends C with nothing queued after it. Closing A's then has
  // to find the first run's link to B still in place, even though B failed its check in the second
  // run.
  manager->CloseLastLayerGroup();  // C's popup
  manager->CloseLastLayerGroup();  // A's popup: the first run's chain moves on to B
  Step(2);
  EXPECT_EQ(EventJournal(), (Journal{"B:play"}));
}

TEST_F(UIEventManagerTest, AnEventPassingAgainHasItsChainReplaced) {
  Add("A", 0, L::HeartLayer);
  TestEvent* b = Add("B", 1, L::HeroLayer);
  TestEvent* c = Add("C", 2, L::ShopLayer);
  c->pass = false;
  events->CheckRequireAndStart(true);
  Step(4);
  b->pass = false;
  c->pass = true;
  // A passes in both runs, so its link to the next event is written twice: first to B, then to C.
  // When its popup closes, the later link is followed.
  events->CheckRequireAndStart(true);
  Step(4);
  EXPECT_EQ(EventJournal(), (Journal{"A:check", "A:play", "B:check", "C:check", "A:check", "A:play", "B:check", "C:check"}));
  manager->CloseLastLayerGroup();
  Step(2);
  EXPECT_EQ(EventJournal(), (Journal{"C:play"}));  // B's turn was replaced
}

}  // namespace
