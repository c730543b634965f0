#include "framework/shell/MainMenuState.h"

#include "engine/core/Ref.h"
#include "framework/shell/GameEventBus.h"
#include "services/ads/AdsManager.h"
#include "services/ads/BaseAdManager.h"
#include "ui/screens/menu/BottomBarTabType.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UIEventManager.h"

void MainMenuState::OnEnter() {
  LayerManager* layers = LayerManager::Instance();
  if (layers == nullptr) return;
  layers->ShowMainMenuLayer([](LayerGroup&) {
    // Not awaited: the queue plays its popups one after another on its own.
    if (UIEventManager* events = UIEventManager::Instance()) events->CheckRequireAndStart(true);
    GameEventBus::SetBottomBarTabActive.Invoke(BottomBarTabType::Home, false);
  });
}

void MainMenuState::ShowBannerAds() {
  if (AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance()) ads->ShowBannerAds();
}
