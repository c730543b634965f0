/*
 * Shows or hides its layer on two signals: a change of game state and the ad manager's hide event.
 * Start subscribes to both, and InitData runs the state check once for the state already in force.
 */
#include "ui/framework/UIBannerSeparateAds.h"

#include "framework/shell/GameStateManager.h"
#include "services/ads/AdsManager.h"

void UIBannerSeparateAds::Start() {
  listening_ = true;
  if (AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance()) {
    // Raised on the main thread; the life token keeps a raise queued before this layer's
    // end from reaching it.
    eng::LifeToken life = Lifetime();
    hideId_ = ads->OnBannerAdHide.Add([this, life] {
      if (!life.expired()) HideThis();
    });
  }
  stateHandle_ = GameStateManager::OnGameStateChange.Register(this, &UIBannerSeparateAds::OnGameStateChange);
}

void UIBannerSeparateAds::OnDestroy() {
  // Start sets the flag, so a layer destroyed before it has no subscriptions to remove.
  if (!listening_) return;
  if (AdMod::BaseAdManager* ads = AdMod::AdsManager::Current()) ads->OnBannerAdHide.Remove(hideId_);
  GameStateManager::OnGameStateChange.UnRegister(stateHandle_);
}

void UIBannerSeparateAds::InitData() {
  LayerBase::InitData();
  OnGameStateChange(GameStateManager::Current());
}

void UIBannerSeparateAds::OnGameStateChange(GameState state) {
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Current();
  // The banner is sampled only when this check runs.
  if (state == GameState::InGame && ads != nullptr && ads->IsBannerShowing()) ShowLayerAsync();
  else HideLayerAsync();
}

void UIBannerSeparateAds::HideThis() { HideLayerAsync(); }
