/*
 * Tests the settings layers of the main menu and of a run, together with the links and the support
 * mail reached from them. Taps go through the input simulator, and the results are read from the
 * widgets, the layer stack, the stored preferences and the event bus. The in-run tests first put a
 * gameplay layer on the stack, because those settings pause the run through the global time scale.
 * Time scale and internet reachability are shared by the whole process, so the fixtures put them
 * back in TearDown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "data/records/GameSettingData.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/input/NullInputBackend.h"
#include "data/storage/GameConfig.h"
#include "framework/core/BuildInfo.h"
#include "framework/shell/TextUtility.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "tests/ui/screens/settings/SettingsFixture.h"
#include "ui/framework/ImageStateHandle.h"
#include "ui/screens/currency/UIPopupRefillHeartLayer.h"
#include "ui/screens/settings/SendSupportButton.h"
#include "ui/screens/settings/SlideButton.h"
#include "ui/screens/settings/UISettingIngameLayer.h"

namespace {

using L = LayerType;

class SettingsScreensTest : public settings_test::SettingsFixture {
 protected:
  void TearDown() override {
    // The in-run settings sets the time scale to 0, and some tests end with that layer still open.
    // Without this reset the next test would begin with its time standing still.
    eng::Time::SetTimeScale(1.f);
    SettingsFixture::TearDown();
  }
  // The gameplay layer goes in first as the root group, so the settings open over a run as they do
  // in play and leave the run behind when only the top group closes.
  void OpenInRun() {
    Show(LayerGroupType::Root, {L::GamePlayLayer});
    Open(&LayerManager::ShowSettingInGameLayer);
  }
  // The end time is taken from the fixture's own clock and stored as text, one hour ahead, so the
  // hearts count as infinite by the time the game itself sees.
  void SetInfiniteHearts() {
    record().InfiniteEnergyTimeString =
        DateTimeHelper::ToDefaultString(UtcDateTime(clock_->UtcNow() + std::chrono::hours(1)));
  }
};

TEST_F(SettingsScreensTest, AFreshInstallShowsEverySwitchOnAndAClickStoresAndRaisesTheNewValue) {
  std::vector<float> music, fx;
  // The listeners write into vectors local to this test, so they are removed at its end, before
  // those vectors are gone.
  auto m = GameEventBus::OnChangeSound.Add(kUnowned, [&](float v) { music.push_back(v); });
  auto f = GameEventBus::OnChangeSoundFx.Add(kUnowned, [&](float v) { fx.push_back(v); });
  Open(&LayerManager::ShowSettingMainMenuLayer);
  ASSERT_TRUE(Visible(L::SettingMainMenuLayer));
  // The default of -1 tells a value that was never stored from a stored 0 or 1.
  for (const char* key : {"IsPlayMusic", "IsPlaySound", "IsPlayVibration"})
    EXPECT_EQ(eng::PlayerPrefs::GetInt(key, -1), 1) << key << ": stored at start";
  EXPECT_EQ(TextOf(L::SettingMainMenuLayer, "Window/Version"),
            std::string(BuildInfo::Version()) + " (1)");

  // The value is held as a pointer to the static setting, so the check after the tap reads the
  // setting as it is then and not a copy taken when the table was built.
  struct Case {
    const char* row;
    const char* key;
    bool* value;
  };
  for (const Case& c : {Case{"Music", "IsPlayMusic", &GameSettingData::IsPlayMusic},
                        Case{"Sound", "IsPlaySound", &GameSettingData::IsPlaySound},
                        Case{"Vibration", "IsPlayVibration", &GameSettingData::IsPlayVibration}}) {
    Tap(L::SettingMainMenuLayer, std::string("Window/") + c.row + "/Switch");
    EXPECT_FALSE(*c.value) << c.row;
    EXPECT_EQ(eng::PlayerPrefs::GetInt(c.key, -1), 0) << c.row;
    auto* look = Node(L::SettingMainMenuLayer, std::string("Window/") + c.row + "/Switch")->GetComponent<eng::Image>();
    EXPECT_NEAR(look->color().r, 0.5f, 0.01f) << c.row << ": the off look (grey)";
  }
  // Exactly one event per channel is expected although three switches were tapped: a switch must
  // not raise its neighbour's event, and vibration raises neither.
  EXPECT_EQ(music, std::vector<float>{0.f});
  EXPECT_EQ(fx, std::vector<float>{0.f});
  Tap(L::SettingMainMenuLayer, "Window/Music/Switch");
  EXPECT_EQ(music, (std::vector<float>{0.f, 1.f}));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("IsPlayMusic", -1), 1);
  GameEventBus::OnChangeSound.Remove(m);
  GameEventBus::OnChangeSoundFx.Remove(f);
}

TEST_F(SettingsScreensTest, ASlideSwitchSeesTheNewStateAfterTheClickAndRelabelsOnALanguageChange) {
  Open(&LayerManager::ShowSettingMainMenuLayer);
  auto* slide = Node(L::SettingMainMenuLayer, "Window/Sound/Switch")->GetComponent<SlideButton>();
  ASSERT_NE(slide, nullptr);
  EXPECT_TRUE(slide->IsOn());
  EXPECT_EQ(TextOf(L::SettingMainMenuLayer, "Window/Sound/Switch/Status"), "On");
  // The long wait lets the knob finish its slide, since its position is read below and would still
  // be between the two sides after a few frames.
  Tap(L::SettingMainMenuLayer, "Window/Sound/Switch", 40);
  EXPECT_FALSE(slide->IsOn()) << "the slide ran after the switch's own handler";
  EXPECT_EQ(TextOf(L::SettingMainMenuLayer, "Window/Sound/Switch/Status"), "Off");
  auto* knob = static_cast<eng::RectTransform*>(Node(L::SettingMainMenuLayer, "Window/Sound/Switch/Knob")->transform());
  EXPECT_NEAR(knob->anchoredPosition().x, -55.f, 0.5f) << "slid to the off side";
  // The language is set before the event is raised, because the switches fetch their label again
  // when the event comes and would otherwise read the old language.
  eng::Localization::Current().SetCurrentLanguage("vi");
  GameEventBus::OnLanguageChangedEvent.Invoke();
  EXPECT_EQ(TextOf(L::SettingMainMenuLayer, "Window/Sound/Switch/Status"), eng::Localization::Current().GetTranslation("ui_setting_off"));
  // This switch was never tapped and still reads as on, which shows that the new label comes from
  // each switch's own state.
  EXPECT_EQ(TextOf(L::SettingMainMenuLayer, "Window/Vibration/Switch/Status"), eng::Localization::Current().GetTranslation("ui_setting_on"));
}

TEST_F(SettingsScreensTest, TheRunPausesFromShowToCloseWhateverClosesItAndItsPopupsSortAboveIt) {
  // The layer can be closed by its own button or by the manager from outside. The pause has to end
  // on each path, not only in the button's handler.
  enum class Way { CloseButton, TopGroup, AllGroups };
  struct Case {
    const char* what;
    Way way;
  };
  const std::vector<Case> cases = {
      {"close button", Way::CloseButton}, {"top group closed by code", Way::TopGroup}, {"every group closed", Way::AllGroups}};
  for (const Case& c : cases) {
    OpenInRun();
    ASSERT_TRUE(Visible(L::SettingIngameLayer)) << c.what;
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << c.what;
    EXPECT_GE(Order(L::SettingIngameLayer), 910) << c.what;
    // The order is checked twice, as the fixture reads it and as the layer reports it, since
    // popups opened later are placed above the settings by that number.
    EXPECT_EQ(Layer(L::SettingIngameLayer)->GetSortingOrder(), 910) << c.what << ": the manager knows the order";
    switch (c.way) {
      case Way::CloseButton: Tap(L::SettingIngameLayer, "Window/Close"); break;
      case Way::TopGroup: manager->CloseLastLayerGroup(); Step(2); break;
      case Way::AllGroups: manager->CloseAllLayerGroups(); Step(2); break;
    }
    EXPECT_FALSE(Visible(L::SettingIngameLayer)) << c.what;
    EXPECT_EQ(eng::Time::timeScale(), 1.f) << c.what;
    // Closing the button's or the top group leaves the gameplay layer behind; this clears it so
    // that the next case starts from an empty stack.
    manager->CloseAllLayerGroups();
    Step(2);
  }

  // Hidden and shown again without a show event (the manager's re-show), the run stays paused.
  OpenInRun();
  // Hiding is not closing: the time scale must stay at 0 through the hide, and also through a
  // re-show that raises no event and so cannot set it again.
  Layer(L::SettingIngameLayer)->HideLayerAsync();
  EXPECT_EQ(eng::Time::timeScale(), 0.f) << "hidden, still open";
  Layer(L::SettingIngameLayer)->ShowLayerWithoutEvent();
  EXPECT_TRUE(Visible(L::SettingIngameLayer));
  EXPECT_EQ(eng::Time::timeScale(), 0.f);

  // Leaving asks first: the keep-playing popup draws above the settings and takes the tap.
  Tap(L::SettingIngameLayer, "Window/Home", 6);
  ASSERT_TRUE(Visible(L::KeepPlayingLayer));
  EXPECT_GT(Order(L::KeepPlayingLayer), Order(L::SettingIngameLayer));
  // The canvases are updated by hand so that the raycast that follows works on the present order
  // and layout without waiting for another frame.
  eng::UiCanvasSystem::Current()->Update();
  eng::RaycastResult hit = eng::EventSystem::current()->RaycastTop({540, 960});
  ASSERT_NE(hit.gameObject.Get(), nullptr);
  // The topmost hit may be any child of the popup, so it is tested for lying below the popup's
  // root and not for being one particular node.
  EXPECT_TRUE(hit.gameObject->transform()->IsChildOf(Layer(L::KeepPlayingLayer)->transform()))
      << "a tap reaches the popup, not the settings: " << hit.gameObject->name();
  EXPECT_EQ(TopGroup(), std::vector<LayerType>{L::KeepPlayingLayer});
}

TEST_F(SettingsScreensTest, ReplayNeedsMoreThanOneHeartOrInfiniteHeartsElseOffersTheRefill) {
  // With 1 heart the replay is refused and the heart kept, with 2 one is spent and 1 is left, and
  // with infinite hearts even 0 is enough and nothing is spent.
  struct Case {
    int hearts;
    bool infinite;
    int heartsAfter;
    bool refill;
  };
  for (const Case& c : {Case{1, false, 1, true}, Case{2, false, 1, false}, Case{0, true, 0, false}}) {
    record().CurrentEnergy = c.hearts;
    // The end time is cleared for each case before it is perhaps set again, so infinite hearts
    // cannot carry over from one case into another.
    record().InfiniteEnergyTimeString.reset();
    if (c.infinite) SetInfiniteHearts();
    OpenInRun();
    Tap(L::SettingIngameLayer, "Window/Replay", 6);
    EXPECT_EQ(record().CurrentEnergy, c.heartsAfter) << c.hearts << (c.infinite ? " infinite" : "");
    // The whole top group is compared, so the refill counts as offered only when it stands alone
    // in its group above the settings.
    const bool refill = TopGroup() == std::vector<LayerType>{L::PopupRefillHeartLayer};
    EXPECT_EQ(refill, c.refill) << c.hearts;
    if (refill) {
      auto* popup = LayerAs<UIPopupRefillHeartLayer>(L::PopupRefillHeartLayer);
      // The popup is told where it was opened from, so a refill reached through Replay can be told
      // apart from one opened elsewhere.
      EXPECT_EQ(popup->layerData.Placement, PopupRefillHeartPlacement::SETTING_REPLAY);
    }
    manager->CloseAllLayerGroups();
    Step(2);
  }
}

TEST_F(SettingsScreensTest, WithInfiniteHeartsHomeLeavesAtOnceWithoutAskingAndThePauseEnds) {
  SetInfiniteHearts();
  OpenInRun();
  Tap(L::SettingIngameLayer, "Window/Home", 6);
  EXPECT_FALSE(manager->GetShowingLayerTypes().count(L::KeepPlayingLayer));
  // The keep-playing popup is ruled out first; the further frames give the change of state time to
  // reach the main menu.
  Step(10);
  EXPECT_EQ(GameStateManager::Current(), GameState::MainMenu);
}

// The in-run settings offers the removal of forced ads until the player has it; from then on
// the row is gone and the window has the height of the layout without it.
enum class AdsRemoved { BeforeTheFirstShow, ByAPurchaseWhileShown, WhileClosedWithoutAPurchaseEvent };

class InRunRemoveAdsTest : public SettingsScreensTest {
 protected:
  void SetUp() override {
    SettingsScreensTest::SetUp();
    // The offer's template is not among those the base fixture adds, so it is put on the list here
    // for the tap on the row to find.
    reference->layerReferenceList.push_back({L::PopupRemoveAds, AssetAddress{"ui/layers/PopupRemoveAds"}});
  }
  eng::GameObject* Row() const { return Node(L::SettingIngameLayer, "Window/RemoveAds"); }
  eng::Vector2 WindowSize() const {
    return static_cast<eng::RectTransform*>(Node(L::SettingIngameLayer, "Window")->transform())->sizeDelta();
  }
  // Despite its name, contentHeightBuyAds is the window's height once the row is gone; the height
  // with the row comes from the template.
  float HeightWithoutRow() const { return LayerAs<UISettingIngameLayer>(L::SettingIngameLayer)->contentHeightBuyAds; }
  // Raises only the success event and leaves the record alone, so a test that needs the effect of
  // a grant sets the flag itself beforehand. The product lives on the stack, and its pointer is
  // good only during the call.
  void Purchased(IAPCategory category) {
    IAPProduct product;
    product.Category = category;
    GameEventBus::OnPurchaseSuccess.Invoke(&product);
  }
};

TEST_F(InRunRemoveAdsTest, TheRowOpensTheOfferAndAnotherPurchaseLeavesItInPlace) {
  OpenInRun();
  ASSERT_TRUE(Shown(Row()));
  const eng::Vector2 withRow = WindowSize();
  EXPECT_GT(withRow.y, HeightWithoutRow()) << "the template leaves room for the row";
  Tap(L::SettingIngameLayer, "Window/RemoveAds", 6);
  EXPECT_EQ(TopGroup(), std::vector<LayerType>{L::PopupRemoveAds});
  EXPECT_EQ(eng::Time::timeScale(), 0.f) << "the run stays paused under the offer";
  manager->CloseLastLayerGroup();
  Step(3);
  // A purchase of another category reaches the same event, so the layer must not take every
  // success as the removal of ads.
  Purchased(IAPCategory::Gem1000);
  EXPECT_TRUE(Shown(Row()));
  EXPECT_EQ(WindowSize(), withRow);
}

class InRunAdsRemovedTest : public InRunRemoveAdsTest, public testing::WithParamInterface<AdsRemoved> {};

// The same end state is asked for on three paths: the flag is set before the first opening, set
// while the layer is shown and followed by the event, or set while it is closed with no event at
// all.
TEST_P(InRunAdsRemovedTest, OnceAdsAreRemovedTheRowIsGoneAndTheWindowShrinks) {
  // Zero stands for not measured. When ads are removed before the first show there is never a full
  // layout to compare with, and the comparison further down is skipped.
  float fullHeight = 0.f, width = 0.f;
  if (GetParam() != AdsRemoved::BeforeTheFirstShow) {
    OpenInRun();
    ASSERT_TRUE(Shown(Row()));
    fullHeight = WindowSize().y;
    width = WindowSize().x;
  }
  switch (GetParam()) {
    case AdsRemoved::BeforeTheFirstShow:
      record().RemoveImperativeAds = true;
      OpenInRun();
      break;
    case AdsRemoved::ByAPurchaseWhileShown:
      // What the grant of the remove-ads product records, then its success event.
      record().RemoveImperativeAds = true;
      Purchased(IAPCategory::RemoveAds);
      break;
    // No event tells the layer about the change here, so it has to read the flag again when it
    // opens.
    case AdsRemoved::WhileClosedWithoutAPurchaseEvent:
      manager->CloseAllLayerGroups();
      Step(2);
      record().RemoveImperativeAds = true;
      OpenInRun();
      break;
  }
  ASSERT_TRUE(Visible(L::SettingIngameLayer));
  EXPECT_FALSE(Shown(Row()));
  EXPECT_EQ(WindowSize().y, HeightWithoutRow());
  if (width > 0.f) {
    EXPECT_LT(WindowSize().y, fullHeight);
    EXPECT_EQ(WindowSize().x, width) << "the width is kept";
  }
  // Another purchase event and a later show keep that layout.
  Purchased(IAPCategory::RemoveAds);
  manager->CloseAllLayerGroups();
  Step(2);
  OpenInRun();
  EXPECT_FALSE(Shown(Row()));
  // Comparing with the fixed height shows that the row's space was not taken off a second time by
  // the repeated event or the new opening.
  EXPECT_EQ(WindowSize().y, HeightWithoutRow());
}

INSTANTIATE_TEST_SUITE_P(Ways, InRunAdsRemovedTest,
                         testing::Values(AdsRemoved::BeforeTheFirstShow, AdsRemoved::ByAPurchaseWhileShown,
                                         AdsRemoved::WhileClosedWithoutAPurchaseEvent));

class PolicyAndSupportTest : public settings_test::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    reference->layerReferenceList.push_back({L::PopupConfirmLayer, AssetAddress{"ui/layers/PopupConfirmLayer"}});
    // Reachability is set before the screen opens, so each test begins online and the offline test
    // switches it off on purpose.
    eng::Application::SetInternetReachable(true);
    Open(&LayerManager::ShowSettingMainMenuLayer);
    // The input backend keeps one growing list of opened addresses, so its length is noted here
    // and entries from before are left out of the checks.
    opened = eng::InputSimulator::Backend()->openedUrls().size();
  }
  void TearDown() override {
    // The offline test ends with the internet switched off; it is put back here because later
    // tests share the setting.
    eng::Application::SetInternetReachable(true);
    SettingsFixture::TearDown();
  }
  // Returns the entries added since SetUp, as a copy. If 2 were there at the start and 3 are there
  // now, it gives the third; if nothing was opened, it is empty.
  std::vector<std::string> NewLinks() const {
    const auto& all = eng::InputSimulator::Backend()->openedUrls();
    return {all.begin() + static_cast<long>(opened), all.end()};
  }
  std::size_t opened = 0;
};

TEST_F(PolicyAndSupportTest, OfflineEachControlShowsOnlyTheNoInternetNotice) {
  eng::Application::SetInternetReachable(false);
  for (const char* control : {"Window/Links/Policy", "Window/Links/Terms", "Window/Support"}) {
    Tap(L::SettingMainMenuLayer, control, 6);
    // The notice is visible yet the settings are still the top group, so the notice does not form
    // a group of its own.
    EXPECT_EQ(TopGroup(), std::vector<LayerType>{L::SettingMainMenuLayer}) << control << ": no group over the settings";
    EXPECT_TRUE(Visible(L::PopupFeedbackLayer)) << control;
    EXPECT_EQ(TextOf(L::PopupFeedbackLayer, "Window/Content"), TextUtility::GetI2("ui_no_internet"));
    EXPECT_FALSE(manager->GetShowingLayerTypes().count(L::PopupConfirmLayer)) << control;
    // Closed before the next round, or the notice left from one control would satisfy the check
    // for the next.
    Layer(L::PopupFeedbackLayer)->CloseLayerAsync(true);
    Step(1);
  }
  EXPECT_TRUE(NewLinks().empty());
}

TEST_F(PolicyAndSupportTest, ThePolicyQuestionOpensItsLinkOnlyWhenConfirmed) {
  Tap(L::SettingMainMenuLayer, "Window/Links/Policy", 6);
  ASSERT_TRUE(Visible(L::PopupConfirmLayer));
  EXPECT_EQ(TextOf(L::PopupConfirmLayer, "Window/Title"), TextUtility::GetI2("ui_setting_policy_title"));
  EXPECT_EQ(TextOf(L::PopupConfirmLayer, "Window/Buttons/Ok/Label"), TextUtility::GetI2("btn_yes"));
  EXPECT_EQ(TextOf(L::PopupConfirmLayer, "Window/Buttons/Cancel/Label"), TextUtility::GetI2("btn_no"));
  Tap(L::PopupConfirmLayer, "Window/Buttons/Cancel", 4);
  EXPECT_TRUE(NewLinks().empty()) << "cancelled";
  Tap(L::SettingMainMenuLayer, "Window/Links/Terms", 6);
  EXPECT_EQ(TextOf(L::PopupConfirmLayer, "Window/Content"), TextUtility::GetI2("ui_setting_terms_content"));
  Tap(L::PopupConfirmLayer, "Window/Buttons/Ok", 4);
  // The list is compared as a whole, so the policy question cancelled earlier must not have added
  // an entry in the meantime either.
  EXPECT_EQ(NewLinks(), std::vector<std::string>{"https://dovaleth.example.invalid/terms"});
}

// Decodes %XX escapes (the mail app's side).
std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Needs two characters after the percent sign. "%41" at the very end still passes, as 0 + 2 <
    // 3, while a cut-off "%4" is copied as it stands.
    if (s[i] == '%' && i + 2 < s.size()) {
      // Reads two hex digits as one byte, so "%E1%BB%85" becomes the three bytes that form one
      // letter in UTF-8. Digits that are not hex make stoi throw, which ends the test as failed.
      out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
      // Skips the two digits; the loop's own step then passes the percent sign.
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

TEST_F(PolicyAndSupportTest, TheSupportMailCarriesTheBuildAndTheNicknameEscapedAndNothingElse) {
  // The name has accented letters and spaces, so it passes through both the multi-byte and the
  // plain escapes on its way into the mail.
  record().NickName = "Nguyễn Văn A";
  Tap(L::SettingMainMenuLayer, "Window/Support", 4);
  const auto links = NewLinks();
  ASSERT_EQ(links.size(), 1u);
  const std::string subject = std::string(BuildInfo::GameName()) + " - " + BuildInfo::Version() + " - 1 - Android - USERID: " +
                              GameConfig::DeviceId();
  // The subject is escaped with the function under test, but the body is written out by hand, so a
  // mistake in the escaping cannot cancel itself out on both sides.
  const std::string expected = "mailto:support@dovaleth.example.invalid?subject=" +
                               SendSupportButton::EscapeDataString(subject) +
                               "&body=Hi%20there%21.%20My%20account%20is%20Nguy%E1%BB%85n%20V%C4%83n%20A";
  EXPECT_EQ(links[0], expected);
  // The 6 is the length of "&body=". Searching for it is reliable because an ampersand inside the
  // subject would have been escaped to %26.
  const std::string body = links[0].substr(links[0].find("&body=") + 6);
  EXPECT_EQ(Unescape(body), "Hi there!. My account is Nguyễn Văn A");
  // The 9 is the length of "?subject=", so s is the first character of the subject, which runs up
  // to the start of "&body=".
  const std::size_t s = links[0].find("?subject=") + 9;
  EXPECT_EQ(Unescape(links[0].substr(s, links[0].find("&body=") - s)), subject);
}

TEST(SupportMailEscape, OnlyTheUnreservedCharactersStayAsTheyAre) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Escaping works byte by byte with uppercase hex digits: a three-byte letter gives three escapes
  // and a four-byte emoji four. A space becomes %20 and not a plus sign, and empty input stays
  // empty.
  for (const Case& c : {Case{"AZaz09-._~", "AZaz09-._~"}, Case{" !*'()&=+?/#", "%20%21%2A%27%28%29%26%3D%2B%3F%2F%23"},
                        Case{"ễ", "%E1%BB%85"}, Case{"😀", "%F0%9F%98%80"}, Case{"", ""}})
    EXPECT_EQ(SendSupportButton::EscapeDataString(c.in), c.out) << c.in;
}

}  // namespace
