#pragma once
// The end-of-level world: the layer stack with the shipped end-of-level, keep-playing, gem
// refill, feedback and currency templates, the input blocker, the real ad manager over the
// ad-mediation stand-in (scripted per test), and a validated player at timeline 1, era 2,
// where the multiplier is unlocked. The screens the next level would open (main menu, race
// preview) are journal layers. Time moves in seconds of 60 frames.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/GamePlayVariable.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "engine/sdk/LocalAdMediationSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/GameTimeManager.h"
#include "gameplay/level/GameplayManager.h"
#include "services/MediationAdManager.h"
#include "services/RemoteConfigDatas.h"
#include "services/ads/AdsManager.h"
#include "ui/framework/LayerFixture.h"
#include "ui/framework/UIFullScreenBlocker.h"
#include "ui/screens/VictoryPanel.h"
#include "ui/screens/currency/UIRewardItem.h"
#include "ui/screens/endgame/BonusSlidePanel.h"
#include "ui/screens/endgame/UIEndGameLayer.h"

namespace endgame_test {

using eng::StandIn;
using L = LayerType;

class EndOfLevelFixture : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    clock_->SetFollowFrames(false);
    DataManager::Shutdown();
    RemoteConfigDatas::ResetToDefaults();
    MediationAdManager::LastLevelShowInterstitial = 0;
    MediationAdManager::AdsCountThisSession = 0;
    DataManager::PlayerData = std::make_shared<::PlayerData>();
    DataManager::ValidatePlayerData();
    auto& p = record();
    p.LevelSaveData->TimeLineId = p.LevelSaveData->TimeLineIdDisplay = 1;
    p.LevelSaveData->EraId = 2;
    p.LevelDisplay = 6;
    GameplayManager::StartCash = GameplayManager::StartGem = GameplayManager::StartTrophy = GameplayManager::StartBPKey = 0;
    for (L t : {L::EndGameLayer, L::CurrencyLayer, L::KeepPlayingLayer, L::PopupRefillGemLayer})
      reference->layerReferenceList.push_back({t, AssetAddress{"ui/layers/" + std::string(eng::EnumName(t))}});
    GameTimeManager::Instance();
    FromAsset("ui/overlays/FullScreenBlocker");
    Start({L::MainMenuLayer, L::NavigationBarLayer, L::HeartLayer, L::MaintainInternetLayer, L::PreviewNewRaceLayer,
           L::GamePlayLayer});
    // The run's own root group under everything, as in a run.
    Show(LayerGroupType::Root, {L::GamePlayLayer});
    Step(2);
  }
  void TearDown() override {
    AdMod::AdsManager::Reset();
    sdk().JoinCallbacks();
    GameTimeManager::Drain();
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }

  ::PlayerData& record() { return *DataManager::PlayerData; }
  Currency& wallet() { return *record().Currency; }
  eng::sdk::LocalAdMediationSdk& sdk() { return world_->Service<eng::sdk::LocalAdMediationSdk>(); }

  // Frames, each followed by the ad stand-in's callbacks, so its main-thread steps land next frame.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      sdk().JoinCallbacks();
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }

  // A started ad manager whose first loads are answered by the script set before the call.
  std::shared_ptr<MediationAdManager> StartAds() {
    auto m = std::make_shared<MediationAdManager>();
    AdMod::AdsManager::Hold(m);
    m->Initialize();
    Seconds(16);
    return m;
  }
  void ScriptShow(const std::string& outcome, double seconds = 0.5) {
    sdk().SetAnswer("Show", StandIn::Answer::Succeed({{"outcome", outcome}, {"seconds", seconds}}));
  }
  int ShowsOf(const std::string& operation) {
    int n = 0;
    for (auto& c : sdk().Calls())
      if (c.operation.rfind(operation, 0) == 0) ++n;
    return n;
  }

  // The run's collected rewards, as the road items leave them.
  void Collected(std::vector<RewardItem> rewards) {
    GamePlayVariable* run = ConfigHolder::Instance()->GamePlayVariable.get();
    ASSERT_NE(run, nullptr);
    run->ResetNewGame();
    for (auto& r : rewards) run->AddReward(r);
  }
  static RewardItem Reward(RewardType t, int q) {
    RewardItem r;
    r.RewardType = t;
    r.Quantity = q;
    return r;
  }

  // Shows the layer as the level driver does and waits until it is up.
  UIEndGameLayer* OpenEnd(bool win) {
    bool shown = false;
    UIEndGameData data;
    data.IsWinMatch = win;
    data.Progress = win ? 100.f : 40.f;
    manager->ShowEndGameLayer(data, [&shown](LayerGroup&) { shown = true; });
    for (int i = 0; i < 10 && !shown; ++i) Frames(1);
    EXPECT_TRUE(shown);
    return dynamic_cast<UIEndGameLayer*>(Layer(L::EndGameLayer));
  }
  VictoryPanel* Panel() {
    auto* layer = dynamic_cast<UIEndGameLayer*>(Layer(L::EndGameLayer));
    return layer ? layer->victoryPanel.Get() : nullptr;
  }
  // Stops the arrow over the range with this multiplier.
  void Park(float bonus) {
    BonusSlidePanel* slider = Panel()->bonusSlidePanel.Get();
    slider->StopAnimation();
    int prev = 0;
    for (const BonusRangeItem& r : slider->bonusRangeItems) {
      if (r.bonusValue == bonus) {
        auto* arrow = slider->arrowTrans.Get();
        arrow->SetAnchoredPosition({(prev + r.maxX) / 2.f, arrow->anchoredPosition().y});
        Panel()->OnChooseBonus(slider->GetCurrentItem());
        return;
      }
      prev = r.maxX;
    }
    ADD_FAILURE() << "no range of x" << bonus;
  }

  std::string Path(const std::string& rel) const {
    LayerBase* layer = Layer(L::EndGameLayer);
    return "Canvas/Layers/" + (layer ? layer->gameObject()->name() : std::string("EndGameLayer")) + "/Victory/" + rel;
  }
  bool ShownAt(const std::string& rel) const {
    eng::GameObject* go = eng::GameObject::Find(Path(rel));
    return go != nullptr && go->activeInHierarchy();
  }
  std::string TextAt(const std::string& rel) const {
    eng::GameObject* go = eng::GameObject::Find(Path(rel));
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  void Tap(const std::string& rel) {
    eng::InputSimulator::Tap(Path(rel));
    Frames(2);
  }
  // Which of the four buttons show, in the order free, claim, purchase, continue.
  std::string Buttons() const {
    std::string s;
    for (const char* b : {"Free", "Claim", "Purchase", "Continue"})
      if (ShownAt(std::string("Buttons/") + b)) s += s.empty() ? b : std::string(" ") + b;
    return s.empty() ? "-" : s;
  }
  std::vector<std::string> EntryTexts() {
    std::vector<std::string> out;
    for (UIRewardItem* e : Panel()->ShownEntries()) out.push_back(e->quantityText->text());
    return out;
  }
  static bool Held(int key) {
    UIFullScreenBlocker* b = UIFullScreenBlocker::Instance();
    return b != nullptr && b->IsHeld(key);
  }
  std::string Today() const { return DateTimeHelper::ToDefaultDateString(UtcDateTime(clock_->UtcNow())); }
  // The next level's load has run to its end (a loss goes back to the main menu).
  static bool BackInMainMenu() { return GameStateManager::Instance()->CurrentGameState == GameState::MainMenu; }
};

}  // namespace endgame_test
