#include "framework/shell/MainMenuState.h"

#include "content/timeline/ContentSettings.h"
#include "content/timeline/TimelineUpdateManager.h"
#include "engine/async/StartTask.h"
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
  // Once a session, after the menu first shows, when a content server is set.
  if (!contentUpdateStarted_ && !ContentSettings::Load().baseAddress.empty()) {
    contentUpdateStarted_ = true;
    if (TimelineUpdateManager* content = TimelineUpdateManager::Instance())
      eng::StartTask(content, content->UpdateTimelinesAsync()).Forget();
  }
}

void MainMenuState::ShowBannerAds() {
  if (AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance()) ads->ShowBannerAds();
}
