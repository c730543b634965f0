// The run HUD, the difficulty warning and the gameplay tutorial from their templates.
#include <gtest/gtest.h>

#include "data/config/LevelConfigSO.h"
#include "engine/core/Camera.h"
#include "engine/input/InputSimulator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sdk/GameServicesPlatform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/services/AuthUtility.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/camera/CameraManager.h"
#include "ui/screens/endgame/HudFixture.h"
#include "ui/screens/endgame/UIDifficultyWarningLayer.h"
#include "ui/screens/endgame/UIGamePlayLayer.h"
#include "ui/screens/endgame/UIGamePlayTutorialLayer.h"

namespace {

using L = LayerType;
using G = LayerGroupType;

// Shows the run HUD, the difficulty warning and the gameplay tutorial through the layer manager,
// over a root group holding the main menu. Tests change the player record or the configuration
// first, show the layer, then step frames and read labels, alphas, animations and the group stack.
// The root group stays at the bottom throughout, so a stack of one means that every popup is gone.
// Static events and camera state are shared between tests, and the test that changes them restores
// them.
class RunScreensTest : public hud_test::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    holder->LevelConfigSO = std::make_shared<LevelConfigSO>();
    // The list is in level order, which makes level 3 hard and level 4 extreme; the warning tests
    // rely on those two numbers.
    for (LevelType type : {LevelType::Normal, LevelType::Normal, LevelType::Hard, LevelType::Extreme})
      holder->LevelConfigSO->LevelConfigDataList.push_back(LevelConfigData{0, 0, {}, type});
    holder->LevelConfigSO->OnValidate();
    // The root below the run's popups, and a popup the player may open over them.
    Start({L::MainMenuLayer, L::ShopLayer});
    Show(G::Root, {L::MainMenuLayer});
  }
  // Converts to frames at 60 a second. The added half rounds to the nearest frame instead of
  // cutting down: 0.7 s gives 42 frames, 2.5 s gives 150.
  void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }
  static eng::GameObject* Node(const std::string& path) { return eng::GameObject::Find(path); }
  // Looked up on each call, and null until the HUD has been shown, so tests assert on it before
  // using its widgets.
  UIGamePlayLayer* Hud() const { return dynamic_cast<UIGamePlayLayer*>(Layer(L::GamePlayLayer)); }
  UIDifficultyWarningLayer* Warning() const {
    return dynamic_cast<UIDifficultyWarningLayer*>(Layer(L::DifficultyWarningLayer));
  }
  void ShowHud() {
    ShowWith([this](LayerManager::OnDone done) { manager->ShowGamePlayLayer(done); });
  }
  std::string LevelLabel() const { return Node(kHud + "/Top/Level")->GetComponent<eng::Text>()->text(); }
  // The level is set before the show because the warning picks its animation from it.
  void ShowWarningAtLevel(int level) {
    DataManager::PlayerData->LevelDisplay = level;
    ShowWith([this](LayerManager::OnDone done) { manager->ShowDifficultyWarningLayer(done); });
  }
  float WarningAlpha() const { return Warning()->canvasGroup->alpha(); }

  // Instances carry the "(Clone)" suffix, and taps and lookups go by this full path.
  inline static const std::string kHud = "Canvas/Layers/GamePlayLayer(Clone)";
};

TEST_F(RunScreensTest, EveryShowOfTheHudRefreshesItsWidgetsAndHidesThePanelAndTheTapButton) {
  int inits = 0;
  // The handler counts into a local variable, so it has to be unregistered before the test ends.
  auto handle = UIGamePlayLayer::OnLayerInit.Register(kUnowned, [&] { ++inits; });
  // The scene's cameras, the shop's on (as in the main menu).
  auto* cameras = eng::GameObject::Create("Cameras")->AddComponent<CameraManager>().Get();
  // Switched on beforehand, so that finding it off after the show proves the HUD did it.
  cameras->shopCamera = eng::GameObject::Create("ShopCamera")->AddComponent<eng::Camera>();
  cameras->shopCamera->SetEnabled(true);
  CameraManager::CurrentCameraPlacement = CameraPlacement::CameraShopHero;
  ShowHud();
  EXPECT_EQ(CameraManager::CurrentCameraPlacement, CameraPlacement::CameraFollow);
  EXPECT_FALSE(cameras->shopCamera->enabled());
  ASSERT_NE(Hud(), nullptr);
  EXPECT_TRUE(Visible(L::GamePlayLayer));
  EXPECT_TRUE(Visible(L::CapacityBar));  // the bar comes with the HUD's group
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(LevelLabel(), TextUtility::GetI2Format("ui_mainmenu_level", {7}));

  // Starts at 2 because the show above was the first, which lets `show` double as the expected
  // init count. The labels read 9 and then 10.
  for (int show = 2; show <= 3; ++show) {
    SCOPED_TRACE(show);
    // The panel and the button are forced on before each show; otherwise their being hidden
    // afterwards would prove nothing.
    Hud()->settingPanel->SetActive(true);
    Hud()->tapToPlayBtn->gameObject()->SetActive(true);
    DataManager::PlayerData->LevelDisplay = 7 + show;
    ShowHud();
    EXPECT_EQ(inits, show);
    EXPECT_FALSE(Hud()->settingPanel->activeSelf());
    EXPECT_FALSE(Hud()->tapToPlayBtn->gameObject()->activeSelf());
    EXPECT_EQ(LevelLabel(), TextUtility::GetI2Format("ui_mainmenu_level", {7 + show}));
  }
  UIGamePlayLayer::OnLayerInit.UnRegister(handle);
  // The placement is static and would carry over into the next test.
  CameraManager::CurrentCameraPlacement = CameraPlacement::None;
}

