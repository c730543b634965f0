/*
 * Drives two state machines by hand and checks what their states report: a tree of nested states
 * advanced by Tick, and a flat machine advanced by Update. The state hooks append to one shared
 * log, so a test clears it, advances the machine and compares the exact order of exits, entries
 * and updates. In the tree a change is spread over ticks: the request in one, the exits and
 * entries in the next, the end of the transition after that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kits/FlatStateMachine.h"
#include "framework/kits/HierarchicalStateMachine.h"
#include "support/HeadlessWorld.h"

namespace {

namespace H = PELDA_RS::DesignPatterns::HierarchicalStateMachine;
std::vector<std::string> gLog;

class Node : public H::State {
 public:
  // The machine pointer starts null; a node gets it when the machine is built from the root.
  Node(std::string n, H::State* parent) : H::State(nullptr, parent), name(std::move(n)) {}
  std::string name;
  H::State* initial = nullptr;
  // Stays set until a test clears it, so the state gives the same answer whenever it is asked;
  // null means no request.
  H::State* transition = nullptr;
  H::State* GetInitialState() override { return initial; }
  H::State* GetTransition() override { return transition; }
  void OnEnter() override { gLog.push_back("enter " + name); }
  void OnExit() override { gLog.push_back("exit " + name); }
  void OnUpdate(float) override { gLog.push_back("update " + name); }
};

class ColorActivity : public H::Activity {};

// root { a { a1 { a1x }, a2 }, b }
struct Tree {
  // The nodes keep pointers to one another, so parents are declared before their children and a
  // Tree must stay where it was built.
  Node root{"root", nullptr};
  Node a{"a", &root};
  Node a1{"a1", &a};
  Node a1x{"a1x", &a1};
  Node a2{"a2", &a};
  Node b{"b", &root};
  std::unique_ptr<H::StateMachine> machine;
  Tree() {
    // a2 and b get no initial child: entering a runs on through a1 to a1x, entering b stops at b.
    root.initial = &a;
    a.initial = &a1;
    a1.initial = &a1x;
    machine = H::StateMachineBuilder(&root).Build();
  }
};

class HierarchicalStateMachineTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    gLog.clear();
  }
};

TEST_F(HierarchicalStateMachineTest, StartEntersInitialChainAndUpdatesLeafFirst) {
  Tree t;
  EXPECT_EQ(t.b.Machine, t.machine.get());
  t.machine->Tick(0.1f);
  EXPECT_EQ(gLog, (std::vector<std::string>{"enter root", "enter a", "enter a1", "enter a1x", "update a1x", "update a1",
                                            "update a", "update root"}));
  EXPECT_EQ(t.root.Leaf(), &t.a1x);
  EXPECT_EQ(t.a1x.PathToRoot(), (std::vector<H::State*>{&t.a1x, &t.a1, &t.a, &t.root}));
}

TEST_F(HierarchicalStateMachineTest, TransitionTimingAndExitOrder) {
  Tree t;
  t.machine->Tick(0.f);  // tick 0: started, tree updated
  auto act = std::make_shared<ColorActivity>();
  t.b.Add(act);
  t.a1x.transition = &t.b;
  gLog.clear();
  t.machine->Tick(0.f);  // N: a1x requests and skips its own update; its ancestors still update; nothing exits yet
  EXPECT_EQ(gLog, (std::vector<std::string>{"update a1", "update a", "update root"}));
  t.a1x.transition = nullptr;
  gLog.clear();
  EXPECT_TRUE(t.machine->Sequencer.Transitioning());
  t.machine->Tick(0.f);  // N+1: state change, enter phase starts
  // root lies above both a1x and b, so it is neither left nor entered again.
  EXPECT_EQ(gLog, (std::vector<std::string>{"exit a1x", "exit a1", "exit a", "enter b"}));
  EXPECT_EQ(act->Mode(), H::ActivityMode::Active);
  gLog.clear();
  t.machine->Tick(0.f);  // N+2: transition ends
  EXPECT_FALSE(t.machine->Sequencer.Transitioning());
  // The tick that ends a transition updates no state.
  EXPECT_TRUE(gLog.empty());
  t.machine->Tick(0.f);  // N+3: updated again
  EXPECT_EQ(gLog, (std::vector<std::string>{"update b", "update root"}));
  EXPECT_EQ(t.root.ActiveChild, &t.b);
}

TEST_F(HierarchicalStateMachineTest, OuterTransitionWinsAndPendingRequestsKeepOnlyTheLatest) {
  Tree t;
  t.machine->Tick(0.f);
  t.a.transition = &t.b;
  t.a1x.transition = &t.a2;  // never asked: the outer state wins
  t.machine->Tick(0.f);
  t.a.transition = nullptr;
  t.machine->Sequencer.RequestTransition(&t.b, &t.a2);
  t.machine->Sequencer.RequestTransition(&t.b, &t.a);  // replaces the pending one
  // A null target, or one equal to the source, is ignored, so the pending request for a survives
  // both calls.
  t.machine->Sequencer.RequestTransition(&t.b, nullptr);
  t.machine->Sequencer.RequestTransition(&t.b, &t.b);
  gLog.clear();
  t.machine->Tick(0.f);
  t.machine->Tick(0.f);  // ends; the pending b -> a begins in this tick
  t.machine->Tick(0.f);  // b -> a state change
  // No update lines appear, because one transition or the other is open in all three ticks.
  EXPECT_EQ(gLog, (std::vector<std::string>{"exit a1x", "exit a1", "exit a", "enter b", "exit b", "enter a", "enter a1",
                                            "enter a1x"}));
}

TEST_F(HierarchicalStateMachineTest, TargetBelowTheRequesterExitsNothing) {
  Tree t;
  t.machine->Tick(0.f);
  // a is itself the nearest common ancestor of a and a2, so no state lies between them to be left.
  t.a.transition = &t.a2;
  t.machine->Tick(0.f);
  t.a.transition = nullptr;
  gLog.clear();
  t.machine->Tick(0.f);
  EXPECT_EQ(gLog, std::vector<std::string>{"enter a2"});  // a1 replaced without OnExit
  EXPECT_EQ(t.a.ActiveChild, &t.a2);
}

TEST_F(HierarchicalStateMachineTest, ActivitiesActivateOnceAndDelayedOnesWait) {
  Tree t;
  auto slow = std::make_shared<H::DelayActivationActivity>();
  slow->seconds = 0.05f;
  auto quick = std::make_shared<ColorActivity>();
  t.b.Add(slow);
  t.b.Add(quick);
  t.b.Add(nullptr);
  EXPECT_EQ(t.b.Activities().size(), 2u);
  t.machine->Tick(0.f);
  t.machine->Sequencer.RequestTransition(&t.a1x, &t.b);
  t.machine->Tick(0.f);  // change; enter phase starts both
  EXPECT_EQ(quick->Mode(), H::ActivityMode::Active);
  EXPECT_EQ(slow->Mode(), H::ActivityMode::Inactive);
  for (int i = 0; i < 5; ++i) {
    // The delay runs on the world's frames, which Step moves on; the ticks themselves pass no
    // time.
    Step();
    t.machine->Tick(0.f);
  }
  EXPECT_EQ(slow->Mode(), H::ActivityMode::Active);
  EXPECT_FALSE(t.machine->Sequencer.Transitioning());
  // Back to a: b's active activities are deactivated in the exit phase.
  t.machine->Sequencer.RequestTransition(&t.b, &t.a);
  // No tick lies between the request and this check: the exit phase starts inside
  // RequestTransition, while the states change on a later tick.
  EXPECT_EQ(quick->Mode(), H::ActivityMode::Inactive);
}

namespace F = PELDA_RS::DesignPatterns::StateMachine;

struct Named : F::IState {
  std::string name;
  explicit Named(std::string n) : name(std::move(n)) {}
  void OnEnter() override { gLog.push_back("enter " + name); }
  void OnExit() override { gLog.push_back("exit " + name); }
  void Update() override { gLog.push_back("update " + name); }
};
// The states get types of their own because the flat machine keeps one node per type; two objects
// of one type would share a node.
struct Idle : Named {
  Idle() : Named("idle") {}
};
struct Runner : Named {
  Runner() : Named("run") {}
};
struct Hurt : Named {
  Hurt() : Named("hurt") {}
};

TEST(FlatStateMachineTest, TransitionsAnyFirstThenCurrentAndNewStateUpdatesAtOnce) {
  gLog.clear();
  Idle idle;
  Runner run;
  Hurt hurt;
  F::StateMachine m;
  bool toRun = false, hurtNow = false, toIdle = false;
  int evaluated = 0;
  m.AddTranstion(&idle, &run, std::make_shared<F::FuncPredicate>([&] {
    ++evaluated;
    return toRun;
  }));
  m.AddTranstion(&run, &idle, std::make_shared<F::FuncPredicate>([&] { return toIdle; }));
  m.AddAnyTransition(&hurt, std::make_shared<F::FuncPredicate>([&] { return hurtNow; }));
  std::vector<std::string> changes;
  m.OnPreStateChange.Add([&](F::IState* a, F::IState* b) {
    // The first change has no previous state, hence the null check on a; the casts hold because
    // the states registered here all derive from Named.
    changes.push_back(std::string(a ? static_cast<Named*>(a)->name : "null") + ">" + static_cast<Named*>(b)->name);
  });
  m.SetState(&idle);
  m.Update();
  EXPECT_EQ(gLog, (std::vector<std::string>{"enter idle", "update idle"}));
  toRun = true;
  hurtNow = true;  // both true: the any-transition wins
  gLog.clear();
  m.Update();
  EXPECT_EQ(gLog, (std::vector<std::string>{"exit idle", "enter hurt", "update hurt"}));
  hurtNow = true;  // true any-transition to the current state: nothing, and no own transition evaluated
  evaluated = 0;
  gLog.clear();
  m.Update();
  EXPECT_EQ(gLog, std::vector<std::string>{"update hurt"});
  EXPECT_EQ(changes, (std::vector<std::string>{"null>idle", "idle>hurt"}));
  EXPECT_EQ(m.GetState(), &hurt);

  F::StateMachine empty;
  Idle other;
  // The machine knows a state only once a transition has named it, so this throws and the current
  // state stays null.
  EXPECT_THROW(empty.SetState(&other), std::out_of_range);
  EXPECT_EQ(empty.GetState(), nullptr);
}

TEST(FlatStateMachineTest, FirstInstanceOfATypeIsUsedAndSameGuardTwiceEvaluatesTwice) {
  gLog.clear();
  Idle idle;
  Runner run1, run2;
  F::StateMachine m;
  int calls = 0;
  auto guard = std::make_shared<F::FuncPredicate>([&] {
    ++calls;
    return false;
  });
  m.AddTranstion(&idle, &run1, guard);
  // run2 has the type of run1, so both transitions lead to the same node. Neither they nor their
  // shared guard are merged, and one Update asks the guard twice.
  m.AddTranstion(&idle, &run2, guard);
  m.SetState(&idle);
  m.Update();
  EXPECT_EQ(calls, 2);
  m.SetState(&run2);  // the node of Run holds run1
  EXPECT_EQ(m.GetState(), &run1);
}

}  // namespace
