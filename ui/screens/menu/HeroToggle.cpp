/*
 * Opens the squad layer on a click, and on waking publishes the tab's rectangle and binds the
 * highlight event to this tab.
 */
#include "ui/screens/menu/HeroToggle.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"

void HeroToggle::Awake() {
  BottomNavToggle::Awake();
  // The cast gives null if the transform is no RectTransform, so readers of the shared reference
  // must check it.
  RectTransform = dynamic_cast<eng::RectTransform*>(transform());
  GameEventBus::HighLightHeroToggle.Set(this, &HeroToggle::HighLightHeroToggle);
}

void HeroToggle::OnClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowSquadLayer(nullptr);
}

void HeroToggle::HighLightHeroToggle(bool on) {
  if (eng::Canvas* canvas = toggleCanvas.Get()) canvas->SetOverrideSorting(on);
}
