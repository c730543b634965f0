/*
 * Opens the challenge screen when its tab is switched on, and publishes its rectangle at Awake,
 * after the base has subscribed.
 */
#include "ui/screens/menu/ChallengeToggle.h"

#include "engine/ui/RectTransform.h"
#include "ui/framework/LayerManager.h"

void ChallengeToggle::Awake() {
  BottomNavToggle::Awake();
  RectTransform = dynamic_cast<eng::RectTransform*>(transform());
}

void ChallengeToggle::OnClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowChallengeLayer();
}
