/*
 * Drives the deselection, tooltip and sound helpers with simulated taps and checks what the
 * widgets, popup and audio backend show afterwards. Each fixture first runs the shared UI set-up,
 * then adds its own objects under the canvas, which the tests reach by path, such as "Canvas/W". A
 * tap is followed by a few stepped frames before anything is read. The tests assert that a widget
 * was selected, open or shown before they tap elsewhere, so a later "closed" or "hidden" result
 * cannot come from a widget that never reacted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/SoundDataSO.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/shell/SoundManager.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/framework/SoundUIElement.h"
#include "ui/framework/UIPlaySoundOnEnable.h"
#include "ui/framework/UIButtonTextPopup.h"
#include "ui/framework/UIDeselected.h"
#include "ui/framework/UITextPopup.h"

using namespace eng;

namespace {

class DeselectionTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Holds no selectable, so tapping it takes the selection away without giving it to anything
    // else. At 600 up it is clear of the widgets at the origin and of the dropdown lists, which
    // reach from 100 to 500 below it.
    Box("Elsewhere", canvas, {0, 600});
  }
  // Taps the widget, then somewhere that takes no selection.
  void SelectThenTapAway(const std::string& path) {
    InputSimulator::Tap(path);
    Step(3);
    InputSimulator::Tap("Canvas/Elsewhere");
    Step(3);
  }
};

// Each row builds one widget with a UIDeselected, taps it to select it, taps away, and compares
// two outcomes: whether the extra object went inactive and whether the widget went back to its
// resting state.
TEST_F(DeselectionTest, EachWidgetKindGetsItsOwnActionWhenTheSelectionLeavesIt) {
  enum class Kind { Toggle, Input, Dropdown, Button };
  struct Case {
    const char* what;
    Kind kind;
    // Decides whether objectToDeactivate is set. When it is not, the extra object still exists and
    // must stay active.
    bool withObject;
    // Expected to win over the flag: in "toggle, object and only it" the flag is true, yet the
    // object is hidden and the toggle stays on.
    bool onlyObject;
    bool flag;  // the kind's own flag (autoTurnOff..., clearInput..., closeDropdown...)
    bool objectHidden;
    bool widgetReset;  // toggle off, input not focused, list closed
  };
  // The button row leaves toggle, input and dropdown null, so its widgetReset is never compared;
  // only the object's state counts there.
  const std::vector<Case> cases = {
      {"toggle", Kind::Toggle, false, false, true, false, true},
      {"toggle, flag off", Kind::Toggle, false, false, false, false, false},
      {"toggle, object and only it", Kind::Toggle, true, true, true, true, false},
      {"toggle, object then toggle", Kind::Toggle, true, false, true, true, true},
      {"input field", Kind::Input, false, false, true, false, true},
      // (An input field also ends its editing by itself when deselected: no case with the flag off.)
      {"dropdown", Kind::Dropdown, false, false, true, false, true},
      {"dropdown, flag off", Kind::Dropdown, false, false, false, false, false},
      {"dropdown, object and only it", Kind::Dropdown, true, true, true, true, false},
      {"button, object", Kind::Button, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    GameObject* go = Box("W", canvas, {0, 0}, {300, 100});
    GameObject* extra = Node("Extra", canvas, {0, -600});
    Toggle* toggle = nullptr;
    InputField* input = nullptr;
    Dropdown* dropdown = nullptr;
    switch (c.kind) {
      case Kind::Toggle: toggle = go->AddComponent<Toggle>(); break;
      case Kind::Input: input = go->AddComponent<InputField>(); break;
      case Kind::Dropdown: {
        dropdown = go->AddComponent<Dropdown>();
        GameObject* list = Node("List", go, {0, -300}, {300, 400});
        // The row inside the list template carries a Toggle because the dropdown hands out its
        // shown rows as toggles, with isOn and SetIsOn.
        Box("Row", list)->AddComponent<Toggle>();
        dropdown->listTemplate = Rect(list);
        dropdown->AddOptions({"a", "b"});
        break;
      }
      case Kind::Button: go->AddComponent<Button>(); break;
    }
    auto* d = go->AddComponent<UIDeselected>().Get();
    if (c.withObject) d->objectToDeactivate = extra;
    d->onlyDeactivateObject = c.onlyObject;
    // One column drives all three flags together. Each row puts a single widget kind on the
    // object, so only that widget's result is read.
    d->autoTurnOffToggle = d->clearInputFieldSelection = d->closeDropdownOnDeselect = c.flag;
    Step(1);
    InputSimulator::Tap("Canvas/W");
    Step(3);
    // Guards against an empty pass: a toggle that was never switched on, or a list that never
    // opened, would look just like one that was reset on deselection.
    ASSERT_EQ(EventSystem::current()->currentSelectedGameObject(), go) << c.what;
    if (toggle) {
      ASSERT_TRUE(toggle->isOn()) << c.what;
    }
    if (input) {
      ASSERT_TRUE(input->isFocused()) << c.what;
    }
    if (dropdown) {
      ASSERT_TRUE(dropdown->IsExpanded()) << c.what;
    }

    InputSimulator::Tap("Canvas/Elsewhere");
    Step(3);
    // Compared negated because the column says "hidden": the row "toggle, object then toggle"
    // expects activeSelf() to be false and the toggle to be off as well.
    EXPECT_EQ(!extra->activeSelf(), c.objectHidden) << c.what;
    if (toggle) {
      EXPECT_EQ(!toggle->isOn(), c.widgetReset) << c.what;
    }
    if (input) {
      EXPECT_EQ(!input->isFocused(), c.widgetReset) << c.what;
    }
    if (dropdown) {
      EXPECT_EQ(!dropdown->IsExpanded(), c.widgetReset) << c.what;
    }
    // The next row reuses the names "W" and "Extra". Removing both at once keeps the path
    // "Canvas/W" pointing at a single object.
    Object::DestroyImmediate(go);
    Object::DestroyImmediate(extra);
    Step(1);
  }
}

// Covers the conflict between two reactions to one tap: a press on a row may move the selection
// off the dropdown, which is UIDeselected's cue to close the list, yet the row has to receive its
// click first. The component runs with its default flags here.
TEST_F(DeselectionTest, ADropdownRowTakesItsClickAndATapOutsideClosesTheList) {
  GameObject* go = Box("Pick", canvas, {0, 0}, {300, 100});
  auto* dropdown = go->AddComponent<Dropdown>().Get();
  GameObject* list = Node("List", go, {0, -300}, {300, 400});
  Box("Row", list, {0, 0}, {300, 80})->AddComponent<Toggle>();
  dropdown->listTemplate = Rect(list);
  dropdown->AddOptions({"a", "b"});
  go->AddComponent<UIDeselected>();
  Step(1);
  InputSimulator::Tap("Canvas/Pick");
  Step(3);
  ASSERT_TRUE(dropdown->IsExpanded());
  // Rows are created when the list opens and sit beside the template under "List", so the path
  // takes the name from the shown item instead of assuming "Row".
  InputSimulator::Tap("Canvas/Pick/List/" + dropdown->shownItems()[1]->gameObject()->name());
  Step(3);
  EXPECT_EQ(dropdown->value(), 1) << "the row's click landed";
  EXPECT_FALSE(dropdown->IsExpanded());
  // Opens the list a second time to try the other way out: a tap outside must close it and leave
  // the value at 1.
  InputSimulator::Tap("Canvas/Pick");
  Step(3);
  ASSERT_TRUE(dropdown->IsExpanded());
  InputSimulator::Tap("Canvas/Elsewhere");
  Step(3);
  EXPECT_FALSE(dropdown->IsExpanded()) << "closed on the frame the selection left";
  EXPECT_EQ(dropdown->value(), 1);
}

// With no selectable on the object there is no selection to lose, so the component is expected to
// disable itself within the first two frames.
TEST_F(DeselectionTest, WithoutASelectableTheComponentTurnsItselfOff) {
  GameObject* go = Box("Plain", canvas);
  auto* d = go->AddComponent<UIDeselected>().Get();
  Step(2);
  EXPECT_FALSE(d->enabled());
}

TEST_F(DeselectionTest, ADropdownOpensOnATapAndAChosenRowSetsTheValueAndClosesIt) {
  GameObject* go = Box("Pick", canvas, {0, 0}, {300, 100});
  auto* dropdown = go->AddComponent<Dropdown>().Get();
  GameObject* list = Node("List", go, {0, -300}, {300, 400});
  GameObject* row = Box("Row", list, {0, 0}, {300, 80});
  row->AddComponent<Toggle>();
  Node("Label", row)->AddComponent<Text>();
  GameObject* caption = Node("Caption", go);
  dropdown->captionText = caption->AddComponent<Text>();
  dropdown->listTemplate = Rect(list);
  dropdown->AddOptions({"English", "Tiếng Việt"});
  // Collects each reported value instead of a flag, so the comparisons with {1} below also catch a
  // repeated event.
  std::vector<int> changes;
  dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
  Step(1);
  // The template was built active; the dropdown has to hide it during start-up and show the first
  // option in the caption.
  EXPECT_FALSE(list->activeSelf());
  EXPECT_EQ(dropdown->captionText->text(), "English");

  InputSimulator::Tap("Canvas/Pick");
  Step(3);
  ASSERT_TRUE(dropdown->IsExpanded());
  ASSERT_EQ(dropdown->shownItems().size(), 2u);
  // The row of the current value, index 0, comes up already on.
  EXPECT_TRUE(dropdown->shownItems()[0]->isOn());
  EXPECT_EQ(dropdown->shownItems()[1]->GetComponentInChildren<Text>()->text(), "Tiếng Việt");
  // Switches the row's toggle directly instead of tapping it. The dropdown must react to the
  // toggle's change alone: take index 1, update the caption, fire once and close.
  dropdown->shownItems()[1]->SetIsOn(true);
  Step(1);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_FALSE(list->activeSelf());
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(dropdown->captionText->text(), "Tiếng Việt");
  EXPECT_EQ(changes, std::vector<int>{1});
  dropdown->SetValue(7);  // clamped to the last option, unchanged: no event
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(changes, std::vector<int>{1});
}

// One tooltip shared by two info buttons, 300 to the left and right of the centre, so that moving
// from one owner to the other can be observed.
class TooltipTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* go = Node("Tooltip", canvas, {0, 0}, {1080, 1920});
    GameObject* panel = Node("Panel", go, {0, 0}, {400, 200});
    popup = go->AddComponent<UITextPopup>().Get();
    popup->mainPanel = Rect(panel);
    popup->contentText = Node("Text", panel)->AddComponent<Text>();
    // The panel is placed at the owner's position plus this offset: for InfoA at (-300, 0) from
    // the centre, that is (-300, 150).
    popup->panelOffset = Vector3(0, 150, 0);
    // The buttons come after the popup because InfoButton copies the popup pointer into each of
    // them; made earlier, they would hold null.
    first = InfoButton("InfoA", {-300, 0}, "info_a");
    second = InfoButton("InfoB", {300, 0}, "info_b");
    Box("Elsewhere", canvas, {0, -700});
  }
  UIButtonTextPopup* InfoButton(const std::string& name, Vector2 at, const std::string& key) {
    GameObject* go = Box(name, canvas, at);
    go->AddComponent<Button>();
    auto* b = go->AddComponent<UIButtonTextPopup>().Get();
    b->textKey = key;
    b->textPopup = popup;
    return b;
  }
  UITextPopup* popup = nullptr;
  UIButtonTextPopup* first = nullptr;
  UIButtonTextPopup* second = nullptr;
};

// Follows one popup through its states: hidden at start, shown for A, kept on a second tap on A,
// handed to B, then hidden by a tap elsewhere.
TEST_F(TooltipTest, ShowsBesideItsOwnerKeepsOnAPressInsideAndHidesOnAPressOutside) {
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "hidden from the start";
  EXPECT_EQ(popup->parentCanvas(), canvas);
  InputSimulator::Tap("Canvas/InfoA");
  Step(3);
  ASSERT_TRUE(popup->IsShown());
  EXPECT_EQ(popup->CurrentOwner(), first->transform());
  EXPECT_EQ(popup->contentText->text(), "info_a");
  const Vector3 at = popup->mainPanel->position();
  EXPECT_NEAR(at.x, first->transform()->position().x, 1e-3f);
  EXPECT_NEAR(at.y, first->transform()->position().y + 150.f, 1e-3f);

  // Works as a marker: showing the popup again would write "info_a" over it, so finding "changed"
  // afterwards proves that the popup was left alone.
  popup->contentText->SetText("changed");  // a second tap must not re-show
  InputSimulator::Tap("Canvas/InfoA");
  Step(3);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(popup->contentText->text(), "changed");

  InputSimulator::Tap("Canvas/InfoB");
  Step(3);
  ASSERT_TRUE(popup->IsShown()) << "the press outside A hid it, the click on B showed it again";
  EXPECT_EQ(popup->CurrentOwner(), second->transform());
  EXPECT_EQ(popup->contentText->text(), "info_b");
  EXPECT_NEAR(popup->mainPanel->position().x, second->transform()->position().x, 1e-3f);

  InputSimulator::Tap("Canvas/Elsewhere");
  Step(3);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // Hiding must also forget the owner, not just deactivate the object.
  EXPECT_EQ(popup->CurrentOwner(), nullptr);
}

TEST_F(TooltipTest, ATooltipHiddenBeforeItFirstRanIsShownByItsFirstShow) {
  // A screen that closes the tooltip while preparing (before the tooltip ever ran) and shows
  // it later: the tooltip's own start-up must not undo that show.
  GameObject* holder = Node("Holder", canvas, {0, 0}, {1080, 1920});
  // The parent is inactive before the tooltip is added, so activating it later is what first runs
  // the component, after Hide has already been called.
  holder->SetActive(false);
  GameObject* go = Node("Late", holder, {0, 0}, {1080, 1920});
  auto* late = go->AddComponent<UITextPopup>().Get();
  late->mainPanel = Rect(Node("Panel", go, {0, 0}, {400, 200}));
  late->contentText = Node("Text", late->mainPanel->gameObject())->AddComponent<Text>();
  late->Hide();
  holder->SetActive(true);
  // Redirects button A from the shared popup to this one; the tap below then makes the first show.
  first->textPopup = late;
  InputSimulator::Tap("Canvas/InfoA");
  Step(3);
  EXPECT_TRUE(late->IsShown());
  EXPECT_EQ(late->contentText->text(), "info_a");
  EXPECT_EQ(late->parentCanvas(), canvas);
  InputSimulator::Tap("Canvas/Elsewhere");
  Step(3);
  EXPECT_FALSE(late->gameObject()->activeSelf());
}

// A null popup must be tolerated by the click, and the shared popup from SetUp must not appear in
// its place.
TEST_F(TooltipTest, AButtonWithoutAPopupDoesNothing) {
  first->textPopup = nullptr;
  InputSimulator::Tap("Canvas/InfoA");
  Step(3);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// Replaces the audio output with a null backend whose voice list shows what is playing, and gives
// the sound manager a table with the one clip the tests use.
class SoundHelpersTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    auto b = std::make_unique<NullAudioBackend>();
    // The raw pointer has to be taken before the move on the next line. The audio system owns the
    // backend from then on; this pointer only observes it.
    backend_ = b.get();
    AudioSystem::Current().UseBackend(std::move(b));
    SoundManager* m = SoundManager::Instance();
    auto table = std::make_shared<SoundDataSO>();
    table->soundDataList.push_back(SoundData{AudioClipName::SFX_ButtonClick, AudioClipAddress{"SFX_ButtonClick.wav"}, 1.f});
    m->soundDataSO = table;
  }
  NullAudioBackend* backend_ = nullptr;
};

TEST_F(SoundHelpersTest, AReleaseOverTheElementPlaysItsClipAndAnAppearancePlaysTheOther) {
  GameObject* go = Box("Tap", canvas);
  go->AddComponent<Button>();
  go->AddComponent<SoundUIElement>()->ClipName = AudioClipName::SFX_ButtonClick;
  InputSimulator::Tap("Canvas/Tap");
  Step(3);
  EXPECT_EQ(backend_->Voices().size(), 1u);
  // Empties the voice list, so the checks that follow start from zero.
  SoundManager::Instance()->StopOneShot();

  // The press starts on the element at the centre and the release lands 600 away, so no clip may
  // play: the release position decides, not the press.
  InputSimulator::DragFrom(Screen({0, 0}), {0, 600}, 3);  // slides off before release
  Step(6);
  EXPECT_TRUE(backend_->Voices().empty());

  GameObject* shown = Node("Shown", canvas);
  // Inactive before the component is added, so that adding it plays nothing and soundName can be
  // set first.
  shown->SetActive(false);
  shown->AddComponent<UIPlaySoundOnEnable>()->soundName = AudioClipName::SFX_ButtonClick;
  EXPECT_TRUE(backend_->Voices().empty());
  // The voice is expected as soon as SetActive returns, with no frame stepped in between.
  shown->SetActive(true);
  EXPECT_EQ(backend_->Voices().size(), 1u);
}

}  // namespace
