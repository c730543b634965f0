/*
 * Recounts the owned heroes at start, when the main menu initialises and when a hero is bought,
 * and shows or hides the switch button by the result.
 */
#include "ui/screens/menu/MMCheckSwitchHeroBtn.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void MMCheckSwitchHeroBtn::Fields(eng::FieldTable<MMCheckSwitchHeroBtn>& t) { ENG_FIELD_LIST(t, switchHeroBtn); }

void MMCheckSwitchHeroBtn::Awake() {
  UIMainMenuLayer::OnLayerInit.Register(this, &MMCheckSwitchHeroBtn::OnInit);
  GameEventBus::OnHeroPurchased.Add(this, &MMCheckSwitchHeroBtn::OnHeroPurchased);
}

void MMCheckSwitchHeroBtn::OnDestroy() {
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &MMCheckSwitchHeroBtn::OnInit);
  GameEventBus::OnHeroPurchased.Remove(this, &MMCheckSwitchHeroBtn::OnHeroPurchased);
}

void MMCheckSwitchHeroBtn::OnInit() {
  if (!switchHeroBtn) return;
  // Id 0 is left out of the count: owning 0, 3 and 5 gives 2 and shows the button, while 0 and 3
  // gives 1 and hides it. Without player data the count stays 0.
  int others = 0;
  if (DataManager::PlayerData && DataManager::PlayerData->OwnedHeroList.has_value())
    for (const auto& [id, hero] : *DataManager::PlayerData->OwnedHeroList)
      if (id != 0) ++others;
  switchHeroBtn->SetActive(others > 1);
}
