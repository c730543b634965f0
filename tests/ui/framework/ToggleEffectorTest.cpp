/*
 * Checks how an effector ties a Toggle to a list of state handles and to its own on, off and
 * changed events. Handles and event listeners write into one shared journal, so a single
 * comparison covers which calls were made, in what order, and whether they were smooth or instant.
 * Tests clear the journal after setup, then call the effector directly or tap the toggle through
 * simulated input and step frames to let it be handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSimulator.h"
#include "engine/ui/widgets/Toggle.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/ToggleEffector.h"

using namespace eng;

namespace {

// A state handle that writes every call into a shared journal.
class JournalState : public AnimationStateBase {
 public:
  // Both overrides dereference this without a check, so it must be set before the effector applies
  // a state. An entry reads like "TabB:smooth1": object, kind of call, state number.
  std::vector<std::string>* journal = nullptr;
  void SetupState(int i) override { journal->push_back(gameObject()->name() + ":set" + std::to_string(i)); }
  void SetupStateSmooth(int i) override { journal->push_back(gameObject()->name() + ":smooth" + std::to_string(i)); }
};

class ToggleEffectorTest : public testing_support::UiFixture {
 protected:
  // A toggle tab with two state handles (listed B before A) and an effector whose events
  // write into the journal.
  ToggleEffector* Tab(const std::string& name, Vector2 at, ToggleGroup* group = nullptr) {
    GameObject* go = Box(name, canvas, at);
    Toggle* t = go->AddComponent<Toggle>();
    if (group) t->SetGroup(group);
    // B comes before A so that hierarchy order can be told apart from alphabetical order.
    for (const char* child : {"B", "A"}) {
      auto* s = Node(name + child, go)->AddComponent<JournalState>().Get();
      s->journal = &journal;
    }
    auto* e = go->AddComponent<ToggleEffector>().Get();
    // Reset collects the toggle and the state handles, so it has to run after both have been added
    // to the object.
    e->Reset();
    e->OnToggleOn.AddListener([this, name] { journal.push_back(name + ":on"); });
    e->OnToggleOff.AddListener([this, name] { journal.push_back(name + ":off"); });
    // The name is captured by value because the listeners outlive this call. The bool is promoted
    // to int, so the entry ends in 1 or 0.
    e->OnValueChanged.AddListener([this, name](bool v) { journal.push_back(name + ":changed" + std::to_string(v)); });
    return e;
  }
  std::vector<std::string> journal;
};

TEST_F(ToggleEffectorTest, ResetFindsTheOwnToggleAndEveryStateHandleUnderTheObjectInOrder) {
  ToggleEffector* e = Tab("Tab", {0, 0});
  EXPECT_EQ(e->Toggle.Get(), e->gameObject()->GetComponent<Toggle>());
  ASSERT_EQ(e->AnimationStates.size(), 2u);
  EXPECT_EQ(e->AnimationStates[0]->gameObject()->name(), "TabB");
  EXPECT_EQ(e->AnimationStates[1]->gameObject()->name(), "TabA");
}

TEST_F(ToggleEffectorTest, EachEntryPointRunsTheLooksAndRaisesOnlyTheEventsItShould) {
  struct Case {
    const char* what;
    void (*call)(ToggleEffector*);
    std::vector<std::string> journal;
    bool isOn;
  };
  // SetValue takes the value, whether to animate and whether to raise the changed event. The
  // toggle starts off, so the row that sets it to off shows that looks and events run even without
  // a change of value. The state rows alter the looks and leave the toggle as it was.
  const std::vector<Case> cases = {
      {"without notify on", [](ToggleEffector* e) { e->SetIsOnWithoutNotify(true); },
       {"TabB:set1", "TabA:set1", "Tab:on"}, true},
      {"value with anim and event", [](ToggleEffector* e) { e->SetValue(true, true, true); },
       {"TabB:smooth1", "TabA:smooth1", "Tab:on", "Tab:changed1"}, true},
      {"value off without anim, with event", [](ToggleEffector* e) { e->SetValue(false, false, true); },
       {"TabB:set0", "TabA:set0", "Tab:off", "Tab:changed0"}, false},
      {"state only", [](ToggleEffector* e) { e->SetState(true); }, {"TabB:set1", "TabA:set1", "Tab:on"}, false},
      {"smooth state only", [](ToggleEffector* e) { e->SetStateSmooth(false); },
       {"TabB:smooth0", "TabA:smooth0", "Tab:off"}, false},
  };
  for (const Case& c : cases) {
    // A new tab per case keeps one row's toggle value from leaking into the next; it is destroyed
    // at the end of the loop so that the name is free again.
    ToggleEffector* e = Tab("Tab", {0, 0});
    journal.clear();
    c.call(e);
    EXPECT_EQ(journal, c.journal) << c.what;
    EXPECT_EQ(e->Toggle->isOn(), c.isOn) << c.what << ": the toggle itself";
    Object::DestroyImmediate(e->gameObject());
  }
}

TEST_F(ToggleEffectorTest, ATapAnimatesRaisesOnceAndAnOnToggleCannotBeTappedAgain) {
  ToggleEffector* e = Tab("Tab", {0, 0});
  journal.clear();
  InputSimulator::Tap("Canvas/Tab");
  Step(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"TabB:smooth1", "TabA:smooth1", "Tab:on", "Tab:changed1"}));
  // Being on makes the toggle non-interactable, and this is what makes the second tap below do
  // nothing.
  EXPECT_FALSE(e->Toggle->interactable());
  journal.clear();
  InputSimulator::Tap("Canvas/Tab");
  Step(2);
  EXPECT_TRUE(journal.empty()) << "a selected toggle stays selected";
  EXPECT_TRUE(e->isOn());
}

TEST_F(ToggleEffectorTest, InAGroupTheTabLeftBehindTurnsOffAndBecomesTappableAgain) {
  GameObject* bar = Node("Bar", canvas, {0, 0}, {1000, 200});
  ToggleGroup* group = bar->AddComponent<ToggleGroup>();
  ToggleEffector* first = Tab("First", {-200, 0}, group);
  ToggleEffector* second = Tab("Second", {200, 0}, group);
  first->SetIsOnWithoutNotify(true);
  // Turning the first tab on has already written its own entries, which must not count towards the
  // tap.
  journal.clear();
  InputSimulator::Tap("Canvas/Second");
  Step(2);
  EXPECT_TRUE(second->isOn());
  EXPECT_FALSE(first->isOn());
  EXPECT_TRUE(first->Toggle->interactable());
  EXPECT_FALSE(second->Toggle->interactable());
  // The tab left behind finishes its looks and events before the new one starts, so a listener
  // sees the old tab turn off first.
  EXPECT_EQ(journal, (std::vector<std::string>{"FirstB:smooth0", "FirstA:smooth0", "First:off", "First:changed0",
                                               "SecondB:smooth1", "SecondA:smooth1", "Second:on", "Second:changed1"}));
}

TEST_F(ToggleEffectorTest, ADestroyedEffectorLeavesTheToggleWithoutItsListener) {
  ToggleEffector* e = Tab("Tab", {0, 0});
  // The toggle is fetched before the effector is destroyed, since the pointer could not be read
  // from it afterwards.
  Toggle* t = e->Toggle.Get();
  const int before = t->onValueChanged.listenerCount();
  Object::DestroyImmediate(e);
  EXPECT_EQ(t->onValueChanged.listenerCount(), before - 1);
  // The toggle is off until now, so this changes its value and raises the event the effector was
  // listening to.
  t->SetIsOn(true);  // nothing left to call into
}

}  // namespace
