#pragma once
// The layer stack with the shipped main-menu, timeline and era-preview templates, the default
// campaign configuration and a live player record (timeline 2, era 1, level 12, 5 hearts of
// 5), on the fixture's manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSimulator.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/LayerFixture.h"
#include "ui/framework/UIFullScreenBlocker.h"
#include "support/FreshPlayer.h"

namespace menu_test {

class MenuFixture : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    clock_->SetFollowFrames(false);
    auto& p = testing_support::InstallFreshPlayer(2, 2, 1);
    p.LevelDisplay = 12;
    p.MaxEnergy = 5;
    p.CurrentEnergy = 5;
    for (LayerType t : {LayerType::MainMenuLayer, LayerType::MaintainInternetLayer, LayerType::TimeLineLayer,
                        LayerType::PreviewNewRaceLayer})
      reference->layerReferenceList.push_back({t, AssetAddress{"ui/layers/" + std::string(eng::EnumName(t))}});
  }
  void TearDown() override {
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }

  ::PlayerData& record() { return *DataManager::PlayerData; }
  ConfigHolder& holder() { return *ConfigHolder::Instance(); }
  LevelSaveData& level() { return *record().LevelSaveData; }

  // Runs a catalogue show and steps until its completion ran.
  void ShowAndWait(const std::function<void(LayerManager::OnDone)>& show, int maxFrames = 12) {
    bool done = false;
    show([&done](LayerGroup&) { done = true; });
    for (int i = 0; i < maxFrames && !done; ++i) Step();
    ASSERT_TRUE(done) << "the group was not shown";
  }

  template <typename T>
  T* LayerAs(LayerType type) const {
    return dynamic_cast<T*>(Layer(type));
  }
  // A node of a layer by its path under the layer's object.
  eng::GameObject* Node(LayerType type, const std::string& path) const {
    LayerBase* l = Layer(type);
    if (!l) return nullptr;
    eng::Transform* t = l->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  static bool Shown(eng::GameObject* go) { return go && go->activeInHierarchy(); }
  static bool Held(int key) {
    UIFullScreenBlocker* b = UIFullScreenBlocker::Instance();
    return b && b->IsHeld(key);
  }
  // Steps frames of 1/60 s until `cond` holds; the frames stepped, or -1.
  int StepUntil(const std::function<bool()>& cond, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (cond()) return i;
      Step();
    }
    return cond() ? maxFrames : -1;
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }
};

}  // namespace menu_test
