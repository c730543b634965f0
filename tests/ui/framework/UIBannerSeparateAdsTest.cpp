/*
 * Walks an ad banner layer through game-state announcements and banner show and hide requests, and
 * checks after each step whether its canvas group can be seen. One ad world and one layer serve
 * the whole sequence, so each step starts from what the step before left, and reordering them
 * changes the expected results.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "framework/shell/GameStateManager.h"
#include "services/ads/AdsFixture.h"
#include "ui/framework/UIBannerSeparateAds.h"

namespace ads_test {
namespace {

class UIBannerSeparateAdsTest : public AdsWorld {
 protected:
  UIBannerSeparateAds* Layer() {
    eng::GameObject* go = eng::GameObject::Create("BannerSeparateAds");
    eng::CanvasGroup* group = go->AddComponent<eng::CanvasGroup>();
    UIBannerSeparateAds* layer = go->AddComponent<UIBannerSeparateAds>();
    layer->canvasGroup = group;
    group_ = group;
    return layer;
  }
  // Visibility is judged by the group's alpha alone, with one half as the dividing line.
  bool Visible() const { return group_->alpha() > 0.5f; }
  eng::CanvasGroup* group_ = nullptr;
};

TEST_F(UIBannerSeparateAdsTest, ItFollowsTheRunAndTheBanner) {
  auto m = Started(false);
  PastTheGate();
  UIBannerSeparateAds* layer = Layer();
  Frames(1);  // its first frame subscribes

  struct Step {
    const char* what;
    std::function<void()> act;
    bool visible;
  };
  // The layer appears when a run is announced while the banner is already up. The banner arriving
  // after such an announcement is not enough, which is why the second step still expects false.
  const std::vector<Step> steps = {
      {"a run without a banner", [] { GameStateManager::OnGameStateChange.Invoke(GameState::InGame); }, false},
      {"the banner shows", [&] { m->RequestShowBannerAd(); Frames(3); m->ShowBannerAds(); Frames(2); }, false},
      {"a run begins with the banner up", [] { GameStateManager::OnGameStateChange.Invoke(GameState::InGame); }, true},
      {"the banner goes", [&] { m->HideBannerAd(); Frames(2); }, false},
      {"banner again, then the main menu",
       [&] {
         m->RequestShowBannerAd();
         Frames(3);
         m->ShowBannerAds();
         Frames(2);
         GameStateManager::OnGameStateChange.Invoke(GameState::InGame);
         GameStateManager::OnGameStateChange.Invoke(GameState::MainMenu);
       },
       false},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(Visible(), s.visible) << s.what;
  }
  eng::Object::DestroyImmediate(layer->gameObject());
  m->HideBannerAd();
  Frames(2);  // a hide after the layer is gone reaches nothing
}

}  // namespace
}  // namespace ads_test
