/*
 * Drives toggles, sliders, input fields and scroll rects through simulated input and direct calls,
 * and checks both the state they reach and the events they raise. After a simulated tap, drag, key
 * press or typed text, frames are stepped before results are read. Listeners append to vectors,
 * which are cleared where earlier events would blur a check, so their contents and order show what
 * a single action caused. The scroll tests extend the widget fixture with a ready-made vertical
 * list and a record of its reported positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Utf.h"
#include "engine/input/Clipboard.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/NullInputBackend.h"
#include "engine/tween/Tween.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class WidgetsTest : public testing_support::UiFixture {
 protected:
  // The toggle joins its group before any frame is stepped, so the group already knows its members
  // when it makes sure that one is on.
  Toggle* MakeToggle(const std::string& name, ToggleGroup* group, Vector2 at) {
    Toggle* t = Box(name, canvas, at)->AddComponent<Toggle>();
    t->SetGroup(group);
    return t;
  }
};

TEST_F(WidgetsTest, ToggleGroupKeepsOneOnAndSetsWithoutNotifying) {
  ToggleGroup* group = Node("Group", canvas)->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", group, {-200, 0});
  Toggle* b = MakeToggle("B", group, {0, 0});
  Toggle* c = MakeToggle("C", group, {200, 0});
  std::vector<std::string> changes;
  for (Toggle* t : {a, b, c})
    t->onValueChanged.AddListener([&, t](bool on) { changes.push_back(t->gameObject()->name() + (on ? "+" : "-")); });
  // The group switches A on by this frame. Whatever that reported is dropped by the clear below,
  // so the next check sees the tap alone.
  Step();
  EXPECT_TRUE(a->isOn()) << "a group that cannot be switched off starts with one on";
  changes.clear();

  InputSimulator::Tap("Canvas/B");
  Step(2);
  // The order counts: the toggle that goes off reports before the one that goes on.
  EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
  EXPECT_FALSE(a->isOn());

  // Tapping the one that is on keeps it on.
  changes.clear();
  InputSimulator::Tap("Canvas/B");
  Step(2);
  EXPECT_TRUE(b->isOn());
  EXPECT_TRUE(changes.empty());

  // Without notification: state moves, listeners stay quiet, still one on.
  c->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(c->isOn());
  EXPECT_FALSE(b->isOn());
  EXPECT_TRUE(changes.empty());

  // From here a tap on the toggle that is on may leave the group with none. The list is still
  // empty after the silent change, so C going off is its only entry.
  group->allowSwitchOff = true;
  InputSimulator::Tap("Canvas/C");
  Step(2);
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"C-"}));
}

TEST_F(WidgetsTest, SliderValueFromTapsAndDragsInEveryDirection) {
  // The track runs from -200 to 200, so a tap at x = 100 lies (100 + 200) / 400 = 0.75 along it:
  // 75 from the left, 25 from the right. A tap at y = -100 is 0.25 up from the bottom, or 0.75
  // down from the top.
  struct Case {
    Slider::Direction dir;
    Vector2 tapAt;  // canvas point on the 400 x 400 track centred at the origin
    float expected;
  } cases[] = {
      {Slider::Direction::LeftToRight, {100, 0}, 75},
      {Slider::Direction::RightToLeft, {100, 0}, 25},
      {Slider::Direction::BottomToTop, {0, -100}, 25},
      {Slider::Direction::TopToBottom, {0, -100}, 75},
  };
  std::vector<float> seen;  // outlives the loop: the last slider's listener still writes it
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dir));
    // Gives each direction a fresh scene. The pair stays balanced with the calls the test
    // framework makes around the body, and the last slider survives for the drag below.
    TearDown();
    SetUp();
    seen.clear();
    GameObject* go = Box("Slider", canvas, {0, 0}, {400, 400});
    Slider* s = go->AddComponent<Slider>();
    GameObject* area = Node("Area", go);
    // Stretched over the whole box, so that the fill's size can be measured against 400 units.
    Rect(area)->SetAnchors({0, 0}, {1, 1});
    Rect(area)->SetSizeDelta({0, 0});
    GameObject* fill = Node("Fill", area, {0, 0}, {0, 0});
    s->fillRect = Ref<RectTransform>(Rect(fill));
    s->SetDirection(c.dir);
    s->SetMaxValue(100);
    s->SetWholeNumbers(true);
    // Added after direction, range and rounding are set, so that only the tap can be recorded.
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    InputSimulator::TapAt(Screen(c.tapAt));
    Step(2);
    EXPECT_EQ(s->value(), c.expected);
    ASSERT_EQ(seen.size(), 1u);
    // The fill covers the value from the start edge.
    const int axis = (c.dir == Slider::Direction::LeftToRight || c.dir == Slider::Direction::RightToLeft) ? 0 : 1;
    // A value of 75 gives a fill 300 units long on the slider's axis, and 25 gives 100.
    EXPECT_NEAR(Rect(fill)->rect().size()[axis], 400 * c.expected / 100, 1e-3f);
    // Whole numbers apply to silent sets too: 10.4 becomes 10, and the event count stays at the
    // one from the tap.
    s->SetValueWithoutNotify(10.4f);
    EXPECT_EQ(s->value(), 10);
    EXPECT_EQ(seen.size(), 1u);
  }
  // Dragging follows the pointer and clamps at the ends.
  Slider* s = GameObject::Find("Canvas/Slider")->GetComponent<Slider>();
  s->SetDirection(Slider::Direction::LeftToRight);
  // The drag starts at the centre, 200 units from the end, and goes far beyond it, so only
  // clamping can give exactly 100.
  InputSimulator::DragFrom(Screen({0, 0}), {1000, 0}, 4);
  Step(6);
  EXPECT_EQ(s->value(), 100);
}

TEST_F(WidgetsTest, InputFieldCountsItsLimitInUtf16UnitsAndFiltersByContentType) {
  GameObject* go = Box("Name", canvas, {0, 0}, {600, 100});
  InputField* field = go->AddComponent<InputField>();
  GameObject* placeholder = Node("Placeholder", go);
  field->placeholder = Ref<GameObject>(placeholder);
  field->SetCharacterLimit(5);
  std::vector<std::string> changed, ended, submitted;
  field->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
  Step();
  EXPECT_TRUE(placeholder->activeSelf());

  InputSimulator::Tap("Canvas/Name");
  Step(2);
  ASSERT_TRUE(field->isFocused());
  // "ab" then an emoji (two units) then "é" (one unit) then "x": the limit of 5 units
  // stops at "ab😀é", and the pair is never split.
  InputSimulator::Type("ab\xF0\x9F\x98\x80\xC3\xA9x");
  Step();
  EXPECT_EQ(field->text(), "ab\xF0\x9F\x98\x80\xC3\xA9");
  EXPECT_EQ(field->textLengthUtf16(), 5);
  EXPECT_FALSE(placeholder->activeSelf());
  // A lower limit cuts the text already there: a third unit would be the first half of the emoji,
  // so the cut falls back to two.
  field->SetCharacterLimit(3);
  EXPECT_EQ(field->text(), "ab") << "cutting to 3 units drops the whole pair";

  // Caret moves over a pair as one character; backspace removes it whole.
  field->SetText("a\xF0\x9F\x98\x80");
  // Positions count UTF-16 units: "a" takes one and the emoji two, so 3 is the end and one step
  // left lands on 1.
  field->SetCaretPosition(3);
  field->ProcessKey(KeyCode::LeftArrow, false, false);
  EXPECT_EQ(field->caretPosition(), 1);
  // Back to the end: from 1, where the arrow key left the caret, backspace would take the "a"
  // instead.
  field->SetCaretPosition(3);
  field->ProcessKey(KeyCode::Backspace, false, false);
  EXPECT_EQ(field->text(), "a");

  // Select all and copy goes through the backend's clipboard.
  field->SetText("abc");
  field->SelectAll();
  field->ProcessKey(KeyCode::C, false, true);
  EXPECT_EQ(Clipboard::Get(), "abc");

  // Relies on the focus gained by the tap above. Return raises submit and end edit once each with
  // the final text and drops the focus; the earlier edits raised neither.
  InputSimulator::PressKey(KeyCode::Return);
  Step();
  EXPECT_EQ(submitted, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
  EXPECT_FALSE(field->isFocused());

  // Append filters against the text so far. In "-12-3.4a" the leading minus stays, while the later
  // minus, the dot and the letter go, leaving "-1234". A decimal keeps its first dot only, and a
  // name gets capitals at word starts, small letters elsewhere and single spaces.
  struct Filter {
    InputField::ContentType type;
    const char* typed;
    const char* result;
  } filters[] = {
      {InputField::ContentType::IntegerNumber, "-12-3.4a", "-1234"},
      {InputField::ContentType::DecimalNumber, "1.2.3", "1.23"},
      {InputField::ContentType::Pin, "12ab34", "1234"},
      {InputField::ContentType::Alphanumeric, "a-b_c 1", "abc1"},
      {InputField::ContentType::Name, "jOHN  smith", "John Smith"},
  };
  for (const Filter& f : filters) {
    // Zero means no limit. The 3 set earlier would cut these results short.
    field->SetCharacterLimit(0);
    field->contentType = f.type;
    field->SetText("");
    field->SetCaretPosition(0);
    field->Append(f.typed);
    EXPECT_EQ(field->text(), f.result) << f.typed;
  }
  field->contentType = InputField::ContentType::Password;
  field->SetText("se\xF0\x9F\x98\x80");
  // One star per character: the emoji counts once, though the text is four UTF-16 units and six
  // UTF-8 bytes long.
  EXPECT_EQ(field->displayedText(), "***");
}

// A view 400 high over content 2000 high leaves 1600 units to scroll. Anchored y = 0 is the top,
// normalized 1, and y = 1600 is the bottom, normalized 0.
class ScrollTest : public WidgetsTest {
 protected:
  using MovementType = ScrollRect::MovementType;
  ScrollRect* MakeList(MovementType type = MovementType::Elastic) {
    GameObject* view = Box("View", canvas, {0, 0}, {400, 400});
    ScrollRect* s = view->AddComponent<ScrollRect>();
    GameObject* content = Node("Content", view, {0, 0}, {400, 2000});
    // Anchors on the view's top edge and a pivot at the content's own top make anchored y the
    // distance scrolled down. The anchors also stretch sideways, so a zero width delta means the
    // full width of the view.
    Rect(content)->SetAnchors({0, 1}, {1, 1});
    Rect(content)->SetPivot({0.5f, 1});
    Rect(content)->SetSizeDelta({0, 2000});
    Rect(content)->SetAnchoredPosition({0, 0});
    s->content = Ref<RectTransform>(Rect(content));
    s->horizontal = false;
    s->movementType = type;
    s->onValueChanged.AddListener([this](Vector2 p) { values.push_back(p.y); });
    return s;
  }
  std::vector<float> values;
};

TEST_F(ScrollTest, InertiaGlidesTheSameDistanceAtAnyFrameRate) {
  float ends[3];
  const float steps[] = {1.f / 30.f, 1.f / 60.f, 1.f / 120.f};
  for (int i = 0; i < 3; ++i) {
    RestartWithStep(steps[i]);
    // Without limits no edge stops or pulls back the content, so the distance depends on the
    // slowdown alone.
    ScrollRect* s = MakeList(MovementType::Unrestricted);
    Step();
    s->SetVelocity({0, 1000});
    // Two seconds of frames at this rate.
    Step(static_cast<int>(std::lround(2.0 / steps[i])));
    ends[i] = s->content->anchoredPosition().y;
    // The speed falls to 0.135 of itself per second: after two seconds 1000 is down to about 18,
    // with one unit of slack.
    EXPECT_LT(s->velocity().y, 1000 * 0.135f * 0.135f + 1.f);
  }
  // v0 (1 - r^2) / -ln r with r = 0.135: about 491 units.
  EXPECT_NEAR(ends[0], 491.2f, 3.f);
  // The rates are held closer to one another than to the formula, since agreement between them is
  // the point here.
  EXPECT_NEAR(ends[1], ends[0], 1.f);
  EXPECT_NEAR(ends[2], ends[0], 1.f);
}

TEST_F(ScrollTest, ElasticReturnClampingAndValueChangedOnEveryMove) {
  ScrollRect* s = MakeList(MovementType::Elastic);
  Step();
  values.clear();
  // Pulled down past the top: it springs back to the top and reports every move.
  s->content->SetAnchoredPosition({0, -150});
  Step();
  ASSERT_FALSE(values.empty()) << "a move by code is a value change";
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_NEAR(s->content->anchoredPosition().y, 0, 0.5f);
  EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-3f);
  // More than five events show that the way back was reported, not just its end. The count must
  // then stand still, so the spring has to settle and not creep on.
  const std::size_t afterReturn = values.size();
  EXPECT_GT(afterReturn, 5u);
  Step(5);
  EXPECT_EQ(values.size(), afterReturn) << "no move, no event";

  // A tween moving the content is reported the same way.
  Tween::To<Vector2>([s] { return s->content->anchoredPosition(); },
                     [s](Vector2 v) { s->content->SetAnchoredPosition(v); }, Vector2(0, 800), 0.25f);
  // The frames must outlast the quarter second of the tween, because its end value is checked.
  Step(20);
  EXPECT_NEAR(s->content->anchoredPosition().y, 800, 1e-3f);
  EXPECT_NEAR(values.back(), 1.f - 800.f / 1600.f, 1e-3f);

  // Normalized 0 is the bottom, so the content moves up by the full 2000 - 400 = 1600 units.
  s->SetNormalizedPosition({0, 0});
  Step();
  EXPECT_NEAR(s->content->anchoredPosition().y, 1600, 1e-2f);
  EXPECT_NEAR(values.back(), 0, 1e-3f);

  // Clamped: a drag past the end stops at the end.
  s->movementType = MovementType::Clamped;
  // The content already rests at its end and the drag pushes it further the same way, so any
  // movement would show.
  InputSimulator::DragFrom(Screen({0, 0}), {0, 600}, 6);
  Step(9);
  EXPECT_NEAR(s->content->anchoredPosition().y, 1600, 1e-2f);
}

TEST_F(ScrollTest, AFlickKeepsMovingAfterRelease) {
  ScrollRect* s = MakeList(MovementType::Elastic);
  Step();
  InputSimulator::DragFrom(Screen({0, 0}), {0, 300}, 5);
  // Enough frames for the drag to finish and let go, so that the position read next is where the
  // glide starts.
  Step(7);
  const float atRelease = s->content->anchoredPosition().y;
  EXPECT_GT(s->velocity().y, 100.f);
  // No input arrives in these frames: the content moves on the speed left over from the drag.
  Step(10);
  EXPECT_GT(s->content->anchoredPosition().y, atRelease + 20.f);
}

}  // namespace
