/*
 * Exercises the full-screen input blocker, an overlay whose canvas is enabled while at least one
 * lock key is held, and the scoped hold that takes a key and gives it back. The tests lock and
 * unlock keys directly, tap a button beneath the overlay, and end holds by scope, exception, task
 * failure, cancellation, move and early release. Holds reach the same blocker instance that the
 * fixture creates, so its state shows whether a key was returned.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/widgets/Button.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/ui/framework/WidgetTemplates.h"
#include "ui/framework/FullScreenBlockerHold.h"
#include "ui/framework/UIFullScreenBlocker.h"
#include "ui/framework/WidgetTypes.h"

using namespace eng;

namespace {

class UIFullScreenBlockerTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    WidgetTypes::Register();
    GameObject* go = testing_support::InstantiateWidget("UIFullScreenBlocker");
    // Instantiating yields null when the template cannot be loaded, so this fatal check has to
    // come before the component lookup.
    ASSERT_NE(go, nullptr);
    blocker = go->GetComponent<UIFullScreenBlocker>();
    ASSERT_EQ(UIFullScreenBlocker::Instance(), blocker);
  }
  bool Shown() const { return blocker->canvas->enabled(); }

  UIFullScreenBlocker* blocker = nullptr;
};

TEST_F(UIFullScreenBlockerTest, KeysAreASetAndMinusOneReleasesAll) {
  EXPECT_FALSE(Shown()) << "the authored overlay starts released";
  struct Op {
    bool lock;
    int key;
    bool shownAfter;
  };
  // One blocker serves all the sequences, and each ends with no key held so the next starts
  // released. In the first, locking 2 and 3 and then unlocking 2 leaves 3 in the set, so the
  // overlay stays until 3 goes too.
  const std::vector<std::vector<Op>> sequences = {
      {{true, 2, true}, {true, 3, true}, {false, 2, true}, {false, 3, false}},
      {{true, 5, true}, {true, 5, true}, {false, 5, false}},  // not counted
      {{true, 0, true}, {true, 36, true}, {true, 99, true}, {false, -1, false}},
      {{false, 4, false}},  // releasing a key nobody holds
      {{true, 7, true}, {false, 8, true}, {false, 7, false}},
  };
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    for (const Op& op : sequences[s]) {
      if (op.lock) blocker->Lock(op.key);
      else blocker->Unlock(op.key);
      EXPECT_EQ(Shown(), op.shownAfter) << "sequence " << s << (op.lock ? " lock " : " unlock ") << op.key;
      EXPECT_EQ(blocker->IsLocked(), op.shownAfter);
    }
  }
  blocker->Lock(2);
  EXPECT_TRUE(blocker->canvas->overrideSorting());
  EXPECT_EQ(blocker->canvas->sortingLayerName(), SortingLayer::kTop);
}

TEST_F(UIFullScreenBlockerTest, SwallowsTapsByPathWhileHeldAndEnablingReleasesAll) {
  GameObject* play = Box("Play", canvas, {0, 0}, {300, 120});
  Button* button = play->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  blocker->Lock(36);
  // The tap lands where the named button is, and whatever lies on top there receives it. The click
  // count therefore tells whether the overlay was in the way.
  InputSimulator::Tap("Canvas/Play");
  Step(2);
  EXPECT_EQ(clicks, 0) << "the overlay on the top layer took the tap";
  EXPECT_EQ(TopAt(Screen({0, 0})), "Shield");

  blocker->Unlock(36);
  InputSimulator::Tap("Canvas/Play");
  Step(2);
  EXPECT_EQ(clicks, 1);

  // Two keys are left held on purpose, so that switching the object off and on is what clears
  // them, with no unlock involved.
  blocker->Lock(2);
  blocker->Lock(3);
  blocker->gameObject()->SetActive(false);
  blocker->gameObject()->SetActive(true);
  EXPECT_TRUE(blocker->lockKeys().empty()) << "enabling always starts released";
  InputSimulator::Tap("Canvas/Play");
  Step(2);
  EXPECT_EQ(clicks, 2);
}

Task<void> HoldAcross(int key, int* reached, bool fail) {
  // The hold is a local of the coroutine, so it lives across the wait and is destroyed on return,
  // on a throw, or when the suspended coroutine is torn down. The reached value tells whether the
  // code after the wait ran.
  FullScreenBlockerHold hold(key);
  *reached = 1;
  auto wait = DelayFrame(3);
  co_await wait;
  *reached = 2;
  if (fail) throw std::runtime_error("claim failed");
}

TEST_F(UIFullScreenBlockerTest, HoldReleasesItsKeyOnEveryWayOut) {
  {
    FullScreenBlockerHold hold(3);
    EXPECT_TRUE(blocker->IsHeld(3));
  }
  EXPECT_FALSE(Shown()) << "scope end";

  try {
    FullScreenBlockerHold hold(7);
    throw std::runtime_error("confirm failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(Shown()) << "exception";

  // A task that fails after its wait, and one whose owner dies while it waits.
  int reached = 0;
  Task<void> failing = HoldAcross(2, &reached, true);
  // No frame has been stepped yet: the task runs up to its first wait as soon as it is called, so
  // the key is already taken.
  EXPECT_TRUE(blocker->IsHeld(2));
  Step(5);
  EXPECT_EQ(reached, 2);
  // The exception is kept in the task and comes out when the result is asked for, not while frames
  // are stepped.
  EXPECT_THROW(failing.GetResult(), std::runtime_error);
  EXPECT_FALSE(Shown()) << "failed task";

  GameObject* owner = Node("Owner", canvas);
  reached = 0;
  Task<void> cancelled = StartTask(owner, HoldAcross(8, &reached, false));
  Step();
  EXPECT_TRUE(blocker->IsHeld(8));
  // One of the three frames to wait has been stepped, so the task is still suspended. The reached
  // value staying at 1 proves it was cancelled there and did not run on to its end.
  Object::DestroyImmediate(owner);
  Step();
  EXPECT_TRUE(cancelled.IsCanceled());
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(Shown()) << "cancelled task";

  // Early release and moves release once; another flow's key stays held.
  blocker->Lock(99);
  FullScreenBlockerHold a(0);
  FullScreenBlockerHold b = std::move(a);
  EXPECT_FALSE(a.IsHolding());
  b.Release();
  b.Release();
  EXPECT_FALSE(blocker->IsHeld(0));
  EXPECT_TRUE(blocker->IsHeld(99));
}

TEST_F(UIFullScreenBlockerTest, HoldOutlivingTheBlockerDoesNothingWhenReleased) {
  FullScreenBlockerHold hold(36);
  // The blocker goes first, so the hold has no overlay left to unlock, yet it must still stop
  // counting as holding.
  Object::DestroyImmediate(blocker->gameObject());
  hold.Release();
  EXPECT_FALSE(hold.IsHolding());
}

}  // namespace
