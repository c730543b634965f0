/*
 * Refreshes the listed bundle buttons whenever the main menu initialises or IgnoreLastPack is
 * raised, and shows or hides the weekend sale button on the same menu event. The bundles decide
 * their own visibility in SetupStarterPackData.
 */
#include "ui/screens/shop/offers/MMOfferManager.h"

#include "data/config/ConfigHolder.h"
#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void MMOfferManager::Awake() {
  UIMainMenuLayer::OnLayerInit.Register(this, &MMOfferManager::OnMainMenuLayerInit);
  GameEventBus::IgnoreLastPack.Add(this, &MMOfferManager::OnMainMenuLayerInit);
}

void MMOfferManager::OnDestroy() {
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &MMOfferManager::OnMainMenuLayerInit);
  GameEventBus::IgnoreLastPack.Remove(this, &MMOfferManager::OnMainMenuLayerInit);
}

// Rebuilds the list from the children, replacing whatever the scene data had filled in.
void MMOfferManager::GetAllPackMenuBundle() {
  packMainMenuBundles.clear();
  for (MMPackBundleBase* b : gameObject()->GetComponentsInChildren<MMPackBundleBase>(true)) packMainMenuBundles.emplace_back(b);
}

void MMOfferManager::OnMainMenuLayerInit() {
  // The list holds references, and entries that no longer resolve are skipped.
  for (const auto& b : packMainMenuBundles)
    if (MMPackBundleBase* bundle = b.Get()) bundle->SetupStarterPackData();
}

void MMWeekendSaleButton::OnValidate() {
  if (!button) button = gameObject()->GetComponent<eng::Button>();
}

void MMWeekendSaleButton::Awake() {
  // Fills in a button left unassigned in the scene, before the click listener needs it.
  OnValidate();
  if (button)
    button->onClick.AddListener(this, [] {
      if (LayerManager* layers = LayerManager::Instance()) layers->ShowShopMore(UIShopTab::Sales);
    });
  UIMainMenuLayer::OnLayerInit.Register(this, &MMWeekendSaleButton::OnMainMenuInit);
}

// Sets the state both ways, so a button hidden on one menu visit can return on the next. The
// remote value must be above 0, the same limit WeekendSaleHandler uses.
void MMWeekendSaleButton::OnMainMenuInit() {
  ConfigHolder* holder = ConfigHolder::Instance();
  gameObject()->SetActive(holder && holder->IsShopUnlocked() && AnalyticsManager::IsWeekendSaleActive() &&
                          AnalyticsManager::GetRemoteWeekendSaleAvailableValue() > 0);
}
