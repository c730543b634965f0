// What the ad manager asks of the layer stack: the no-internet and no-ads popups and the
// full-screen ad loading overlay.
#include "services/MediationAdManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UILoadingManager.h"

namespace AdMod {

void MediationAdManager::ShowPopupNoInternet() {
  if (LayerManager* lm = LayerManager::Instance()) lm->ShowPopupNoInternet();
}

void MediationAdManager::ShowPopupNoAds() {
  if (LayerManager* lm = LayerManager::Instance()) lm->ShowPopupNoAds();
}

void MediationAdManager::SetShowLoadingAds(bool show) {
  if (UILoadingManager* lm = UILoadingManager::Instance()) lm->SetShowLoadingAds(show);
}

}  // namespace AdMod
