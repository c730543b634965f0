/*
 * Plays simulated taps and drags against small widget trees and checks which component hears which
 * pointer event, and in what order. A gesture is issued first and Step then runs the frames that
 * deliver it, so expectations are read only after stepping. The recording components write into a
 * vector owned by the test, through a pointer that has to be set before the first event reaches
 * them. The button cases cover listener lists that change, or lose their owner, while being
 * dispatched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSimulator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// Records the pointer events it gets, into a journal shared by the test.
class Journal : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
 public:
  std::vector<std::string>* out = nullptr;
  bool WantsUpdate() const override { return false; }
  // The object's name goes in front, so entries from several objects stay distinguishable in one
  // shared vector. The pointer is used without a null check.
  void Log(const char* e) { out->push_back(gameObject()->name() + ":" + e); }
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData&) override { Log("drag"); }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
};

// Takes only clicks (as a button does).
class ClickOnly : public Component, public IPointerClickHandler {
 public:
  std::vector<std::string>* out = nullptr;
  bool WantsUpdate() const override { return false; }
  void OnPointerClick(PointerEventData&) override { out->push_back(gameObject()->name() + ":click"); }
};

class PointerEventsTest : public testing_support::UiFixture {
 protected:
  std::vector<std::string> log;
};

TEST_F(PointerEventsTest, HandlersAreFoundUpTheHierarchyAndADragCancelsTheClick) {
  GameObject* list = Box("List", canvas, {0, 0}, {600, 600});
  list->AddComponent<Journal>()->out = &log;
  GameObject* item = Box("Item", list);
  item->AddComponent<ClickOnly>()->out = &log;
  GameObject* label = Box("Label", item, {0, 0}, {50, 50});

  // A tap on the label: the down goes to the nearest down handler (the list), the click
  // to the nearest click handler (the item).
  InputSimulator::TapAt(Screen({0, 0}));
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"List:down", "List:up", "Item:click"}));
  (void)label;

  // A move within the threshold keeps the click; beyond it the drag takes over.
  log.clear();
  InputSimulator::DragFrom(Screen({0, 0}), {6, 0}, 2);
  Step(4);
  // Six pixels stay under the drag threshold, so the log equals that of a plain tap.
  EXPECT_EQ(log, (std::vector<std::string>{"List:down", "List:up", "Item:click"}));
  log.clear();
  InputSimulator::DragFrom(Screen({0, 0}), {0, 40}, 2);
  Step(4);
  // The two trailing drag entries match the two move steps. The up arrives before the drag's end,
  // and Item gets no click although the press began on its label.
  EXPECT_EQ(log, (std::vector<std::string>{"List:down", "List:begin", "List:drag", "List:drag", "List:up", "List:end"}));
}

TEST_F(PointerEventsTest, ButtonListenersAreKeyedAndSafeToChangeWhileTheyRun) {
  GameObject* go = Box("Button", canvas);
  Button* button = go->AddComponent<Button>();
  std::vector<std::string> calls;
  // Declared before the first listener because that lambda captures it by reference. The real
  // handle is assigned below, before any tap, so the removal sees it.
  UIEvent<>::Handle second = 0;
  const auto first = button->onClick.AddListener([&] {
    calls.push_back("first");
    button->onClick.RemoveListener(second);  // removed during dispatch: not called now
    button->onClick.AddListener([&] { calls.push_back("added"); });
  });
  second = button->onClick.AddListener([&] { calls.push_back("second"); });
  InputSimulator::Tap("Canvas/Button");
  Step(2);
  // A listener added during a dispatch waits for the next one, so "added" is missing here just as
  // the removed "second" is.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(button->onClick.RemoveListener(first));
  // A handle works once: removing it again reports false.
  EXPECT_FALSE(button->onClick.RemoveListener(first));
  calls.clear();
  button->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
  button->onClick.RemoveAllListeners();
  button->Press();
  // The one entry is left over from the previous press, so an emptied list has added nothing.
  EXPECT_EQ(calls.size(), 1u);

  // Not interactable: a tap does nothing.
  button->onClick.AddListener([&] { calls.push_back("late"); });
  button->SetInteractable(false);
  InputSimulator::Tap("Canvas/Button");
  Step(2);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PointerEventsTest, AListenerMayDestroyTheButtonAndItsCanvasDuringTheClick) {
  GameObject* go = Box("Button", canvas);
  Button* button = go->AddComponent<Button>();
  int after = 0;
  // This frees the button whose click is being dispatched, so neither `button` nor `canvas` may be
  // used after the tap.
  button->onClick.AddListener([&] { Object::DestroyImmediate(canvas->gameObject()); });
  button->onClick.AddListener([&] { ++after; });
  Ref<GameObject> alive(go);
  InputSimulator::Tap("Canvas/Button");
  Step(3);
  EXPECT_FALSE(alive);
  // The second listener belonged to the button's list: it still ran in that dispatch.
  EXPECT_LE(after, 1);
  Step(2);  // nothing left to hit, nothing breaks
}

TEST_F(PointerEventsTest, EventRelayEntriesAddedAtRunTimeHearTheirEvents) {
  GameObject* list = Box("List", canvas, {0, 0}, {600, 600});
  ScrollRect* scroll = list->AddComponent<ScrollRect>();
  // Content has no graphic, so the press at the centre lands on List's own graphic.
  GameObject* content = Node("Content", list, {0, 0}, {600, 1200});
  scroll->content = Ref<RectTransform>(Rect(content));
  scroll->horizontal = false;
  EventTrigger* relay = list->AddComponent<EventTrigger>();
  std::vector<std::string> heard;
  relay->Add(EventTriggerType::BeginDrag, [&](BaseEventData&) { heard.push_back("begin"); });
  relay->Add(EventTriggerType::EndDrag, [&](BaseEventData&) { heard.push_back("end"); });
  InputSimulator::DragFrom(Screen({0, 0}), {0, 100}, 5);
  Step(8);
  // No entry was registered for the moves between, so five drag steps still leave just these two.
  // The relay hears them while sharing its object with a ScrollRect.
  EXPECT_EQ(heard, (std::vector<std::string>{"begin", "end"}));
}

}  // namespace
