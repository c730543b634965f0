/*
 * Drives the language screen through simulated taps on node paths and checks what the player sees,
 * which language is current and what the game is told. The fixture listens on both language
 * channels of the event bus and appends to one shared list, so a test can compare the order of the
 * two notices as well as their content. A pick lives in the layer as a pending name until Apply
 * makes it current; closing drops it. The last tests work below the screen, on the row spawner and
 * on the mapping from names to codes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/shell/GameEventBus.h"
#include "tests/ui/screens/settings/SettingsFixture.h"
#include "ui/screens/settings/LanguageName.h"
#include "ui/screens/settings/UISettingLanguageLayer.h"

namespace {

using L = LayerType;

class LanguageScreenTest : public settings_test::SettingsFixture {
 protected:
  // Both listeners capture this fixture, so TearDown has to take them off the bus with the handles
  // kept here; otherwise a later language change would call into a destroyed object.
  void SetUp() override {
    SettingsFixture::SetUp();
    changed_ = GameEventBus::OnLanguageChanged.Register(kUnowned, [this](std::string l) { events.push_back("changed " + l); });
    changedEvent_ = GameEventBus::OnLanguageChangedEvent.Add(kUnowned, [this] { events.push_back("event"); });
  }
  void TearDown() override {
    GameEventBus::OnLanguageChanged.UnRegister(changed_);
    GameEventBus::OnLanguageChangedEvent.Remove(changedEvent_);
    SettingsFixture::TearDown();
  }
  // Names come back in the fixed order english, vietnam, so a plain vector comparison shows at
  // once whether none, one or both rows are on. The layer must be live with both rows present,
  // because the nodes are used without a null check.
  std::vector<std::string> RowsOn() const {
    std::vector<std::string> on;
    for (const char* row : {"english", "vietnam"})
      if (Node(L::SettingLanguageLayer, std::string("Window/List/") + row)->GetComponent<eng::Toggle>()->isOn()) on.push_back(row);
    return on;
  }
  std::string Current() const { return eng::Localization::Current().CurrentLanguageCode(); }
  std::vector<std::string> events;
  ActionSealed<std::string>::Handle changed_ = 0;
  std::uint64_t changedEvent_ = 0;
};

TEST_F(LanguageScreenTest, OpeningMarksTheCurrentRowAndAPickWithoutApplyChangesNothing) {
  Open(&LayerManager::ShowSettingLanguageLayer);
  EXPECT_EQ(RowsOn(), std::vector<std::string>{"english"});
  EXPECT_EQ(TextOf(L::SettingLanguageLayer, "Window/List/vietnam/Name"), "Vietnamese");
  Tap(L::SettingLanguageLayer, "Window/List/vietnam");
  // The pending value is the language's display name, while Current() returns a code, so the two
  // are never compared with each other.
  EXPECT_EQ(LayerAs<UISettingLanguageLayer>(L::SettingLanguageLayer)->pendingLanguage, "Vietnamese");
  EXPECT_EQ(Current(), "en-US");
  Tap(L::SettingLanguageLayer, "Window/Close");
  EXPECT_FALSE(Visible(L::SettingLanguageLayer));
  EXPECT_EQ(Current(), "en-US");
  EXPECT_TRUE(events.empty());
  Open(&LayerManager::ShowSettingLanguageLayer);
  EXPECT_EQ(RowsOn(), std::vector<std::string>{"english"}) << "opened again from the current language";
  // The earlier pick of Vietnamese must not survive the close, or pressing Apply now would switch
  // a language nobody picked this time.
  EXPECT_EQ(LayerAs<UISettingLanguageLayer>(L::SettingLanguageLayer)->pendingLanguage, "English {United States}");
}

TEST_F(LanguageScreenTest, ApplySetsTheLanguageClosesAndTellsTheGameNowAndOnTheNextFrame) {
  Open(&LayerManager::ShowSettingLanguageLayer);
  Tap(L::SettingLanguageLayer, "Window/List/vietnam");
  EXPECT_EQ(RowsOn(), std::vector<std::string>{"vietnam"}) << "one row of the group";
  // The simulator is called directly because the fixture's Tap steps three frames by default,
  // which would run past the one frame where the event has come and the hub is still silent.
  eng::InputSimulator::Tap(PathOf(L::SettingLanguageLayer, "Window/Apply"));
  Step(1);  // press
  Step(1);  // release: Apply runs
  EXPECT_EQ(Current(), "vi");
  EXPECT_FALSE(Visible(L::SettingLanguageLayer));
  EXPECT_EQ(events, std::vector<std::string>{"event"}) << "the event at once, the hub a frame later";
  Step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"event", "changed Vietnamese"}));
  EXPECT_EQ(eng::PlayerPrefs::GetString(eng::Localization::kChosenLanguageKey), "vi") << "kept for the next start";
  EXPECT_EQ(TextOf(L::SettingLanguageLayer, "Window/Apply/Label"), "Áp dụng") << "bound texts follow";

  // Apply without a pick re-applies the current language and still tells the game.
  events.clear();
  Open(&LayerManager::ShowSettingLanguageLayer);
  // Four frames cover the press, the release that runs Apply and the later hub notice, with one to
  // spare.
  Tap(L::SettingLanguageLayer, "Window/Apply", 4);
  EXPECT_EQ(Current(), "vi");
  EXPECT_EQ(events, (std::vector<std::string>{"event", "changed Vietnamese"}));
}

TEST_F(LanguageScreenTest, RowsAreRebuiltAtOnceAndFollowTheGivenList) {
  Open(&LayerManager::ShowSettingLanguageLayer);
  // The spawner is called directly and no frame is stepped after that, so the null nodes below
  // show that the rows went within the call itself.
  auto* spawner = LayerAs<UISettingLanguageLayer>(L::SettingLanguageLayer)->languageItems.Get();
  ASSERT_EQ(spawner->spawnedItems.size(), 2u);
  spawner->SpawnLanguageItems({"Vietnamese"});
  ASSERT_EQ(spawner->spawnedItems.size(), 1u);
  EXPECT_EQ(Node(L::SettingLanguageLayer, "Window/List/english"), nullptr) << "destroyed at once, not at the frame's end";
  spawner->ClearLanguageItems();
  EXPECT_TRUE(spawner->spawnedItems.empty());
  EXPECT_EQ(Node(L::SettingLanguageLayer, "Window/List/vietnam"), nullptr);
}

// The lookup compares whole names with their case and any suffix: "English {United States}" gives
// "english", but plain "English" falls through to "notdefine", as does the empty name.
TEST(LanguageNameTest, NamesMapToCodesExactly) {
  struct Case {
    const char* name;
    const char* code;
  };
  for (const Case& c : {Case{"English {United States}", "english"}, Case{"Vietnamese", "vietnam"},
                        Case{"Ả Rập (Arabic)", "arabic"}, Case{"French/France", "french"},
                        Case{"Portuguese {Brazil}", "portuguese"}, Case{"english", "notdefine"},
                        Case{"vietnamese", "notdefine"}, Case{"English", "notdefine"}, Case{"", "notdefine"}})
    EXPECT_EQ(LanguageName::GetLanguageName(c.name), c.code) << c.name;
}

}  // namespace
