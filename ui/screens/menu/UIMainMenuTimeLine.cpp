/*
 * Fills the campaign caption from the player's saved timeline and era ids, looked up in the
 * campaign config. SetupData runs on each OnLayerInit and on each language change, and hands over
 * to UpdateUI only when both lookups succeed.
 */
#include "ui/screens/menu/UIMainMenuTimeLine.h"

#include "data/config/CampaignConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/config/TimelineDataSO.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void UIMainMenuTimeLine::Fields(eng::FieldTable<UIMainMenuTimeLine>& t) { ENG_FIELD_LIST(t, levelTxt, timelineTxt, eraNameTxt, eraBackgroundImg, showTLButton); }

void UIMainMenuTimeLine::Awake() {
  UIMainMenuLayer::OnLayerInit.Register(this, &UIMainMenuTimeLine::SetupData);
  if (showTLButton) {
    // Listeners added earlier are dropped first, so the tap does not run them beside the handler
    // added next.
    showTLButton->onClick.RemoveAllListeners();
    showTLButton->onClick.AddListener(this, [this] { OnShowTimelineButtonClicked(); });
  }
  GameEventBus::OnLanguageChanged.Register(this, &UIMainMenuTimeLine::OnLanguageChanged);
}

// Mirrors the two registrations made in Awake; a new one there needs its counterpart here.
void UIMainMenuTimeLine::OnDestroy() {
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &UIMainMenuTimeLine::SetupData);
  GameEventBus::OnLanguageChanged.UnRegister(this, &UIMainMenuTimeLine::OnLanguageChanged);
}

void UIMainMenuTimeLine::SetupData() {
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto& p = DataManager::PlayerData;
  // With any link missing the caption keeps its last texts and picture.
  if (!holder || !holder->CampaignConfigSO || !p || !p->LevelSaveData) return;
  auto timeline = holder->CampaignConfigSO->GetTimelineById(p->LevelSaveData->TimeLineId);
  auto era = timeline ? timeline->GetEraById(p->LevelSaveData->EraId) : nullptr;
  if (timeline && era) UpdateUI(*timeline, *era);
}

// Reads the player data and its LevelSaveData directly, so callers must check both first, as
// SetupData does.
void UIMainMenuTimeLine::UpdateUI(const TimelineDataSO&, const EraDataSO& era) {
  const auto& p = DataManager::PlayerData;
  if (levelTxt) levelTxt->SetText(TextUtility::GetI2Format("ui_mainmenu_level", {p->LevelDisplay}));
  if (timelineTxt) timelineTxt->SetText(TextUtility::GetI2Format("ui_mainmenu_timeline", {p->LevelSaveData->TimeLineIdDisplay}));
  if (eraNameTxt) eraNameTxt->SetText(TextUtility::GetI2(era.EraName));
  // An era without a background keeps the picture already shown.
  if (eraBackgroundImg && era.BackgroundSprite.IsSet()) eraBackgroundImg->SetSprite(era.BackgroundSprite.Address);
}

void UIMainMenuTimeLine::OnShowTimelineButtonClicked() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowTimeLineLayer(false);
}
