/*
 * Passes show and hide requests to two overlay panels, skipping a panel whose reference is empty.
 */
#include "ui/framework/UILoadingManager.h"

void UILoadingManager::Awake() {
  MonoSingleton::Awake();
  // An instance that is not the registered one stops here, leaving the panels untouched.
  if (!IsRegisteredInstance()) return;
  SetShow(false);
  SetShowLoadingAds(false);
}

void UILoadingManager::SetShow(bool isShow) {
  if (LoadingUIPanel* p = loadingUIPanel.Get()) p->SetActive(isShow);
}

void UILoadingManager::SetShowLoadingAds(bool isShow) {
  if (LoadingAdsPanel* p = loadingAdsPanel.Get()) p->SetActive(isShow);
}
