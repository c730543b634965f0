/*
 * Shows or hides the menu's growth-fund button and drives its pulsing badge from the fund
 * manager's state. Two kinds of subscription have different lifetimes: the menu-init event is held
 * from Awake to OnDestroy, so a hidden button can be shown again, while the fund events are
 * dropped on disable. Fund events lead to RefreshNotify, which recomputes the badge from scratch.
 */
#include "ui/screens/passes/MMGrowthFundButton.h"

#include "engine/core/GameObject.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/UIMainMenuLayer.h"
#include "ui/screens/passes/GrowthFundManager.h"

void MMGrowthFundButton::Awake() {
  RectTransform = dynamic_cast<eng::RectTransform*>(transform());
  if (!button) button = gameObject()->GetComponent<eng::Button>();
  if (eng::Button* b = button.Get())
    clickHandle_ = b->onClick.AddListener(this, [] {
      if (LayerManager* layers = LayerManager::Existing()) layers->ShowGrowthFundLayer();
    });
  UIMainMenuLayer::OnLayerInit.Register(this, &MMGrowthFundButton::OnMainMenuInit);
}

void MMGrowthFundButton::OnMainMenuInit() {
  Subscribe();
  GrowthFundManager* funds = GrowthFundManager::Existing();
  const bool show = funds && (funds->IsShowEraFund() || funds->IsShowTowerFund());
  // Activation has to come before RefreshNotify, which reports no badge for an inactive object.
  gameObject()->SetActive(show);
  if (show) RefreshNotify();
}

// May be called repeatedly: the flag prevents double registration, and if the manager does not
// exist yet a later call tries again.
void MMGrowthFundButton::Subscribe() {
  GrowthFundManager* funds = GrowthFundManager::Existing();
  if (isSubscribed || !funds) return;
  funds->OnAnyFundHasNotification.Register(this, &MMGrowthFundButton::RefreshNotify);
  funds->OnFundUpdated.Register(this, &MMGrowthFundButton::OnFundUpdated);
  isSubscribed = true;
}

void MMGrowthFundButton::Unsubscribe() {
  if (!isSubscribed) return;
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) {
    funds->OnAnyFundHasNotification.UnRegister(this, &MMGrowthFundButton::RefreshNotify);
    funds->OnFundUpdated.UnRegister(this, &MMGrowthFundButton::OnFundUpdated);
  }
  isSubscribed = false;
}

void MMGrowthFundButton::RefreshNotify() {
  GrowthFundManager* funds = GrowthFundManager::Existing();
  bool on = false;
  if (funds && gameObject()->activeInHierarchy()) {
    if (funds->IsShowEraFund() && funds->CanClaimAnyRewardByType(FundTriggerType::EraReached))
      on = true;
    else if (funds->IsShowTowerFund())
      on = funds->CanClaimAnyRewardByType(FundTriggerType::ChallengePointReached);
  }
  SetNotify(on);
}

void MMGrowthFundButton::SetNotify(bool on) {
  NotifyScaleAnim* pulse = notifyScaleAnim.Get();
  // Skips repeats so the pulse is not restarted on each fund event. An empty last state differs
  // from both values, so the first call gets through.
  if (!pulse || lastNotifyState == on) return;
  lastNotifyState = on;
  pulse->SetPulsing(on);
}

void MMGrowthFundButton::OnEnable() {
  Subscribe();
  RefreshNotify();
}

void MMGrowthFundButton::OnDisable() {
  Unsubscribe();
  SetNotify(false);
  // Forgetting the state makes the first refresh after re-enabling apply its result, even if that
  // is off again.
  lastNotifyState.reset();
}

void MMGrowthFundButton::OnDestroy() {
  // Clears the shared rectangle only while it is still this button's, so a newer button's entry
  // survives.
  if (RectTransform.Get() == transform()) RectTransform = {};
  if (eng::Button* b = button.Get()) b->onClick.RemoveListener(clickHandle_);
  Unsubscribe();
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &MMGrowthFundButton::OnMainMenuInit);
}
