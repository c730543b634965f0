#pragma once
// The main menu with its upgrades, extra-cards button and hero wheel from the shipped template,
// a ready analytics service (events read back in order), the scripted ads stand-in, the null
// audio backend (sounds read back from its history) and, when asked, a loaded run wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "data/config/SoundDataSO.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/sdk/LocalAdMediationSdk.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameTimeManager.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "services/AnalyticsManager.h"
#include "services/MediationAdManager.h"
#include "services/ads/AdsManager.h"

namespace menu_test {

class MenuMetaFixture : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    auto b = std::make_unique<eng::NullAudioBackend>();
    audio_ = b.get();
    eng::AudioSystem::Current().UseBackend(std::move(b));
    GameTimeManager::Instance();
    SoundManager::Instance();
    AnalyticsManager* analyticsManager = eng::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    analyticsManager->InitAnalyticsApp();
    Settle(12);
    analytics().ClearEvents();
    for (LayerType t : {LayerType::PopupRefillGemLayer, LayerType::CurrencyLayer})
      reference->layerReferenceList.push_back({t, AssetAddress{"ui/layers/" + std::string(eng::EnumName(t))}});
    wallet().Cash = 100000;
    wallet().Gem = 1000;
    Start({});
  }
  void TearDown() override {
    AdMod::AdsManager::Reset();
    ads().JoinCallbacks();
    analytics().JoinWorkers();
    GameTimeManager::Drain();
    MenuFixture::TearDown();
  }

  Currency& wallet() { return *record().Currency; }
  eng::sdk::LocalAnalyticsService& analytics() { return world_->Service<eng::sdk::LocalAnalyticsService>(); }
  eng::sdk::LocalAdMediationSdk& ads() { return world_->Service<eng::sdk::LocalAdMediationSdk>(); }

  // Frames, each followed by the stand-ins' worker answers.
  void Settle(int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      Step();
      analytics().JoinWorkers();
      ads().JoinCallbacks();
    }
  }
  void SettleSeconds(double s) { Settle(static_cast<int>(std::lround(s * 60.0))); }

  void OpenMenu() {
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowMainMenuLayer(d); });
    Step();  // the widgets' first frame
  }
  eng::GameObject* MenuNode(const std::string& path) const { return Node(LayerType::MainMenuLayer, path); }
  template <typename T>
  T* MenuComponent(const std::string& path) const {
    eng::GameObject* go = MenuNode(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  std::string MenuText(const std::string& path) const {
    auto* t = MenuComponent<eng::Text>(path);
    return t ? t->text() : "<none>";
  }
  bool Dimmed(const std::string& path) const {
    auto* i = MenuComponent<eng::Image>(path);
    return i && i->enabled();
  }
  static void Tap(const std::string& menuPath) { eng::InputSimulator::Tap("Canvas/Layers/MainMenuLayer(Clone)/" + menuPath); }

  // "name:item" for upgrade reports, "spend:placement" for spend reports, in the order sent.
  std::vector<std::string> Reports() {
    Settle(6);  // the tracker hands its events to the service a few frames later
    std::vector<std::string> out;
    for (const auto& e : analytics().Events()) {
      if (e.name == "item_upgrades") {
        out.push_back("upgrade:" + Str(e, "item_name") + ":" + Num(e, "item_level") + ":" + Num(e, "item_price"));
      } else if (e.name == "spend_virtual_currency") {
        out.push_back("spend:" + Str(e, "virtual_currency_name") + ":" + Str(e, "placement") + ":" + Num(e, "value") + ":" +
                      Num(e, "balance_before") + ">" + Num(e, "balance_after"));
      }
    }
    analytics().ClearEvents();
    return out;
  }
  static std::string Str(const eng::sdk::AnalyticsEvent& e, const char* name) {
    const auto* p = e.Find(name);
    return p && p->isText() ? std::get<std::string>(p->value) : "?";
  }
  static std::string Num(const eng::sdk::AnalyticsEvent& e, const char* name) {
    const auto* p = e.Find(name);
    return p && p->isInt() ? std::to_string(std::get<long long>(p->value)) : "?";
  }
  // Names of the clips played since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    const auto& h = audio_->History();
    for (std::size_t i = soundsSeen_; i < h.size(); ++i) out.push_back(h[i].clip ? h[i].clip->name() : "?");
    soundsSeen_ = h.size();
    return out;
  }
  static std::string ClipOf(AudioClipName name) {
    SoundManager* m = SoundManager::Instance();
    const SoundData* d = m && m->soundDataSO ? m->soundDataSO->GetSoundData(name) : nullptr;
    auto clip = d ? eng::AudioSystem::Current().GetClip(d->Clip.Address) : nullptr;
    return clip ? clip->name() : "<no clip>";
  }

  // A started ad manager, its first loads answered; later shows end with `outcome`.
  std::shared_ptr<MediationAdManager> StartAds() {
    auto m = std::make_shared<MediationAdManager>();
    AdMod::AdsManager::Hold(m);
    m->Initialize();
    SettleSeconds(16);
    return m;
  }
  void ScriptShow(const std::string& outcome, double seconds = 0.5) {
    ads().SetAnswer("Show", eng::StandIn::Answer::Succeed({{"outcome", outcome}, {"seconds", seconds}}));
  }
  int AdShows() {
    int n = 0;
    for (auto& c : ads().Calls())
      if (c.operation.rfind("Show", 0) == 0) ++n;
    return n;
  }

  // A run wheel loaded behind the menu, its first slot holding `heroId`'s card.
  WheelUnit* LoadWheel(int heroId = 0) {
    eng::GameObject* go = eng::GameObject::Create("Wheel");
    WheelUnit* wheel = go->AddComponent<WheelUnit>();
    wheel->slotCardData = {{CardData{CardType::Hero, heroId, 1}}};
    GameplayManager::Instance()->Turnable = wheel;
    return wheel;
  }

  eng::NullAudioBackend* audio_ = nullptr;
  std::size_t soundsSeen_ = 0;
};

}  // namespace menu_test
