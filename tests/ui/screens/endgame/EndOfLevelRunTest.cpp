// Whole runs that end on the end-of-level layer: the gameplay scene with the game's layer root
// (the shipped layer reference), the real ad manager over the scripted ad-mediation stand-in.
// The first level is played to a win: the timeline shows, then the end-of-level layer with
// the era's start energy; continue loads the next level and previews it. A lost level's free
// claim doubles what it shows and credits only the extra. A lost level's continue goes through
// the interstitial stand-in and loads the level again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/config/ContentDataSO.h"
#include "data/config/GamePlayVariable.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/LayerReferenceSO.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputState.h"
#include "engine/input/NullInputBackend.h"
#include "engine/sdk/LocalAdMediationSdk.h"
#include "framework/shell/GameStateManager.h"
#include "gameplay/map/MapContentGenerator.h"
#include "services/MediationAdManager.h"
#include "services/ads/AdsManager.h"
#include "tests/gameplay/level/LevelWorld.h"
#include "tools/GamePlayDeveloperStart.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UIFullScreenBlocker.h"
#include "ui/screens/VictoryPanel.h"
#include "ui/screens/currency/UIRewardItem.h"
#include "ui/screens/endgame/BonusSlidePanel.h"
#include "ui/screens/endgame/EndOfLevelTypes.h"
#include "ui/screens/endgame/UIEndGameLayer.h"

namespace {

using L = LayerType;
using level_test::kSteer;
using level_test::kSwerve;


class EndOfLevelRunTest : public level_test::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    DataManager::SetTutorialComplete("TutorialGamePlay", {1}, false);
    MediationAdManager::LastLevelShowInterstitial = 0;
    MediationAdManager::AdsCountThisSession = 0;
    GamePlayDeveloperStart::EnsureLayerRoot();
    layers = LayerManager::Existing();
    ASSERT_NE(layers, nullptr);
    ads = std::make_shared<MediationAdManager>();
    AdMod::AdsManager::Hold(ads);
    ads->Initialize();
    Frames(16 * 60);
  }
  void TearDown() override {
    AdMod::AdsManager::Reset();
    sdk().JoinCallbacks();
    LevelWorld::TearDown();
  }
  eng::sdk::LocalAdMediationSdk& sdk() { return world_->Service<eng::sdk::LocalAdMediationSdk>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Step();
      JoinSdkWorkers();
      sdk().JoinCallbacks();
    }
  }
  bool FramesUntil(const std::function<bool()>& done, int limit = 60 * 600) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
  }
  bool Shown(L type) const {
    LayerBase* l = layers->GetLayerBase(type);
    return l != nullptr && l->IsActive() && l->canvasGroup && l->canvasGroup->alpha() == 1.f;
  }
  // Plays the loaded level through the in-run state until the end-of-level layer is up and its
  // continue button shows.
  bool PlayToEndLayer() {
    GameStateManager::Instance()->PlayState(GameState::InGame);
    if (!FramesUntil([this] { return RunEnded(); })) return false;
    return FramesUntil([this] { return Shown(L::EndGameLayer) && Button("Continue"); }, 60 * 20);
  }
  VictoryPanel* Panel() const {
    auto* end = dynamic_cast<UIEndGameLayer*>(layers->GetLayerBase(L::EndGameLayer));
    return end ? end->victoryPanel.Get() : nullptr;
  }
  bool Button(const char* name) const {
    VictoryPanel* p = Panel();
    if (p == nullptr) return false;
    eng::Ref<eng::Button> b = std::string(name) == "Free" ? p->freeButton : std::string(name) == "Claim" ? p->claimButton : p->continueButton;
    return b && b->gameObject()->activeInHierarchy();
  }
  void Tap(eng::Ref<eng::Button>& b) {
    ASSERT_TRUE(b);
    std::string path;
    for (eng::Transform* t = b->transform(); t != nullptr; t = t->parent())
      path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    eng::InputSimulator::Tap(path);
    Frames(2);
  }
  int InterstitialShows() {
    int n = 0;
    for (auto& c : sdk().Calls())
      if (c.operation.rfind("Show", 0) == 0 && c.args.value("unit", "") == ads->interstitialAdUnitId) ++n;
    return n;
  }
  bool LoseAt(int timeline, int era) {
    if (!LoadWithWheel(timeline, era, 0)) return false;
    auto fill = level->contentGenerator->GenerateContentData(TowerWall());
    if (!Await(fill)) return false;
    Script(kSwerve);
    return true;
  }
  Currency& wallet() { return *DataManager::PlayerData->Currency; }
  LevelSaveData& position() { return *DataManager::PlayerData->LevelSaveData; }

  LayerManager* layers = nullptr;
  std::shared_ptr<MediationAdManager> ads;
};

