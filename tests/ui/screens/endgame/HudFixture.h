#pragma once
// The run HUD's layers from their shipped templates on the layer stack, with a campaign of
// two timelines (the first is the tutorial's) whose era has a three-level capacity table of
// 10, 20 and 30 points, and a player in the second timeline at level 7.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/config/ConfigHolder.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/config/GamePlayVariable.h"
#include "data/service/DataManager.h"
#include "engine/core/Time.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/endgame/HudCampaign.h"
#include "ui/screens/endgame/HudTypes.h"
#include "support/FreshPlayer.h"

namespace hud_test {

class HudFixture : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    HudTypes::Register();
    world_->Service<ConfigService>().LoadFolder(empty_.path());
    auto& p = testing_support::InstallFreshPlayer(1, 2, 1);
    p.LevelDisplay = 7;
    p.CapacityData = std::make_shared<CapacityData>();

    holder = ConfigHolder::Instance();
    ASSERT_NE(holder, nullptr);
    evolution = std::make_shared<EvolutionConfigSO>();
    for (int points : {10, 20, 30}) evolution->EvolutionLevels.push_back(EvolutionLevel{0, points});
    evolution->OnValidate();
    SetUpCampaign(*holder, evolution);

    for (LayerType type : {LayerType::GamePlayLayer, LayerType::CapacityBar, LayerType::DifficultyWarningLayer,
                           LayerType::GamePlayTutorialLayer, LayerType::CurrencyLayer})
      reference->layerReferenceList.push_back({type, AssetAddress{"ui/layers/" + std::string(eng::EnumName(type))}});
  }
  void TearDown() override {
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }

  EvolutionVariable& evo() { return *holder->GamePlayVariable->EvolutionVariable; }
  // Points as the run adds them: through the variable, which calls the bar's hook.
  void AddPoints(int points) { holder->GamePlayVariable->ChangeEvolutionPointVariable(points); }

  // Shows a catalogue operation's group and steps until it completed.
  template <typename F>
  void ShowWith(F&& op) {
    bool done = false;
    op([&done](LayerGroup&) { done = true; });
    for (int i = 0; i < 10 && !done; ++i) Step();
    ASSERT_TRUE(done);
  }

  testing_support::TempDir empty_;
  ConfigHolder* holder = nullptr;
  std::shared_ptr<EvolutionConfigSO> evolution;
};

}  // namespace hud_test
