/*
 * Drives an ImGui overlay with simulated input and checks which side, overlay or game, receives
 * it. The fixture registers a drawer that builds one window and records clicked items in presses.
 * Tests queue input through InputSimulator, then call Frames, which steps the world and gathers
 * what Input shows the game. Comparing the two records tells whether the overlay kept an input or
 * let it through.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/devgui/DevGui.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/platform/Screen.h"
#include "support/HeadlessWorld.h"

using eng::DevGui;
using eng::Input;
using eng::InputSimulator;
using eng::KeyCode;
using eng::Vector2;
namespace devgui = eng::devgui;

namespace {

// A window of buttons and a text field at a known place; what the game saw of each frame.
class DevGuiTest : public testing_support::HeadlessWorld {
 protected:
  // The overlay belongs to the current World, so it is fetched after the base has set up.
  void SetUp() override {
    HeadlessWorld::SetUp();
    gui_ = DevGui::Current();
    gui_->AddDrawer([this] {
      ImGui::SetNextWindowPos(ImVec2(100, 100));
      ImGui::SetNextWindowSize(ImVec2(600, 500));
      if (devgui::Begin("Tools")) {
        // ImGui shows only the text before ## but builds the item's ID from the whole label, so
        // the two Add buttons look alike and stay separate items.
        if (devgui::Button("Add##first")) presses.push_back("first");
        if (devgui::Button("Add##second")) presses.push_back("second");
        if (devgui::Button("Other")) presses.push_back("other");
        devgui::InputText("Name", name);
        if (devgui::Checkbox("Enabled", &enabled)) presses.push_back("toggle");
      }
      // Called whatever Begin returned, as ImGui asks for windows.
      devgui::End();
    });
    Step(2);  // the window exists and its items are known
  }
  // Runs frames and notes what the game saw.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Step();
      // A press shows as down for a single frame, so it is latched here; a look after the loop
      // would miss it.
      gameSawPress = gameSawPress || Input::GetMouseButtonDown(0);
      gameSawKey = gameSawKey || Input::GetKeyDown(KeyCode::A);
      gameSawF1 = gameSawF1 || Input::GetKeyDown(KeyCode::F1);
      gameSawText += Input::inputString();
    }
  }

  DevGui* gui_ = nullptr;
  std::vector<std::string> presses;
  std::string name;
  bool enabled = false;
  bool gameSawPress = false, gameSawKey = false, gameSawF1 = false;
  std::string gameSawText;
};

TEST_F(DevGuiTest, ItemsAreTappedByWindowAndLabelAndTheRepeatsByNumber) {
  struct Case {
    std::string path;
    std::vector<std::string> presses;
  } cases[] = {
      {"DevGui/Tools/Add", {"first"}},
      {"DevGui/Tools/Add#1", {"first"}},
      {"DevGui/Tools/Add#2", {"second"}},
      {"DevGui/Tools/Other", {"other"}},
      {"DevGui/Tools/Enabled", {"toggle"}},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so a press left from the case before cannot satisfy this one.
    presses.clear();
    InputSimulator::Tap(c.path);
    Frames(3);
    EXPECT_EQ(presses, c.presses) << c.path;
  }
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(gameSawPress) << "a press on the overlay never reaches the game";

  // Paths that name nothing say so, with the windows there are.
  for (const std::string path : {"DevGui/Tools/Add#3", "DevGui/Tools/Missing", "DevGui/Other/Add"}) {
    Vector2 p;
    std::string error;
    EXPECT_FALSE(InputSimulator::ScreenPointOf(path, p, error)) << path;
    EXPECT_NE(error.find("'Tools'"), std::string::npos) << error;
  }
}

TEST_F(DevGuiTest, ItemRectanglesAreScreenPointsFromTheBottomLeft) {
  const auto* item = gui_->Find("Tools/Other");
  ASSERT_TRUE(item);
  const float h = static_cast<float>(eng::Screen::height());
  // The window's top-left is (100, 100) from the top: every item lies inside it, y up.
  EXPECT_GE(item->rect.x, 100.f);
  EXPECT_LE(item->rect.x + item->rect.width, 700.f);
  EXPECT_LE(item->rect.y + item->rect.height, h - 100.f);
  // The window is 500 high and starts 100 below the top, so its bottom is 600 below it. On a
  // screen 1920 high, items lie between y 1320 and 1820.
  EXPECT_GE(item->rect.y, h - 600.f);
  EXPECT_TRUE(item->visible);
}

TEST_F(DevGuiTest, ThePointerOutsideTheWindowsStaysTheGames) {
  // The window spans x from 100 to 700, so 900 is to its right.
  InputSimulator::TapAt(Vector2(900.f, 200.f));
  Frames(3);
  EXPECT_TRUE(gameSawPress);
  EXPECT_TRUE(presses.empty());
}

TEST_F(DevGuiTest, AFocusedTextFieldTakesKeysAndTextButF1) {
  // The control for the second half: without focus the key gets through, so its absence later is
  // due to the field.
  InputSimulator::PressKey(KeyCode::A);
  Frames(2);
  EXPECT_TRUE(gameSawKey) << "keys reach the game while no field has focus";

  InputSimulator::Tap("DevGui/Tools/Name");
  Frames(3);
  // The flag stays true once set, so the A from the first half has to be cleared before the check
  // below.
  gameSawKey = false;
  InputSimulator::Type("Lâm");
  InputSimulator::PressKey(KeyCode::A);
  InputSimulator::PressKey(KeyCode::F1);
  Frames(4);
  EXPECT_EQ(name, "Lâm");
  EXPECT_TRUE(gameSawText.empty()) << gameSawText;
  EXPECT_FALSE(gameSawKey);
  EXPECT_TRUE(gameSawF1) << "F1 toggles the developer panel even while typing";
}

TEST_F(DevGuiTest, EveryWorldHasItsOwnOverlay) {
  ImGuiContext* mine = gui_->context();
  {
    eng::World other;  // the newest World is current while it lives
    DevGui* second = DevGui::Current();
    ASSERT_TRUE(second);
    EXPECT_NE(second->context(), mine);
  }
  // The other overlay's end leaves this one working.
  InputSimulator::Tap("DevGui/Tools/Other");
  // ImGui's current context is a global pointer, so this tap also shows that drawing and hit
  // testing still work after the second context is gone.
  Frames(3);
  EXPECT_EQ(presses, std::vector<std::string>{"other"});
}

}  // namespace
