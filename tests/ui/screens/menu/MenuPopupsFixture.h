#pragma once
// The main menu with its bar and the shipped popup templates (feature unlock, rating, daily
// gift, reward popup), the ads, audio and review stand-ins.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "MenuMetaFixture.h"
#include "engine/sdk/LocalInAppReviewService.h"
#include "ui/framework/LayerReferenceSO.h"

namespace menu_test {

class MenuPopupsFixture : public MenuMetaFixture {
 protected:
  void SetUp() override {
    MenuMetaFixture::SetUp();
    List({LayerType::NavigationBarLayer, LayerType::PopupUnlockFunctionAnimLayer, LayerType::PopupUnlockBattlePassAnimLayer,
          LayerType::PopupRatingLayer, LayerType::PopupDailyGift, LayerType::PopupRewardLayer});
    OpenMenu();
  }
  // Lists the shipped templates of `types` (a fresh reference: the list is read once).
  void List(std::initializer_list<LayerType> types) {
    auto fresh = std::make_shared<LayerReferenceSO>();
    fresh->layerReferenceList = reference->layerReferenceList;
    for (LayerType t : types) fresh->layerReferenceList.push_back({t, AssetAddress{"ui/layers/" + std::string(eng::EnumName(t))}});
    reference = fresh;
    manager->layerReferenceSO = fresh;
  }
  eng::sdk::LocalInAppReviewService& review() { return world_->Service<eng::sdk::LocalInAppReviewService>(); }
  // The group on top holds `type`.
  bool OnTop(LayerType type) const { return manager->GetLastGroupShowingLayerTypes().count(type) != 0; }
  bool Stacked(LayerType type) const { return manager->GetShowingLayerTypes().count(type) != 0; }
  static void TapIn(LayerType type, const std::string& path) {
    eng::InputSimulator::Tap("Canvas/Layers/" + std::string(eng::EnumName(type)) + "(Clone)/" + path);
  }
};

}  // namespace menu_test