TEST_F(EndOfLevelRunTest, TheFirstLevelsWinShowsTheTimelineThenTheEndLayerAndContinueLoadsTheNextEra) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  Script(kSteer);
  GameStateManager::Instance()->PlayState(GameState::InGame);
  ASSERT_TRUE(FramesUntil([this] { return layers->CachedRequest("ShowTimeLineLayer") != nullptr; }));
  EXPECT_EQ(layers->CachedRequest("ShowEndGameLayer"), nullptr) << "the timeline comes first";
  Frames(10);
  EXPECT_TRUE(Shown(L::TimeLineLayer));
  ASSERT_TRUE(FramesUntil([this] { return Shown(L::EndGameLayer) && Button("Continue"); }, 60 * 20));
  EXPECT_TRUE(level->LastRunWon());
  EXPECT_FALSE(Shown(L::TimeLineLayer));
  // A won era: its start energy, no multiplier.
  VictoryPanel* panel = Panel();
  ASSERT_EQ(panel->ShownEntries().size(), 1u);
  EXPECT_EQ(panel->ShownEntries()[0]->ThisItemType, RewardType::Energy);
  EXPECT_FALSE(panel->bonusSlidePanel->gameObject()->activeSelf());
  EXPECT_FALSE(Button("Free"));
  // The level changed on the win: the next era.
  EXPECT_EQ(position().EraId, 2);

  Tap(panel->continueButton);
  EXPECT_TRUE(UIFullScreenBlocker::Instance()->IsHeld(VictoryPanel::kContinueKey));
  ASSERT_TRUE(FramesUntil([this] { return layers->CachedRequest("ShowPreviewNewRaceLayer") != nullptr; }, 60 * 30));
  EXPECT_FALSE(UIFullScreenBlocker::Instance()->IsHeld(VictoryPanel::kContinueKey));
  // The loaded road is the next era's, and the race preview ends in the main menu.
  ASSERT_TRUE(level->Turnable);
  ASSERT_TRUE(FramesUntil([] { return GameStateManager::Instance()->CurrentGameState == GameState::MainMenu; }, 60 * 30));
}

TEST_F(EndOfLevelRunTest, ALostLevelsFreeClaimDoublesWhatItShowsAndCreditsOnlyTheExtra) {
  ASSERT_TRUE(LoseAt(1, 2));
  position().TimeLineId = position().TimeLineIdDisplay = 1;
  position().EraId = 2;
  DataManager::PlayerData->ClaimWinFree = 0;
  // What the road paid out during the run, already credited.
  GameStateManager::Instance()->PlayState(GameState::InGame);
  ASSERT_TRUE(FramesUntil([this] { return RunEnded(); }));
  const int cashAtEnd = wallet().Cash;
  RewardItem collected;
  collected.RewardType = RewardType::Cash;
  collected.Quantity = 35;
  level->gamePlayVariable->ResetNewGame();
  level->gamePlayVariable->AddReward(collected);
  ASSERT_TRUE(FramesUntil([this] { return Shown(L::EndGameLayer) && Button("Continue"); }, 60 * 20));
  EXPECT_FALSE(level->LastRunWon());
  VictoryPanel* panel = Panel();
  ASSERT_TRUE(Button("Free"));
  // The arrow stopped over x2.
  BonusSlidePanel* slider = panel->bonusSlidePanel.Get();
  slider->StopAnimation();
  int left = 0;
  for (auto& r : slider->bonusRangeItems) {
    if (r.bonusValue == 2.f) {
      slider->arrowTrans->SetAnchoredPosition({(left + r.maxX) / 2.f, 0});
      break;
    }
    left = r.maxX;
  }
  panel->OnChooseBonus(slider->GetCurrentItem());
  ASSERT_EQ(panel->ShownEntries().size(), 1u);
  EXPECT_EQ(panel->ShownEntries()[0]->quantityText->text(), "70");

  Tap(panel->freeButton);
  EXPECT_EQ(wallet().Cash, cashAtEnd + 35);
  EXPECT_EQ(DataManager::PlayerData->ClaimWinFree, 1);
  ASSERT_TRUE(FramesUntil([] { return GameStateManager::Instance()->CurrentGameState == GameState::MainMenu; }, 60 * 30));
  EXPECT_FALSE(UIFullScreenBlocker::Instance()->IsHeld(VictoryPanel::kFreeClaimKey));
  EXPECT_EQ(wallet().Cash, cashAtEnd + 35) << "the flight credits nothing more";
}

TEST_F(EndOfLevelRunTest, ALostLevelsContinueGoesThroughTheInterstitialAndLoadsTheLevelAgain) {
  // Past the first interstitial's gate, with a level far from the last one shown.
  DataManager::PlayerData->LevelDisplay = 20;
  ASSERT_TRUE(LoseAt(2, 1));
  position().TimeLineId = position().TimeLineIdDisplay = 2;
  position().EraId = 1;
  sdk().SetAnswer("Show", eng::StandIn::Answer::Succeed({{"outcome", "watched"}, {"seconds", 1.0}}));
  ASSERT_TRUE(PlayToEndLayer());
  EXPECT_FALSE(level->LastRunWon());
  const int shows = InterstitialShows();
  GameStateManager::Instance()->SetGameState(GameState::InGame);
  VictoryPanel* panel = Panel();
  Tap(panel->continueButton);
  ASSERT_TRUE(FramesUntil([this, shows] { return InterstitialShows() > shows; }, 60 * 5));
  EXPECT_TRUE(UIFullScreenBlocker::Instance()->IsHeld(VictoryPanel::kContinueKey)) << "held while the ad is up";
  ASSERT_TRUE(FramesUntil([] { return GameStateManager::Instance()->CurrentGameState == GameState::MainMenu; }, 60 * 30));
  EXPECT_FALSE(UIFullScreenBlocker::Instance()->IsHeld(VictoryPanel::kContinueKey));
  // The same level again: a loss keeps the era.
  EXPECT_EQ(position().TimeLineId, 2);
  EXPECT_EQ(position().EraId, 1);
  ASSERT_TRUE(level->Turnable);
}

}  // namespace
