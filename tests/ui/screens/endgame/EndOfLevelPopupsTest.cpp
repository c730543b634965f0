// The keep-playing popup, the lose panel and the gem refill notice from their shipped
// templates, and the shape of the end-of-level templates.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Time.h"
#include "engine/reflect/Template.h"
#include "framework/shell/TextUtility.h"
#include "services/RemoteShowInterLoseGame.h"
#include "services/ads/NoAdManager.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/endgame/EndOfLevelFixture.h"
#include "ui/screens/endgame/LosePanel.h"
#include "ui/screens/endgame/UIKeepPlayingLayer.h"

namespace endgame_test {
namespace {

// Opens the keep-playing popup and the gem refill notice through the layer manager, taps them by
// object path, and reads the outcome from the player record, the blocker keys and the callbacks
// that ran. The lose panel is placed straight from its template instead, and its replay is judged
// by whether the HUD was requested and an ad asked for. Showing a layer takes frames, so each
// opening steps until its callback reports it. Time scale and the ad rule text are static, so the
// teardowns put them back for the next test.
class KeepPlayingTest : public EndOfLevelFixture {
 protected:
  void SetUp() override {
    EndOfLevelFixture::SetUp();
    auto& p = record();
    p.LevelSaveData->TimeLineIdDisplay = p.LevelSaveData->TimeLineId = 2;  // past the heart system's lock
    p.MaxEnergy = 5;
    p.CurrentEnergy = 5;
    HeartSystem::Instance();
  }
  void TearDown() override {
    // A test here sets the global time scale to 0; left that way, later tests would run paused.
    eng::Time::SetTimeScale(1.f);
    EndOfLevelFixture::TearDown();
  }
  // Each callback appends its name to `actions`, so a test sees which one ran and how often. An
  // empty `continueText` stands for a caller that gave no label. The result is null when the layer
  // is not a UIKeepPlayingLayer.
  UIKeepPlayingLayer* Open(std::string continueText = {}) {
    PopupKeepPlayingData data;
    data.ContinueAction = [this] { actions.push_back("continue"); };
    data.CloseAction = [this] { actions.push_back("close"); };
    data.ContinueText = std::move(continueText);
    bool shown = false;
    manager->ShowKeepPlayingLayer(data, [&shown](LayerGroup&) { shown = true; });
    // The show completes some frames later; the limit of 10 turns a show that never completes into
    // a failure instead of a hang.
    for (int i = 0; i < 10 && !shown; ++i) Frames(1);
    EXPECT_TRUE(Visible(L::KeepPlayingLayer));
    return dynamic_cast<UIKeepPlayingLayer*>(Layer(L::KeepPlayingLayer));
  }
  // Built from the live object's name, because the instance's name need not equal the layer
  // type's.
  std::string PopupPath(const std::string& rel) const {
    return "Canvas/Layers/" + Layer(L::KeepPlayingLayer)->gameObject()->name() + "/" + rel;
  }
  void TapPopup(const std::string& rel) {
    eng::InputSimulator::Tap(PopupPath(rel));
    Frames(2);
  }
  std::vector<std::string> actions;
};

// The heart goes at the tap (5 to 4), but the continue action waits behind the blocker. It is
// still held after 0.5 s and released by 0.7 s. With the time scale at 0, a wait on scaled time
// would never end.
TEST_F(KeepPlayingTest, ConfirmSpendsAHeartUnderKey7AndWaitsOnUnscaledTime) {
  UIKeepPlayingLayer* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The in-run settings have paused the game.
  eng::Time::SetTimeScale(0.f);
  TapPopup("Window/Quit");
  EXPECT_TRUE(Held(UIKeepPlayingLayer::kBlockerKey));
  EXPECT_EQ(record().CurrentEnergy, 4);
  Seconds(0.5);
  EXPECT_TRUE(Held(UIKeepPlayingLayer::kBlockerKey));
  EXPECT_TRUE(actions.empty());
  Seconds(0.2);
  EXPECT_FALSE(Held(UIKeepPlayingLayer::kBlockerKey));
  Frames(2);
  EXPECT_FALSE(Visible(L::KeepPlayingLayer));
  EXPECT_EQ(actions, std::vector<std::string>{"continue"});
  // Checked again after the continue action: the heart is not charged a second time.
  EXPECT_EQ(record().CurrentEnergy, 4);
}

TEST_F(KeepPlayingTest, WithInfiniteHeartsConfirmSpendsNothingAndBlocksNothing) {
  // The end time is counted from the fixture's clock, so the hour has not run out during the test.
  DataManager::ChangeInfiniteHeartTime(UtcDateTime(clock_->UtcNow()) + std::chrono::hours(1), false);
  ASSERT_TRUE(HeartSystem::Instance()->IsInfiniteHeart());
  Open();
  TapPopup("Window/Quit");
  // The two frames stepped by the tap are far shorter than the paid path's wait, so a blocker
  // taken here would still be held.
  EXPECT_FALSE(Held(UIKeepPlayingLayer::kBlockerKey));
  Frames(2);
  EXPECT_EQ(record().CurrentEnergy, 5);
  EXPECT_EQ(actions, std::vector<std::string>{"continue"});
}

TEST_F(KeepPlayingTest, EveryCloseButtonKeepsThePlayerInTheRunForFree) {
  // The dim backdrop is tapped in a corner the window does not cover.
  for (const char* button : {"Window/Close", "Dim"}) {
    SCOPED_TRACE(button);
    // Both passes share the fixture's list; without this the second would also see the first one's
    // "close".
    actions.clear();
    Open();
    if (std::string(button) == "Dim") {
      eng::InputSimulator::TapAt({40, 40});
      Frames(2);
    } else {
      TapPopup(button);
    }
    Frames(2);
    EXPECT_FALSE(Visible(L::KeepPlayingLayer));
    EXPECT_EQ(actions, std::vector<std::string>{"close"});
    EXPECT_EQ(record().CurrentEnergy, 5);
    EXPECT_FALSE(Held(UIKeepPlayingLayer::kBlockerKey));
  }
}

TEST_F(KeepPlayingTest, TheConfirmLabelIsTheCallersOrTheLocalizedQuit) {
  for (const std::string& given : {std::string(), std::string("Back to menu")}) {
    UIKeepPlayingLayer* popup = Open(given);
    EXPECT_EQ(popup->continueText->text(), given.empty() ? TextUtility::GetI2("ui_quit") : given);
    EXPECT_EQ(popup->noEventPanel->alpha(), 1.f);
    EXPECT_EQ(popup->eventPanel->alpha(), 0.f);
    // Closed before the next pass, so that the second label is set by a fresh show.
    TapPopup("Window/Close");
    Frames(2);
  }
}

// ---------------------------------------------------------------- lose panel

class LosePanelTest : public EndOfLevelFixture {
 protected:
  void TearDown() override {
    RemoteShowInterLoseGame::RuleText.clear();
    EndOfLevelFixture::TearDown();
  }
  // Instantiates the panel beside the root object without the layer manager. Returns null when the
  // template does not load or carries no LosePanel, so callers assert on it first.
  LosePanel* Place() {
    eng::GameObject* go = FromAsset("ui/layers/LosePanel", root->transform()->parent());
    auto* panel = go ? go->GetComponent<LosePanel>() : nullptr;
    if (panel) panel->SetActive(true);
    Frames(1);
    return panel;
  }
  // The manager's cached HUD request serves as the sign that the level was reloaded.
  bool HudRequested() const { return manager->CachedRequest("ShowGamePlayLayer") != nullptr; }
};

TEST_F(LosePanelTest, WithTheBuiltInEmptyRuleReplayReloadsAtOnceWithoutAnAd) {
  StartAds();
  LosePanel* panel = Place();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(RemoteShowInterLoseGame::CheckShowAds(panel->loseStreak));
  // Only the difference matters: shows made while the ads started up are not counted against the
  // replay.
  const int shows = ShowsOf("Show");
  panel->replayButton->onClick.Invoke();
  // Asserted before any frame is stepped: without an ad the reload is requested inside the click
  // itself.
  EXPECT_TRUE(HudRequested());
  Frames(2);
  EXPECT_EQ(ShowsOf("Show"), shows);
}

TEST_F(LosePanelTest, ARuleMetByTheStreakShowsTheReplayInterstitialFirst) {
  record().LevelDisplay = 20;
  LosePanel* panel = Place();
  ASSERT_NE(panel, nullptr);
  // The panel's own streak stays 0, so a rule needing a streak is never met.
  RemoteShowInterLoseGame::RuleText = "{\"5\":1}";
  EXPECT_FALSE(RemoteShowInterLoseGame::CheckShowAds(panel->loseStreak));
  // At level 20 the rule turns down a streak of 0 and accepts a streak of 1.
  panel->loseStreak = 1;
  EXPECT_TRUE(RemoteShowInterLoseGame::CheckShowAds(panel->loseStreak));
  // An ad manager that records the request and closes when told.
  struct Inter : AdMod::NoAdManager {
    // Answering true says an ad is up, and the close callback is kept without being run. That
    // opens a gap between click and close in which the test can look at the state.
    bool TryRequestShowInterstitial(const std::string& placement, Action onClose) override {
      asked.push_back(placement);
      close = std::move(onClose);
      return true;
    }
    std::vector<std::string> asked;
    Action close;
  };
  auto ads = std::make_shared<Inter>();
  AdMod::AdsManager::Hold(ads);
  panel->replayButton->onClick.Invoke();
  EXPECT_EQ(ads->asked, std::vector<std::string>{"ad_lose_replay"});
  EXPECT_FALSE(HudRequested()) << "the reload waits for the ad to close";
  ads->close();
  EXPECT_TRUE(HudRequested());
}

// ---------------------------------------------------------------- templates

class EndOfLevelTemplatesTest : public layer_test::LayerFixture {};

TEST_F(EndOfLevelTemplatesTest, LayerTemplatesHaveTheLayerShape) {
  for (const char* name : {"EndGameLayer", "KeepPlayingLayer", "PopupRefillGemLayer"}) {
    std::string error;
    auto t = eng::Template::Load((eng::Application::assetsPath() / "ui/layers" / (std::string(name) + ".json")).string(), &error);
    ASSERT_TRUE(t) << name << ": " << error;
    // CheckTemplate returns the problems it found, so comparing with an empty list prints them
    // when the check fails.
    EXPECT_EQ(LayerBase::CheckTemplate(*t), std::vector<std::string>{}) << name;
  }
}

class RefillGemTest : public EndOfLevelFixture {};

// The notice is opened anew for each button, since the previous pass has closed it.
TEST_F(RefillGemTest, ItsButtonsCloseItsOwnGroup) {
  for (const char* button : {"Window/Ok", "Window/Close"}) {
    SCOPED_TRACE(button);
    bool shown = false;
    manager->ShowPopupRefillGemLayer([&shown](LayerGroup&) { shown = true; });
    for (int i = 0; i < 10 && !shown; ++i) Frames(1);
    ASSERT_TRUE(Visible(L::PopupRefillGemLayer));
    eng::InputSimulator::Tap("Canvas/Layers/" + Layer(L::PopupRefillGemLayer)->gameObject()->name() + "/" + button);
    Frames(2);
    EXPECT_FALSE(Visible(L::PopupRefillGemLayer));
  }
}

}  // namespace
}  // namespace endgame_test
