// Widget event lists: a listener that removes itself, or clears its list, while it runs keeps
// its closure (and what it captured) alive until it returns, on every widget kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/widgets/Button.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/events/UIEvent.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// What the running listener sees. It lives outside the closure, so the listener can still
// report after its closure was (wrongly) freed under it.
struct Probe {
  bool running = false;
  bool freedWhileRunning = false;
  int firstCalls = 0, secondCalls = 0;
  std::function<void()> removeFirst, clearAll;
} gProbe;

// Captured by the listener: its destructor tells whether the closure died while running.
struct Canary {
  Canary() = default;
  Canary(const Canary&) = default;
  ~Canary() {
    if (gProbe.running) gProbe.freedWhileRunning = true;
  }
  std::string payload = std::string(64, 'x');  // on the heap, as a real capture would be
};

enum class Removal { Self, All };

// Two listeners on one widget event; the first removes itself, or the whole list, when run.
template <typename... Args>
void Listen(UIEvent<Args...>& event, Removal removal) {
  gProbe = Probe{};
  const auto first = event.AddListener([canary = Canary{}, removal](Args...) {
    gProbe.running = true;
    ++gProbe.firstCalls;
    if (removal == Removal::Self) gProbe.removeFirst(); else gProbe.clearAll();
    // Still ours: reading the capture after the removal.
    if (canary.payload.size() != 64) gProbe.freedWhileRunning = true;
    gProbe.running = false;
  });
  event.AddListener([](Args...) { ++gProbe.secondCalls; });
  gProbe.removeFirst = [&event, first] { event.RemoveListener(first); };
  gProbe.clearAll = [&event] { event.RemoveAllListeners(); };
}

class WidgetEventTest : public testing_support::UiFixture {
 public:
  void Frame() { Step(); }
};
using UiFixture = WidgetEventTest;

struct WidgetCase {
  const char* name;
  // Builds the widget, listens on its event, returns what fires that event.
  std::function<std::function<void()>(UiFixture&, Removal)> build;
};

std::vector<WidgetCase> WidgetCases() {
  return {
      {"Button.onClick",
       [](UiFixture& f, Removal r) -> std::function<void()> {
         Button* b = f.Box("Button", f.canvas)->AddComponent<Button>();
         Listen(b->onClick, r);
         return [b] { b->Press(); };
       }},
      {"Toggle.onValueChanged",
       [](UiFixture& f, Removal r) -> std::function<void()> {
         Toggle* t = f.Box("Toggle", f.canvas)->AddComponent<Toggle>();
         Listen(t->onValueChanged, r);
         return [t] { t->SetIsOn(!t->isOn()); };
       }},
      {"Slider.onValueChanged",
       [](UiFixture& f, Removal r) -> std::function<void()> {
         Slider* s = f.Box("Slider", f.canvas)->AddComponent<Slider>();
         Listen(s->onValueChanged, r);
         return [s] { s->SetValue(s->value() < 0.5f ? 0.8f : 0.2f); };
       }},
      {"ScrollRect.onValueChanged",
       [](UiFixture& f, Removal r) -> std::function<void()> {
         GameObject* view = f.Box("View", f.canvas, {0, 0}, {400, 400});
         ScrollRect* s = view->AddComponent<ScrollRect>();
         GameObject* content = f.Node("Content", view, {0, 0}, {400, 2000});
         UiFixture::Rect(content)->SetAnchors({0, 1}, {1, 1});
         UiFixture::Rect(content)->SetPivot({0.5f, 1});
         UiFixture::Rect(content)->SetSizeDelta({0, 2000});
         s->content = Ref<RectTransform>(UiFixture::Rect(content));
         s->horizontal = false;
         s->movementType = ScrollRect::MovementType::Clamped;
         Listen(s->onValueChanged, r);
         // The list reports its move in its late update.
         return [s, &f] {
           s->SetVerticalNormalizedPosition(s->normalizedPosition().y < 0.5f ? 0.8f : 0.2f);
           f.Frame();
         };
       }},
      {"InputField.onValueChanged",
       [](UiFixture& f, Removal r) -> std::function<void()> {
         InputField* in = f.Box("Field", f.canvas, {0, 0}, {600, 100})->AddComponent<InputField>();
         Listen(in->onValueChanged, r);
         return [in] { in->SetText(in->text() == "a" ? "b" : "a"); };
       }},
      {"EventTrigger entry",
       [](UiFixture& f, Removal r) -> std::function<void()> {
         EventTrigger* t = f.Box("Trigger", f.canvas)->AddComponent<EventTrigger>();
         t->triggers().push_back(EventTrigger::Entry{});
         Listen(t->triggers().back().callback, r);
         return [t] {
           PointerEventData e;
           t->OnPointerClick(e);
         };
       }},
  };
}

TEST_F(WidgetEventTest, AListenerRemovingItselfOrItsListKeepsItsClosureUntilItReturns) {
  for (Removal removal : {Removal::Self, Removal::All}) {
    for (const WidgetCase& c : WidgetCases()) {
      SCOPED_TRACE(std::string(c.name) + (removal == Removal::Self ? ", removes itself" : ", clears the list"));
      std::function<void()> fire = c.build(*this, removal);
      Step();
      gProbe.firstCalls = gProbe.secondCalls = 0;
      fire();
      EXPECT_EQ(gProbe.firstCalls, 1);
      EXPECT_FALSE(gProbe.freedWhileRunning) << "the running listener's closure was freed";
      // Clearing the list from the first listener stops the second in the same raise.
      EXPECT_EQ(gProbe.secondCalls, removal == Removal::Self ? 1 : 0);
      // Removed is removed: the next raise runs only what is left.
      fire();
      EXPECT_EQ(gProbe.firstCalls, 1);
      EXPECT_EQ(gProbe.secondCalls, removal == Removal::Self ? 2 : 0);
      // Each widget goes before the next case, so no late update of this one runs under it.
      for (Transform* t : canvas->transform()->children().ToVector()) Object::DestroyImmediate(t->gameObject());
      gProbe = Probe{};
    }
  }
}

}  // namespace
