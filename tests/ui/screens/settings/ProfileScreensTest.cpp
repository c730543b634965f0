/*
 * Runs the profile popup and the nickname editor against a player record that the test prepares
 * before opening them. A tap on a cell selects and previews an item, and the one button then shown
 * tells its state: worn, owned, for sale or earned in an event. Tests check the outcome on screen,
 * in the live record and, where saving matters, in the storage layer's save counter and the data
 * read back. Saves finish outside the frame loop, so SettleSaves has to run before a counter is
 * read. The grid tests compare cell pointers to show that cells are reused across openings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/storage/GameConfig.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/input/Clipboard.h"
#include "engine/input/NullInputBackend.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/sprite/Sprite.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/UITextPopup.h"
#include "tests/ui/screens/settings/SettingsFixture.h"
#include "ui/screens/settings/UIPopupEditNickName.h"
#include "ui/screens/settings/UIPopupProfileLayer.h"

namespace {

using L = LayerType;

class ProfileScreensTest : public settings_test::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    record().NickName = "Player";
    // The purchase test depends on this amount: 200 pays for avatar 5 exactly and is too little
    // for avatar 10 at 800.
    record().Currency->Cash = 200;
  }
  UIPopupProfileLayer* Profile() const { return LayerAs<UIPopupProfileLayer>(L::PopupProfileLayer); }
  bool ButtonShown(const char* name) const { return Shown(Node(L::PopupProfileLayer, std::string("Window/Buttons/") + name)); }
  // Collects the buttons that are shown, so comparing with a single name also proves that the
  // other three are hidden.
  std::vector<std::string> Buttons() const {
    std::vector<std::string> out;
    for (const char* b : {"Wear", "Worn", "Buy", "Event"})
      if (ButtonShown(b)) out.push_back(b);
    return out;
  }
  std::string AvatarCell(int id) const { return "Window/Scroll/Viewport/AvatarPanel/Cell" + std::to_string(id); }
  std::string FrameCell(int id) const { return "Window/Scroll/Viewport/FramePanel/Cell" + std::to_string(id); }
  // Returns "-" for an image without a sprite. It does not look at whether the image is enabled,
  // so a disabled picture has to be checked separately, as the opening test does for frame 0.
  std::string PreviewSprite(const char* which) const {
    auto* image = Node(L::PopupProfileLayer, std::string("Window/Preview/") + which)->GetComponent<eng::Image>();
    return image->sprite() ? image->sprite()->name() : "-";
  }
  // Steps until the saves started so far have written their file.
  void SettleSaves() {
    // One frame passes before the counter is first read, so that a save begun during that frame is
    // waited for too.
    Step();
    // Each round steps a frame and also sleeps a millisecond, because the writing needs real time
    // and not just frames. The limit of 2000 rounds makes a stuck save fail the test after some
    // seconds instead of hanging it.
    for (int i = 0; i < 2000 && DataManager::PendingSaves() > 0; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion inside a helper leaves only the helper; the calling test goes on and is
    // still reported as failed.
    ASSERT_EQ(DataManager::PendingSaves(), 0);
  }
};

TEST_F(ProfileScreensTest, OpeningStartsOnTheAvatarTabWithTheWornStateAndTheOwnPictures) {
  // The avatar is set before opening, since the selected cell, the preview and the button are all
  // expected to follow the record from the first frame shown.
  record().AvatarId = 1;
  Open(&LayerManager::ShowPopupProfileLayer);
  ASSERT_TRUE(Visible(L::PopupProfileLayer));
  EXPECT_EQ(TextOf(L::PopupProfileLayer, "Window/NickName"), "Player");
  EXPECT_EQ(TextOf(L::PopupProfileLayer, "Window/DeviceId"), GameConfig::DeviceId());
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Worn"});
  EXPECT_TRUE(Profile()->avatarToggle->isOn());
  EXPECT_FALSE(Profile()->frameToggle->isOn());
  EXPECT_EQ(PreviewSprite("Avatar"), "avatars/avatar_1");
  EXPECT_FALSE(Node(L::PopupProfileLayer, "Window/Preview/Frame")->GetComponent<eng::Image>()->enabled()) << "frame 0: none";
  EXPECT_TRUE(Node(L::PopupProfileLayer, AvatarCell(1))->GetComponent<eng::Toggle>()->isOn());
  EXPECT_TRUE(Shown(Node(L::PopupProfileLayer, AvatarCell(2) + "/Lock")));
  EXPECT_FALSE(Shown(Node(L::PopupProfileLayer, AvatarCell(0) + "/Lock"))) << "avatar 0 belongs to everyone";
}

TEST_F(ProfileScreensTest, TappingCellsPreviewsAndWearingMovesTheWornMark) {
  // Avatar 3 is put on both lists: the first makes it wearable without buying, the second marks it
  // as not yet looked at.
  record().AvatarOwnedList = std::vector<std::int32_t>{3};
  record().NewAvatarOwnedList = std::vector<std::int32_t>{3};
  Open(&LayerManager::ShowPopupProfileLayer);
  Tap(L::PopupProfileLayer, AvatarCell(0));
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Worn"});
  Tap(L::PopupProfileLayer, AvatarCell(3));
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Wear"});
  EXPECT_EQ(PreviewSprite("Avatar"), "avatars/avatar_3");
  // Selecting the cell is enough to clear the new mark; Wear has not been tapped yet at this
  // point.
  EXPECT_TRUE(record().NewAvatarOwnedList->empty()) << "seen";
  Tap(L::PopupProfileLayer, "Window/Buttons/Wear");
  EXPECT_EQ(record().AvatarId, 3);
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Worn"});
  EXPECT_TRUE(Shown(Node(L::PopupProfileLayer, AvatarCell(3) + "/Worn")));
  // The mark has to leave the old cell as well, or two avatars would look worn.
  EXPECT_FALSE(Shown(Node(L::PopupProfileLayer, AvatarCell(0) + "/Worn")));
}

// A badge shows on the cells the player owns and has not looked at yet, and on their tab;
// a new player has none. Looking at the cell takes both away.
TEST_F(ProfileScreensTest, BadgesMarkOnlyWhatIsOwnedAndNotYetSeen) {
  // Each list serves both as the owned and as the not yet seen items of its kind. Ids must be in
  // ascending order, because they are compared with a list gathered by walking the cells upwards.
  struct Case {
    const char* what;
    std::vector<std::int32_t> newAvatars, newFrames;
  };
  const Case cases[] = {
      {"a new player", {}, {}},
      {"one new frame", {}, {2}},
      {"avatars and a frame", {1, 4}, {3}},
  };
  // Walks Cell0, Cell1 and so on until a node is missing, which means ids have to run without
  // gaps: a missing Cell3 would end the walk and hide a badge on Cell4.
  auto badges = [&](const char* panel) {
    std::vector<std::int32_t> shown;
    for (int id = 0;; ++id) {
      eng::GameObject* cell = Node(L::PopupProfileLayer, std::string("Window/Scroll/Viewport/") + panel + "/Cell" + std::to_string(id));
      if (!cell) break;
      if (Shown(Node(L::PopupProfileLayer, std::string("Window/Scroll/Viewport/") + panel + "/Cell" + std::to_string(id) + "/Badge/Dot")))
        shown.push_back(id);
    }
    return shown;
  };
  // The tab's badge is a separate node from the cells' badges, so it is checked on its own against
  // whether the matching list is empty.
  auto tabBadge = [&](const char* tab) { return Shown(Node(L::PopupProfileLayer, std::string("Window/") + tab + "/Badge/Dot")); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record().AvatarOwnedList = c.newAvatars;
    record().NewAvatarOwnedList = c.newAvatars;
    record().FrameOwnedList = c.newFrames;
    record().NewFrameOwnedList = c.newFrames;
    Open(&LayerManager::ShowPopupProfileLayer);
    ASSERT_TRUE(Visible(L::PopupProfileLayer));
    EXPECT_EQ(badges("AvatarPanel"), c.newAvatars);
    EXPECT_EQ(tabBadge("AvatarTab"), !c.newAvatars.empty());
    EXPECT_EQ(tabBadge("FrameTab"), !c.newFrames.empty());
    // Avatar badges were read while their tab was open; the frame panel is switched to before its
    // cells are read.
    Tap(L::PopupProfileLayer, "Window/FrameTab");
    EXPECT_EQ(badges("FramePanel"), c.newFrames);
    if (!c.newFrames.empty()) {
      for (std::int32_t id : c.newFrames) Tap(L::PopupProfileLayer, FrameCell(id));
      EXPECT_EQ(badges("FramePanel"), std::vector<std::int32_t>{}) << "seen";
      EXPECT_FALSE(tabBadge("FrameTab"));
      // Looking at frames must not touch the avatar side. In the third case frame 3 has been seen
      // by now while avatars 1 and 4 have not, so the avatar tab keeps its dot.
      EXPECT_EQ(tabBadge("AvatarTab"), !c.newAvatars.empty());
    }
    // The popup is closed between cases so that the next opening builds its badges from the lists
    // set for that case.
    manager->CloseAllLayerGroups();
    Step(3);
  }
}

TEST_F(ProfileScreensTest, BuyingWithTooLittleCashOnlyAsksForTheShopAndEnoughCashSavesEverythingAtOnce) {
  Open(&LayerManager::ShowPopupProfileLayer);
  Tap(L::PopupProfileLayer, AvatarCell(10));  // 800 cash
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Buy"});
  EXPECT_EQ(TextOf(L::PopupProfileLayer, "Window/Buttons/Buy/Price"), "800");
  Tap(L::PopupProfileLayer, "Window/Buttons/Buy", 6);
  EXPECT_EQ(TopGroup(), (std::vector<LayerType>{L::ShopLayer, L::CurrencyLayer})) << "the in-game shop was asked for";
  // A refused purchase leaves the cash alone, and the checks around it show that the offer is
  // still there under the shop.
  EXPECT_EQ(record().Currency->Cash, 200);
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Buy"}) << "the buttons as they were";
  manager->CloseAllLayerGroups();
  Step(3);
  Open(&LayerManager::ShowPopupProfileLayer);

  // The price equals the cash held, which covers the edge where a purchase is still allowed and
  // leaves exactly 0.
  Tap(L::PopupProfileLayer, AvatarCell(5));  // 200 cash
  // Saves from the set-up and the earlier steps must be finished before the counter is noted, or
  // they would be counted as part of the purchase.
  SettleSaves();
  const auto before = LocalDatabaseManager::Snapshots().snapshots;
  Tap(L::PopupProfileLayer, "Window/Buttons/Buy", 6);
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Worn"});
  EXPECT_EQ(record().Currency->Cash, 0);
  SettleSaves();
  // Cash, worn avatar and owned list have to travel in the same save. With two saves, a stop
  // between them could leave the stored player without the cash and without the avatar.
  EXPECT_EQ(LocalDatabaseManager::Snapshots().snapshots, before + 1) << "one save holds the whole purchase";
  // The result is loaded back through the storage layer, because the live record alone would not
  // show what was written.
  std::shared_ptr<PlayerData> saved = LocalDatabaseManager::LoadPlayerData();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Currency->Cash, 0);
  EXPECT_EQ(saved->AvatarId, 5);
  EXPECT_EQ(saved->AvatarOwnedList, std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{5}));
}

TEST_F(ProfileScreensTest, TheFrameTabResetsThePreviewsAndShowsFrameOneForAPlayerWithoutAFrame) {
  Open(&LayerManager::ShowPopupProfileLayer);
  // Avatar 4 is previewed but never bought or worn, so switching the tab has something to put
  // back.
  Tap(L::PopupProfileLayer, AvatarCell(4));
  EXPECT_EQ(PreviewSprite("Avatar"), "avatars/avatar_4");
  Tap(L::PopupProfileLayer, "Window/FrameTab");
  EXPECT_TRUE(Profile()->frameToggle->isOn());
  EXPECT_FALSE(Profile()->avatarToggle->isOn());
  EXPECT_EQ(PreviewSprite("Avatar"), "avatars/avatar_0") << "back to what is worn";
  // Frame 0 has no picture of its own, so the preview shows frame 1 instead. The button still
  // speaks for frame 0, which is why Worn and the picture of frame 1 appear together.
  EXPECT_EQ(PreviewSprite("Frame"), "frames/frame_1");
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Worn"}) << "frame 0 is worn and owned";
  Tap(L::PopupProfileLayer, FrameCell(7));  // free, from an event
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Event"});
  Tap(L::PopupProfileLayer, FrameCell(1));
  EXPECT_EQ(Buttons(), std::vector<std::string>{"Buy"});
  EXPECT_EQ(TextOf(L::PopupProfileLayer, "Window/Buttons/Buy/Price"), "60");
}

class ProfileGridPoolTest : public ProfileScreensTest {
 protected:
  AvatarPanel* Avatars() const { return Profile()->avatarPanel.Get(); }
  FramePanel* Frames() const { return Profile()->framePanel.Get(); }
  // Lists the ids of the active cells in the panel's order. Compared with IdsUpTo, this catches a
  // missing entry, a duplicate and a wrong order in one check.
  static std::vector<int> ShownIds(const ProfilePanelBase* panel) {
    std::vector<int> out;
    for (ProfileCellBase* c : panel->Cells())
      if (c->gameObject()->activeSelf()) out.push_back(c->Id());
    return out;
  }
  // The bound is included: 3 gives 0, 1, 2, 3. A list of size n is therefore checked with n - 1,
  // and -1 gives an empty list.
  static std::vector<int> IdsUpTo(int last) {
    std::vector<int> out;
    for (int i = 0; i <= last; ++i) out.push_back(i);
    return out;
  }
  // Closes whatever is open and gives the closing three frames before the popup is shown again, so
  // the panels go through a real second opening.
  void Reopen() {
    manager->CloseAllLayerGroups();
    Step(3);
    Open(&LayerManager::ShowPopupProfileLayer);
  }
};

TEST_F(ProfileGridPoolTest, ReopeningAndSwitchingTabsReuseTheSameCellsAndAShorterListHidesTheRest) {
  Open(&LayerManager::ShowPopupProfileLayer);
  // The frame tab is visited before anything is recorded, so that both panels have been filled
  // once and their pools can be expected to stay the same from here on.
  Tap(L::PopupProfileLayer, "Window/FrameTab");
  const int avatarCount = static_cast<int>(Avatars()->Config()->AvatarConfigs().size());
  const int frameCount = static_cast<int>(Frames()->Config()->FrameConfigs().size());
  // These are copies of the pointer lists, so the later comparisons ask for the very same cell
  // objects in the same order, not just for as many of them.
  const auto avatarCells = Avatars()->PooledCells();
  const auto frameCells = Frames()->PooledCells();
  // The child count also covers objects outside the pool, such as the template cell, and would
  // reveal cells that were added to the container but never entered the pool.
  const int avatarChildren = Avatars()->container->childCount();
  const int frameChildren = Frames()->container->childCount();
  ASSERT_EQ(ShownIds(Avatars()), IdsUpTo(avatarCount - 1));
  ASSERT_EQ(ShownIds(Frames()), IdsUpTo(frameCount - 1));
  // Several rounds are run so that growth by a few cells per opening cannot pass unnoticed.
  for (int round = 0; round < 3; ++round) {
    Reopen();
    Tap(L::PopupProfileLayer, "Window/FrameTab");
    Tap(L::PopupProfileLayer, "Window/AvatarTab");
    EXPECT_EQ(Avatars()->PooledCells(), avatarCells) << round;
    EXPECT_EQ(Frames()->PooledCells(), frameCells) << round;
    EXPECT_EQ(Avatars()->container->childCount(), avatarChildren) << round << ": nothing added";
    EXPECT_EQ(Frames()->container->childCount(), frameChildren) << round;
    EXPECT_EQ(ShownIds(Avatars()), IdsUpTo(avatarCount - 1)) << round << ": each entry once";
  }
  EXPECT_TRUE(Node(L::PopupProfileLayer, AvatarCell(0))->GetComponent<eng::Toggle>()->isOn()) << "the worn mark survives";

  // A list that shrinks hides the cells left over, and grows back into them.
  auto shorter = std::make_shared<AvatarConfigSO>();
  const auto& all = Avatars()->Config()->avatarConfigList;
  // Takes the first four entries, ids 0 to 3, and so needs a configured list of at least four. The
  // copy is made before the panel's config is replaced, while the reference to the full list is
  // still in use.
  shorter->avatarConfigList.assign(all.begin(), all.begin() + 4);
  Avatars()->avatarConfig = shorter;
  Reopen();
  EXPECT_EQ(ShownIds(Avatars()), IdsUpTo(3));
  EXPECT_EQ(Avatars()->PooledCells(), avatarCells) << "hidden, not destroyed";
  EXPECT_FALSE(Shown(Node(L::PopupProfileLayer, AvatarCell(5))));
  // With no config of its own the panel goes back to the full list, as the id check after the
  // reopening shows.
  Avatars()->avatarConfig = nullptr;
  Reopen();
  EXPECT_EQ(ShownIds(Avatars()), IdsUpTo(avatarCount - 1));
  EXPECT_EQ(Avatars()->PooledCells(), avatarCells);
  // Cell 5 was hidden a moment ago; its lock being shown proves that the reused cell is active
  // again and carries the right state.
  EXPECT_TRUE(Shown(Node(L::PopupProfileLayer, AvatarCell(5) + "/Lock")));
}

TEST_F(ProfileGridPoolTest, CellsBuiltAheadBecomeThePoolAndReplaceEveryEarlierCell) {
  Open(&LayerManager::ShowPopupProfileLayer);
  const int templates = 1;  // the inactive cell the pool clones
  const int count = static_cast<int>(Avatars()->Config()->AvatarConfigs().size());
  // Builds the cells ahead of an opening while the panel already has cells from the first one,
  // which is the case where old cells could be left behind beside the new ones.
  Avatars()->InitData();
  ASSERT_EQ(static_cast<int>(Avatars()->preloadAvatarCells.size()), count);
  // No frame is stepped after InitData, so the earlier cells must have left the container within
  // the call. With n entries the container then holds n + 1 children.
  EXPECT_EQ(Avatars()->container->childCount(), templates + count) << "the earlier cells are gone";
  std::vector<ProfileCellBase*> ahead;
  for (auto& c : Avatars()->preloadAvatarCells) ahead.push_back(c.Get());
  // The next opening has to adopt the prepared cells. If it made its own, the pool would differ
  // from the noted pointers and the child count would rise.
  Reopen();
  EXPECT_EQ(Avatars()->PooledCells(), ahead);
  EXPECT_EQ(Avatars()->container->childCount(), templates + count);
  EXPECT_EQ(ShownIds(Avatars()), IdsUpTo(count - 1));
}

TEST_F(ProfileScreensTest, TheEventButtonSaysHowAnEventOnlyItemIsEarnedUntilThePlayerTapsElsewhere) {
  Open(&LayerManager::ShowPopupProfileLayer);
  // The tooltip pointer is noted once and used again after the popup has been closed and reopened,
  // so the test relies on the layer keeping its objects between openings.
  eng::GameObject* tooltip = Node(L::PopupProfileLayer, "Window/Tooltip");
  ASSERT_NE(tooltip, nullptr);
  auto* popup = tooltip->GetComponent<UITextPopup>();
  eng::Transform* eventButton = Node(L::PopupProfileLayer, "Window/Buttons/Event")->transform();
  struct Case {
    const char* tab;
    std::string eventCell;  // free, with an event id
    std::string otherCell;  // bought with cash
  };
  // Both tabs share the one tooltip and the one event button, so the same steps are repeated for
  // an avatar and for a frame.
  for (const Case& c : {Case{"Window/AvatarTab", AvatarCell(11), AvatarCell(2)}, Case{"Window/FrameTab", FrameCell(7), FrameCell(1)}}) {
    Tap(L::PopupProfileLayer, c.tab);
    Tap(L::PopupProfileLayer, c.eventCell);
    ASSERT_EQ(Buttons(), std::vector<std::string>{"Event"}) << c.eventCell;
    EXPECT_FALSE(Shown(tooltip));
    Tap(L::PopupProfileLayer, "Window/Buttons/Event");
    ASSERT_TRUE(Shown(tooltip)) << c.eventCell;
    // The tooltip remembers which control opened it; the second tap on that same control further
    // down must not close it.
    EXPECT_EQ(popup->CurrentOwner(), eventButton);
    EXPECT_EQ(TextOf(L::PopupProfileLayer, "Window/Tooltip/Panel/Text"), TextUtility::GetI2("ui_profile_event_hint"));
    // If a missing text came back as its key, the comparison above would hold with the key on both
    // sides, so the text is also required to differ from the key.
    EXPECT_NE(TextUtility::GetI2("ui_profile_event_hint"), "ui_profile_event_hint") << "a text of both languages";
    Tap(L::PopupProfileLayer, "Window/Buttons/Event");
    EXPECT_TRUE(Shown(tooltip)) << "a second tap keeps it";
    Tap(L::PopupProfileLayer, c.otherCell);
    EXPECT_FALSE(Shown(tooltip)) << "a tap elsewhere closes it";
    EXPECT_EQ(Buttons(), std::vector<std::string>{"Buy"});
  }
  // Left open when the popup closes, it is gone at the next opening.
  Tap(L::PopupProfileLayer, FrameCell(7));
  Tap(L::PopupProfileLayer, "Window/Buttons/Event");
  ASSERT_TRUE(Shown(tooltip));
  manager->CloseAllLayerGroups();
  Step(3);
  Open(&LayerManager::ShowPopupProfileLayer);
  EXPECT_FALSE(Shown(tooltip));
}

TEST_F(ProfileScreensTest, CopyingTheIdPutsItOnTheClipboardAndSaysSo) {
  Open(&LayerManager::ShowPopupProfileLayer);
  Tap(L::PopupProfileLayer, "Window/CopyId", 6);
  EXPECT_EQ(eng::Clipboard::Get(), GameConfig::DeviceId());
  EXPECT_TRUE(Visible(L::PopupFeedbackLayer));
  EXPECT_EQ(TextOf(L::PopupFeedbackLayer, "Window/Content"), TextUtility::GetI2("ui_copy_clipboard"));
}

// Starts each test with the editor open over the profile and the name "Player" stored, so an
// accepted name can be followed from the field into the record and onto the profile.
class NicknameEditorTest : public ProfileScreensTest {
 protected:
  void SetUp() override {
    ProfileScreensTest::SetUp();
    Open(&LayerManager::ShowPopupProfileLayer);
    Tap(L::PopupProfileLayer, "Window/EditName", 6);
  }
  // Puts the name in the field as a paste would (past the field's own limit) and taps OK.
  void Submit(const std::string& name) {
    auto* field = Node(L::PopupEditNickName, "Window/Input")->GetComponent<eng::InputField>();
    // The limit is lifted before the text is set, because the rule under test is the editor's own
    // check on OK; with the field's limit still on, an overlong name might never reach it.
    field->SetCharacterLimit(0);
    field->SetText(name);
    Tap(L::PopupEditNickName, "Window/Ok", 6);
  }
  // Gives an empty string while no feedback is visible, so a comparison with a refusal text fails
  // plainly when the message did not appear.
  std::string Feedback() const {
    return Visible(L::PopupFeedbackLayer) ? TextOf(L::PopupFeedbackLayer, "Window/Content") : "";
  }
};

TEST_F(NicknameEditorTest, NamesOfThreeToFourteenUnitsAreTakenAsTypedOthersAreRefused) {
  ASSERT_TRUE(Visible(L::PopupEditNickName));
  EXPECT_EQ(Node(L::PopupEditNickName, "Window/Input")->GetComponent<eng::InputField>()->text(), "Player");
  // The emoji separates three ways of counting. Seven of them are 14 UTF-16 units and accepted,
  // though they take 28 bytes; eight are 16 units and refused, though they are only 8 characters.
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  std::string seven, eight;
  for (int i = 0; i < 7; ++i) seven += emoji;
  eight = seven + emoji;
  struct Case {
    std::string name;
    const char* refusal;  // null: accepted
  };
  // The limits are met from both sides: 2 letters refused and 3 accepted, 14 accepted and 15
  // refused. The empty name has a message of its own, and three spaces pass because nothing is
  // trimmed.
  const std::vector<Case> cases = {
      {"", "ui_enter_name_space"},
      {"ab", "ui_enter_name_rule_fail"},
      {"abcdefghijklmno", "ui_enter_name_rule_fail"},
      {eight, "ui_enter_name_rule_fail"},
      {"abc", nullptr},
      {"abcdefghijklmn", nullptr},
      {"   ", nullptr},
      {seven, nullptr},
      {"<b>Bold</b>", nullptr},
  };
  for (const Case& c : cases) {
    // A refused name leaves the editor open for the next case; after an accepted one it has closed
    // and must be opened again from the profile.
    if (!Visible(L::PopupEditNickName)) Tap(L::PopupProfileLayer, "Window/EditName", 6);
    Submit(c.name);
    if (c.refusal) {
      EXPECT_TRUE(Visible(L::PopupEditNickName)) << c.name << ": stays open";
      EXPECT_EQ(Feedback(), TextUtility::GetI2(c.refusal)) << c.name;
      EXPECT_EQ(Node(L::PopupEditNickName, "Window/Input")->GetComponent<eng::InputField>()->text(), c.name);
      // An unset nickname reads as empty here, so for the empty case this also proves that a name
      // is still stored.
      EXPECT_NE(record().NickName.value_or(""), c.name);
      // The message is closed at once so that the next refusal is judged by its own message and
      // not by this one.
      Layer(L::PopupFeedbackLayer)->CloseLayerAsync(true);
    } else {
      EXPECT_FALSE(Visible(L::PopupEditNickName)) << c.name;
      EXPECT_EQ(record().NickName.value_or(""), c.name) << "stored untrimmed";
      EXPECT_EQ(TextOf(L::PopupProfileLayer, "Window/NickName"), c.name) << "the profile shows it";
      Step(3);
      EXPECT_TRUE(Visible(L::PopupConfirmLayer)) << c.name << ": the success notice";
      EXPECT_EQ(TextOf(L::PopupConfirmLayer, "Window/Content"), TextUtility::GetI2("ui_change_name_success"));
      // The success notice is still up, so everything is closed and the profile opened afresh,
      // ready for the next tap on the edit button.
      manager->CloseAllLayerGroups();
      Step(2);
      Open(&LayerManager::ShowPopupProfileLayer);
    }
  }
  // Player text is shown as typed: the profile's name text does not read markup.
  EXPECT_TRUE(Node(L::PopupProfileLayer, "Window/NickName")->GetComponent<eng::Text>()->literal());
}

TEST_F(NicknameEditorTest, OkWithTheSameNameClosesWithoutSavingOrAnyMessage) {
  // Saves started by the set-up are let through first; from here on the counter can only move
  // because of the OK tap.
  SettleSaves();
  const auto before = LocalDatabaseManager::Snapshots().snapshots;
  Submit("Player");
  EXPECT_FALSE(Visible(L::PopupEditNickName));
  // The wait comes before the comparison, so a save started late by OK would still be counted and
  // fail the test.
  SettleSaves();
  EXPECT_EQ(LocalDatabaseManager::Snapshots().snapshots, before) << "nothing stored";
  EXPECT_FALSE(Visible(L::PopupFeedbackLayer));
  EXPECT_FALSE(Visible(L::PopupConfirmLayer));
}

}  // namespace
