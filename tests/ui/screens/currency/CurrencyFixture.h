#pragma once
// The layer-stack world of the currency screens: the shipped bar and reward popup through the
// reference asset, the blocker and reward-flight overlays, and a player whose features are
// all unlocked. Time moves in seconds of 60 frames.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerFixture.h"
#include "ui/framework/UIFullScreenBlocker.h"
#include "ui/screens/currency/RewardFlyManager.h"
#include "ui/screens/currency/RewardFlyTarget.h"

namespace currency_test {

class CurrencyFixture : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    reference->layerReferenceList.push_back({LayerType::CurrencyLayer, AssetAddress{"ui/layers/CurrencyLayer"}});
    reference->layerReferenceList.push_back({LayerType::PopupRewardLayer, AssetAddress{"ui/layers/PopupRewardLayer"}});
    auto player = std::make_shared<PlayerData>();
    player->Currency = std::make_shared<Currency>();
    player->LevelSaveData = std::make_shared<LevelSaveData>();
    player->LevelSaveData->TimeLineId = player->LevelSaveData->TimeLineIdDisplay = 5;
    player->LevelSaveData->EraId = 1;
    DataManager::PlayerData = player;
    FromAsset("ui/overlays/FullScreenBlocker");
    FromAsset("ui/overlays/RewardFly");
    Step(2);  // the overlays' canvases take the screen size
    highlightHandle = GameEventBus::HighLightElement.Add(kUnowned, [this](HighLightElementType t, bool on) {
      highlights.push_back(std::to_string(static_cast<int>(t)) + (on ? " on" : " off"));
    });
  }
  void TearDown() override {
    GameEventBus::HighLightElement.Remove(highlightHandle);
    DataManager::PlayerData.reset();
    LayerFixture::TearDown();
  }

  void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60.f))); }
  Currency& Wallet() { return *DataManager::PlayerData->Currency; }
  static bool Held(int key) {
    UIFullScreenBlocker* b = UIFullScreenBlocker::Instance();
    return b != nullptr && b->IsHeld(key);
  }

  // A counter rect at a world point, with a flight target of `type` when asked.
  eng::RectTransform* Counter(const std::string& name, eng::Vector3 at, RewardType type = RewardType::None,
                              HighLightElementType highlight = HighLightElementType::None) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name);
    go->SetActive(false);
    auto* rect = static_cast<eng::RectTransform*>(go->transform());
    rect->SetPosition(at);
    if (type != RewardType::None) {
      auto* target = go->AddComponent<RewardFlyTarget>().Get();
      target->rewardType = type;
      target->type = highlight;
    }
    go->SetActive(true);
    return rect;
  }

  std::vector<std::string> highlights;
  std::uint64_t highlightHandle = 0;
};

}  // namespace currency_test
