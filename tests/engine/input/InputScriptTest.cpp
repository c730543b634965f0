/*
 * Plays simulated input against real UI screens and checks the result, then checks device profiles
 * and the mapping of window points. Taps, keys and text, from direct calls or from a JSON script,
 * are queued in the input backend and played as the world steps, so a test has to step before it
 * looks. Taps by path are resolved to a node and pass through the raycaster, and problems met
 * during play are gathered in the backend's errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputState.h"
#include "engine/core/Time.h"
#include "engine/input/NullInputBackend.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiDump.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class InputScriptTest : public testing_support::UiFixture {};

// A small screen as a template: a panel with two buttons and a field, one button hidden
// behind a blocker that does not take rays.
constexpr const char* kScreen = R"({
  "name": "Shop",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 3}, {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Buy", "rect": {"sizeDelta": [300, 120], "anchoredPosition": [0, 200]},
     "components": [{"type": "Graphic"}, {"type": "Button",
                     "onClick": [{"target": "../Done", "method": "SetActive", "arg": true}]}]},
    {"name": "Done", "active": false, "rect": {"sizeDelta": [10, 10]}},
    {"name": "Name", "rect": {"sizeDelta": [600, 100], "anchoredPosition": [0, -200]},
     "components": [{"type": "Graphic"}, {"type": "InputField", "characterLimit": 4}]},
    {"name": "Glass", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Graphic", "raycastTarget": false}]}
  ]
})";

TEST_F(InputScriptTest, TapsByPathOnATemplateScreenGoThroughTheRaycaster) {
  std::string error;
  auto t = Template::FromJson(OrderedJson::parse(kScreen), "shop", &error);
  ASSERT_TRUE(t) << error;
  GameObject* shop = Instantiate(*t, Rect(canvas));
  ASSERT_NE(shop, nullptr);
  auto* buy = shop->transform()->Find("Buy")->gameObject()->GetComponent<Button>();
  int clicks = 0;
  // This listener is added next to the onClick call configured in the template; one click must run
  // both.
  buy->onClick.AddListener([&] { ++clicks; });

  // Instantiate adds "(Clone)" to the root's name, so paths need it. Glass covers the whole
  // screen, but its raycastTarget is false, so the tap passes through to Buy.
  InputSimulator::Tap("Canvas/Shop(Clone)/Buy");
  // A tap takes two frames, one for the press and one for the release.
  Step(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(shop->transform()->Find("Done")->gameObject()->activeSelf()) << "the configured call ran";

  InputSimulator::Tap("Canvas/Shop(Clone)/Name");
  Step(2);
  InputSimulator::Type("abcdef");
  Step();
  auto* field = shop->transform()->Find("Name")->gameObject()->GetComponent<InputField>();
  // The field's characterLimit of 4 drops "ef".
  EXPECT_EQ(field->text(), "abcd");

  // The dump names the nodes with their screen rects and state.
  const std::string dump = UiDump::Dump(shop);
  // The rect is counted from the bottom left of a 1080 by 1920 screen: x is 540 - 150 = 390, and y
  // is 960 + 200 - 60 = 1100. The 3 is the template's sortingOrder.
  EXPECT_NE(dump.find("Canvas/Shop(Clone)/Buy  active  rect=(390, 1100, 300, 120)  order=Default:3  raycast"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("input=\"abcd\" focused"), std::string::npos) << dump;

  // A path that names nothing is an error of the script, not a crash.
  auto* backend = InputSimulator::Backend();
  ASSERT_NE(backend, nullptr);
  InputSimulator::Tap("Canvas/Shop(Clone)/Nowhere");
  Step(2);
  // The path is resolved when the tap plays, not when it is queued, so the error exists only after
  // stepping. Exactly one also means that the earlier taps raised none.
  ASSERT_EQ(backend->errors().size(), 1u);
  EXPECT_NE(backend->errors()[0].find("no active node at 'Canvas/Shop(Clone)/Nowhere'"), std::string::npos);
}

TEST_F(InputScriptTest, ScriptFilesPlayAtTheirFramesAndBadFilesAreRefusedWhole) {
  auto* backend = InputSimulator::Backend();
  ASSERT_NE(backend, nullptr);
  struct Bad {
    const char* text;
    const char* error;
  } bad[] = {
      {"{", "not valid JSON"},
      {R"({"events": 3})", "expected a list"},
      {R"([{"frame": -1, "tap": [1, 2]}])", "events[0].frame"},
      {R"([{"tap": [1, 2]}, {"jump": true}])", "events[1]: expected one of"},
      {R"([{"drag": [1, 2]}])", "drags need"},
      {R"([{"key": "Hyper"}])", "events[0]: bad value"},
      {R"([{"tap": [1, 2]}, {"frame": 1099511627776, "tap": [1, 2]}])", "events[1].frame: 1099511627776 is out of range"},
      {R"([{"after": 2147483648, "tap": [1, 2]}])", "events[0].after: 2147483648 is out of range"},
      {R"([{"after": 1.5, "tap": [1, 2]}])", "events[0].after: expected a number of frames"},
  };
  // 2147483648 is one more than a 32-bit int holds. 1099511627776 is 2 to the power 40, which
  // would become 0 if cut to 32 bits, so the range has to be checked before narrowing.
  for (const Bad& b : bad) {
    std::string error;
    EXPECT_FALSE(backend->LoadScriptText(b.text, "s.json", error)) << b.text;
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
  // Some of the refused lists begin with a valid tap, which would be waiting here if events were
  // queued while still being read.
  EXPECT_TRUE(backend->idle()) << "nothing of a refused file is queued";

  std::string error;
  // "frame" is a frame count of the World, "after" counts on from the event before, and an event
  // with neither follows on the next frame. So down comes at 3, move at 4 and up at 4 + 2 = 6. The
  // key takes frames 7 and 8, which puts the text at 9.
  ASSERT_TRUE(backend->LoadScriptText(R"([{"frame": 3, "down": [10, 20]}, {"move": [30, 40]},
                                          {"after": 2, "up": [30, 40]}, {"key": "Space"}, {"text": "hi"}])",
                                      "s.json", error))
      << error;
  std::vector<std::string> seen;
  for (int f = 0; f < 10; ++f) {
    Step();
    const PrimaryPointer p = Input::primaryPointer();
    std::string line = std::to_string(Time::frameCount()) + ":";
    if (p.down) line += " down";
    if (p.held) line += " held";
    if (p.up) line += " up";
    if (Input::GetKeyDown(KeyCode::Space)) line += " space";
    if (!Input::inputString().empty()) line += " text=" + Input::inputString();
    if (p.held || p.up) line += " at " + std::to_string(static_cast<int>(p.position.x));
    seen.push_back(line);
  }
  // The script's frames are absolute, and the first line is frame 1 because nothing has stepped
  // the world yet; an extra Step before the loop would shift these lines. On the frame of the
  // release, held is already false.
  EXPECT_EQ(seen, (std::vector<std::string>{"1:", "2:", "3: down held at 10", "4: held at 30", "5: held at 30",
                                             "6: up at 30", "7: space", "8:", "9: text=hi", "10:"}));
}

TEST_F(InputScriptTest, ATapThatWaitsGoesOnceItsNodeTakesThePointerOrWhenTheWaitRunsOut) {
  // The same screen with a curtain over it that takes rays, as a popup still opening would.
  std::string screen = kScreen;
  // This must match the text in kScreen character for character: if find comes back with npos,
  // replace throws std::out_of_range.
  const std::string glass = R"("components": [{"type": "Graphic", "raycastTarget": false}])";
  screen.replace(screen.find(glass), glass.size(), R"("components": [{"type": "Graphic"}])");
  std::string error;
  auto t = Template::FromJson(OrderedJson::parse(screen), "shop", &error);
  ASSERT_TRUE(t) << error;
  auto* backend = InputSimulator::Backend();
  ASSERT_NE(backend, nullptr);

  struct Case {
    const char* what;
    int liftAt;        // frame the curtain goes (0: never)
    int clicksBy30;    // clicks of Buy once the script has played
    int keyFrame;      // frame the following key event came at
  } cases[] = {
      {"the curtain goes at frame 12: the tap follows it", 12, 1, 14},
      {"the curtain stays: the tap goes when the wait runs out and misses", 0, 0, 2 + 20 + 2},
  };
  // In the first case the press comes at frame 12, the release at 13 and the key at 14. In the
  // second the tap is due at 2 and waits 20 frames, so it plays at 22 and 23, and the key follows
  // at 24.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* shop = Instantiate(*t, Rect(canvas));
    ASSERT_NE(shop, nullptr);
    int clicks = 0;
    shop->transform()->Find("Buy")->gameObject()->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The World's frame count runs on from case to case, so the script's frame and the key's frame
    // are both taken relative to this start.
    const int start = Time::frameCount();
    ASSERT_TRUE(backend->LoadScriptText(R"([{"frame": )" + std::to_string(start + 2) +
                                            R"(, "tap": "Canvas/Shop(Clone)/Buy", "wait": 20},
                                             {"after": 1, "key": "Space"}])",
                                        "w.json", error))
        << error;
    int keyFrame = -1;
    for (int f = 1; f <= 30; ++f) {
      Step();
      // This runs after the step, so hiding the curtain at the end of frame 11 first counts in
      // frame 12.
      if (c.liftAt > 0 && f == c.liftAt - 1) shop->transform()->Find("Glass")->gameObject()->SetActive(false);
      if (Input::GetKeyDown(KeyCode::Space)) keyFrame = Time::frameCount() - start;
    }
    EXPECT_EQ(clicks, c.clicksBy30);
    EXPECT_EQ(keyFrame, c.keyFrame) << "later events wait behind the waiting one";
    // The next case makes a shop with the same path, so this one has to be gone at once or the
    // path could name either.
    Object::DestroyImmediate(shop);
    Step();
  }
}

TEST_F(InputScriptTest, DeviceProfilesComeFromFilesAndRefuseBadValues) {
  DeviceProfile p;
  std::string error;
  ASSERT_TRUE(DeviceProfile::Load("tall_notch", p, error)) << error;
  EXPECT_EQ(p.width, 1170);
  EXPECT_EQ(p.cutouts.size(), 1u);
  EXPECT_FALSE(DeviceProfile::Load("../secrets", p, error));
  EXPECT_FALSE(DeviceProfile::Load("no_such_phone", p, error));
  EXPECT_FALSE(DeviceProfile::FromJsonText(R"({"width": 0, "height": 10})", "x", p, error));
  EXPECT_NE(error.find("width"), std::string::npos);
  EXPECT_FALSE(DeviceProfile::FromJsonText(R"({"width": 10, "height": 10, "safeArea": [0, 0, -1, 5]})", "x", p, error));
  // p still holds tall_notch from the first load, though four loads have failed since.
  EXPECT_EQ(p.width, 1170) << "a refused file leaves the profile as it was";
  // Loading only fills p; the Screen keeps its size until SetProfile below.
  EXPECT_EQ(Screen::width(), 1080);
  ASSERT_TRUE(DeviceProfile::Load("tall_notch", p, error));
  Screen::SetProfile(p);
  EXPECT_EQ(Screen::height(), 2532);
  EXPECT_EQ(Screen::safeArea().y, 102);
}

}  // namespace

#include "engine/input/SdlInputBackend.h"

namespace {

// WindowToProfile is static and gets both sizes as arguments, so this test needs neither a world
// nor a window.
TEST(SdlInputMapping, WindowPointsBecomeProfilePixelsFromTheBottomLeftThroughTheLetterbox) {
  struct Case {
    Vector2 window, windowSize, expected;
  } cases[] = {
      // The same size: only y flips.
      {{0, 0}, {1080, 1920}, {0, 1920}},
      {{1080, 1920}, {1080, 1920}, {1080, 0}},
      // Half size: scaled by two.
      {{270, 480}, {540, 960}, {540, 960}},
      // A wide window: the profile is centred with bars left and right (scale 0.5, 270 px bars).
      {{270, 0}, {1080, 960}, {0, 1920}},
      {{540, 480}, {1080, 960}, {540, 960}},
  };
  for (const Case& c : cases) {
    // For the last case the scale is the smaller of 1080/1080 and 960/1920, so 0.5. Then x is (540
    // - 270) / 0.5 = 540, and y is 1920 - 480 / 0.5 = 960. Leaving out the bar would give an x of
    // 1080.
    const Vector2 p = SdlInputBackend::WindowToProfile(c.window, c.windowSize, {1080, 1920});
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
  }
}

}  // namespace
