/*
 * Opens the battle-pass screen when its tab is switched on, and publishes its rectangle at Awake,
 * after the base has subscribed.
 */
#include "ui/screens/menu/BattlePassToggle.h"

#include "engine/ui/RectTransform.h"
#include "ui/framework/LayerManager.h"

void BattlePassToggle::Awake() {
  BottomNavToggle::Awake();
  RectTransform = dynamic_cast<eng::RectTransform*>(transform());
}

void BattlePassToggle::OnClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowBattlePassLayer();
}
