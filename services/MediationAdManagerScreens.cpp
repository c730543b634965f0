// What the ad manager asks of the layer stack: the no-internet and no-ads popups and the
// full-screen ad loading overlay.
#include "engine/core/Log.h"
#include "services/MediationAdManager.h"

#if __has_include("ui/framework/LayerManager.h")
#include "ui/framework/LayerManager.h"
#define DOVALETH_HAVE_LAYER_MANAGER 1
#endif
#if __has_include("ui/framework/UILoadingManager.h")
#include "ui/framework/UILoadingManager.h"
#define DOVALETH_HAVE_LOADING_MANAGER 1
#endif

namespace AdMod {

void MediationAdManager::ShowPopupNoInternet() {
#ifdef DOVALETH_HAVE_LAYER_MANAGER
  if (LayerManager* lm = LayerManager::Instance()) lm->ShowPopupNoInternet();
#else
  eng::Log::Warning("ads: no internet (this build has no layer stack to say so)");
#endif
}

void MediationAdManager::ShowPopupNoAds() {
#ifdef DOVALETH_HAVE_LAYER_MANAGER
  if (LayerManager* lm = LayerManager::Instance()) lm->ShowPopupNoAds();
#else
  eng::Log::Warning("ads: no ad available (this build has no layer stack to say so)");
#endif
}

void MediationAdManager::SetShowLoadingAds(bool show) {
#ifdef DOVALETH_HAVE_LOADING_MANAGER
  if (UILoadingManager* lm = UILoadingManager::Instance()) lm->SetShowLoadingAds(show);
#else
  (void)show;
#endif
}

}  // namespace AdMod
