/*
 * Hides the button from players who already have the premium pass, opens the offer popup on a
 * click and hides the button when the purchase event arrives.
 */
#include "ui/screens/passes/UIActivePremiumBPButton.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"

void UIActivePremiumBPButton::Awake() {
  ButtonBase::Awake();
  gameObject()->SetActive(!DataManager::HasBattlePassPremium());
  // Added even when the button was just hidden; OnDestroy removes the same object and method.
  GameEventBus::OnBuyBattlePassSuccess.Add(this, &UIActivePremiumBPButton::OnBuyBattlePassSuccess);
}

void UIActivePremiumBPButton::OnDestroy() {
  GameEventBus::OnBuyBattlePassSuccess.Remove(this, &UIActivePremiumBPButton::OnBuyBattlePassSuccess);
  ButtonBase::OnDestroy();
}

void UIActivePremiumBPButton::OnButtonClicked() {
  if (LayerManager* layers = LayerManager::Existing()) layers->ShowPopupBattlePassActive();
}

void UIActivePremiumBPButton::OnBuyBattlePassSuccess() { gameObject()->SetActive(false); }
