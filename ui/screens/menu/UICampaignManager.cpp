/*
 * Fills the strip's cells with consecutive levels each time the main menu layer announces its
 * initialisation; the subscription lasts from Awake to OnDestroy.
 */
#include "ui/screens/menu/UICampaignManager.h"

#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "ui/screens/menu/UICampaignElement.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void UICampaignManager::Fields(eng::FieldTable<UICampaignManager>& t) { ENG_FIELD_LIST(t, uiCampaignElement); }

void UICampaignManager::Awake() { UIMainMenuLayer::OnLayerInit.Register(this, &UICampaignManager::SetupCampaign); }

void UICampaignManager::OnDestroy() { UIMainMenuLayer::OnLayerInit.UnRegister(this, &UICampaignManager::SetupCampaign); }

void UICampaignManager::SetupCampaign() {
  const int current = DataManager::PlayerData ? DataManager::PlayerData->LevelDisplay : 0;
  // With LevelDisplay at 12, slots 0, 1 and 2 show levels 12, 13 and 14. An empty slot is skipped
  // but still uses up its number.
  for (std::size_t i = 0; i < uiCampaignElement.size(); ++i)
    if (uiCampaignElement[i]) uiCampaignElement[i]->SetLevel(current + static_cast<int>(i), static_cast<int>(i));
}