TEST_F(RunScreensTest, TheLevelLabelReadsTutorialInTheFirstTimelineAndFollowsTheLanguage) {
  ShowHud();
  auto& level = *DataManager::PlayerData->LevelSaveData;
  struct Row {
    const char* what;
    int timeline, era, display;
    std::string expected;
  };
  const std::string before = LevelLabel();
  // The order matters. The first row writes the tutorial text, and the two unknown rows expect to
  // find it untouched: the campaign has two timelines of one era each, so timeline 5 and era 9 do
  // not exist. Placed after the last row, they would find the level 14 label instead.
  const Row rows[] = {
      {"the first timeline, whatever the level", 0, 1, 42, TextUtility::GetI2("Tutorial")},
      {"an unknown era leaves the label", 1, 9, 12, TextUtility::GetI2("Tutorial")},
      {"an unknown timeline leaves the label", 5, 1, 13, TextUtility::GetI2("Tutorial")},
      {"the second timeline shows the level", 1, 1, 14, TextUtility::GetI2Format("ui_mainmenu_level", {14})},
  };
  // The label starts as something else, so the first row really shows a change.
  EXPECT_NE(before, TextUtility::GetI2("Tutorial"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    level.TimeLineId = row.timeline;
    level.EraId = row.era;
    DataManager::PlayerData->LevelDisplay = row.display;
    GameEventBus::OnLanguageChanged.Invoke("en-US");  // a language change rewrites it at once
    EXPECT_EQ(LevelLabel(), row.expected);
  }
}

TEST_F(RunScreensTest, ANewEraPlaysTheCelebration) {
  ShowHud();
  // A frame passes first, so that an effect set to play on start would have begun by now.
  Step();
  ASSERT_TRUE(Hud()->winUi1 && Hud()->winUi2);
  EXPECT_FALSE(Hud()->winUi1->isPlaying());  // not from the show on
  EXPECT_FALSE(Hud()->winUi2->isPlaying());
  GameEventBus::OnNewEraTriggered.Invoke();
  // No step in between: the event starts both effects directly.
  EXPECT_TRUE(Hud()->winUi1->isPlaying());
  EXPECT_TRUE(Hud()->winUi2->isPlaying());
}

TEST_F(RunScreensTest, TheAchievementsButtonOpensTheListOnlyForASignedInPlayer) {
  ShowHud();
  eng::GameServicesPlatform& platform = AuthUtility::Platform();
  struct Row {
    const char* what;
    bool signedIn;
    eng::StandIn::Answer signIn;
    int signIns, opened;
  };
  const Row rows[] = {
      {"signed in: opens at once", true, eng::StandIn::Answer::Succeed(), 0, 1},
      {"sign-in succeeds: opens", false, eng::StandIn::Answer::Succeed(), 1, 1},
      {"sign-in cancelled: nothing", false, eng::StandIn::Answer::Cancel(), 1, 0},
      {"sign-in fails: nothing", false, eng::StandIn::Answer::Fail(0), 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A signed-in row needs a sign-in that works, so success is set up first and the row's own
    // answer replaces it afterwards.
    platform.SetAnswer("ManuallyAuthenticate", eng::StandIn::Answer::Succeed());
    if (row.signedIn) {
      AuthUtility::ManuallyAuthenticate([](eng::SignInStatus) {});
      Step(2);
    } else {
      platform.SignOut();
    }
    platform.SetAnswer("ManuallyAuthenticate", row.signIn);
    // Forgets the sign-in made while preparing the row; a signed-in player's tap must count 0
    // sign-ins.
    platform.ClearCalls();
    eng::InputSimulator::Tap(kHud + "/Achievements");
    Step(3);
    EXPECT_EQ(platform.CountOf("ManuallyAuthenticate"), row.signIns);
    EXPECT_EQ(platform.CountOf("ShowAchievementsUI"), row.opened);
  }
}

// The warning is see-through for a little over 0.7 s, opaque by about 1 s, and gone by about 4 s.
// Each check sits on one side of such a change, so altering the layer's timing means altering
// these waits.
TEST_F(RunScreensTest, TheWarningStaysSeeThroughForItsDelayThenClosesItselfAfterItsTime) {
  ShowWarningAtLevel(3);  // hard
  ASSERT_NE(Warning(), nullptr);
  // Shown by the stack two frames after its data: still see-through.
  EXPECT_FLOAT_EQ(WarningAlpha(), 0.f);
  // A popup opened over it and closed within the delay brings it back: still see-through.
  Show(G::Popup, {L::ShopLayer});
  manager->CloseLastLayerGroup();
  Step();
  // Coming back on top must not make it opaque ahead of its delay.
  EXPECT_FLOAT_EQ(WarningAlpha(), 0.f);
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(WarningAlpha(), 0.f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(WarningAlpha(), 1.f);
  EXPECT_TRUE(Warning()->hardAnimation->IsAnimating());
  EXPECT_FALSE(Warning()->extremeAnimation->IsAnimating());
  Seconds(3.f);
  EXPECT_FALSE(Visible(L::DifficultyWarningLayer));
  // Only the root group is left, so the warning took its own group off the stack.
  EXPECT_EQ(manager->GroupStack().size(), 1u);
  EXPECT_TRUE(Visible(L::MainMenuLayer));
}

TEST_F(RunScreensTest, TheWarningsTimedCloseLeavesAPopupOpenedOverItAndGoesWithIt) {
  ShowWarningAtLevel(4);  // extreme
  EXPECT_FALSE(Warning()->hardAnimation->IsAnimating());
  Seconds(2.f);
  Show(G::Popup, {L::ShopLayer});  // the player opens something meanwhile
  // Together with the 2 s before, this makes 4.5 s, past the time at which an uncovered warning
  // has closed.
  Seconds(2.5f);
  EXPECT_TRUE(Visible(L::ShopLayer));  // the timed close did not take it
  EXPECT_TRUE(Warning()->IsActive());
  // Root, warning and shop: the overdue warning stays stacked beneath the popup.
  EXPECT_EQ(manager->GroupStack().size(), 3u);
  manager->CloseLastLayerGroup();  // closing it brings the warning on top, and the warning goes
  // Checked without stepping a frame: the warning goes within the same close call, taking the
  // stack from three groups to one.
  EXPECT_FALSE(Visible(L::ShopLayer));
  EXPECT_FALSE(Warning()->IsActive());
  EXPECT_EQ(manager->GroupStack().size(), 1u);
  EXPECT_TRUE(Visible(L::MainMenuLayer));
}

TEST_F(RunScreensTest, AWarningClosedEarlyOrWithoutConfigurationNeverClosesByItself) {
  ShowWarningAtLevel(3);
  Seconds(0.5f);
  manager->CloseLastLayerGroup();  // closed during its first second
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Warning()->hardAnimation->canvasGroup->alpha(), 0.f);  // faded out
  Show(G::Popup, {L::ShopLayer});
  // 0.5 s, 0.3 s and 4 s add up to 4.8 s since the warning was shown. A timed close still pending
  // would have fired by now and hit the shop, which is the top group.
  Seconds(4.f);
  EXPECT_TRUE(Visible(L::ShopLayer));  // no close was left behind
  // Returns to the bare root before the second case.
  manager->CloseLastLayerGroup();

  // A level the configuration does not know: shown, no animation, no timed close.
  holder->LevelConfigSO->LevelConfigDataList.clear();
  ShowWarningAtLevel(3);
  // Longer than the roughly 4 s a configured warning lasts.
  Seconds(5.f);
  EXPECT_TRUE(Visible(L::DifficultyWarningLayer));
  EXPECT_FALSE(Warning()->hardAnimation->IsAnimating());
  EXPECT_FALSE(Warning()->extremeAnimation->IsAnimating());
}

TEST_F(RunScreensTest, TheTutorialOffersItsStartStepAndHidesItOnStartAndOnCompletion) {
  const std::string step = "Canvas/Layers/GamePlayTutorialLayer(Clone)/Step1";
  // Finds the node anew on each call, so it also works after the layer has been closed and shown
  // again.
  auto stepShown = [&] { return Node(step)->GetComponent<eng::CanvasGroup>()->alpha() == 1.f; };
  ShowWith([this](LayerManager::OnDone done) { manager->ShowGamePlayTutorialLayer(done); });
  EXPECT_TRUE(stepShown());
  eng::InputSimulator::Tap(step + "/Start");
  Step(2);
  EXPECT_FALSE(stepShown());

  // The start button has already hidden the step, so the layer is reopened to test the other way
  // of hiding it. This also shows that a new show brings the step back.
  manager->CloseLastLayerGroup();
  ShowWith([this](LayerManager::OnDone done) { manager->ShowGamePlayTutorialLayer(done); });
  EXPECT_TRUE(stepShown());
  GameEventBus::OnCompleteGamePlayTutorial.Invoke();
  // The completion event hides the step at once, with no frame in between.
  EXPECT_FALSE(stepShown());
}

}  // namespace
