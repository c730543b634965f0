/*
 * Draws one campaign cell from a level number: the label is translated text, while the icon and
 * the difficulty state come from the level's config entry. SetLevel stores both the number and the
 * resulting state, so a language change can rebuild the label and PlayState can reapply the state
 * without another lookup. Awake and OnDestroy pair the language subscription.
 */
#include "ui/screens/menu/UICampaignElement.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/ImageStateHandle.h"

void UICampaignElement::Fields(eng::FieldTable<UICampaignElement>& t) {
  ENG_FIELD_LIST(t, levelTxt, iconImg, imageStates, CurrentLevel);
  t.Field("_stateDefault", &UICampaignElement::stateDefault_);
}

void UICampaignElement::Awake() { GameEventBus::OnLanguageChanged.Register(this, &UICampaignElement::OnLanguageChanged); }

void UICampaignElement::OnDestroy() {
  GameEventBus::OnLanguageChanged.UnRegister(this, &UICampaignElement::OnLanguageChanged);
}

// The tens carry the difficulty and the last digit marks the current level: a Hard level gives 20,
// or 21 when the player is on it. A type other than Hard or Extreme falls to 10.
int UICampaignElement::StateFor(LevelType type, bool isCurrent) {
  int base = 10;
  if (type == LevelType::Hard) base = 20;
  else if (type == LevelType::Extreme) base = 30;
  return base + (isCurrent ? 1 : 0);
}

void UICampaignElement::SetLevel(int level, int levelLoop) {
  (void)levelLoop;  // the cell's position; the level number is what the table is keyed by
  // Stored before the config lookup, since OnLanguageChanged needs it even for a level that has no
  // entry.
  CurrentLevel = level;
  if (levelTxt) levelTxt->SetText(TextUtility::GetI2Format("level", {level}));
  ConfigHolder* holder = ConfigHolder::Instance();
  const LevelConfigData* entry =
      holder && holder->LevelConfigSO ? holder->LevelConfigSO->GetLevelConfigData(level) : nullptr;
  if (!entry) return;
  if (iconImg && entry->LevelIcon.IsSet()) iconImg->SetSprite(entry->LevelIcon.Address);
  const bool isCurrent = DataManager::PlayerData && level == DataManager::PlayerData->LevelDisplay;
  stateDefault_ = StateFor(entry->LevelType, isCurrent);
  SetState(stateDefault_);
}

void UICampaignElement::SetState(int state) {
  for (const auto& s : imageStates)
    if (s) s->SetupState(state);
}

void UICampaignElement::OnLanguageChanged(std::string) {
  if (levelTxt) levelTxt->SetText(TextUtility::GetI2Format("level", {CurrentLevel}));
}

eng::RectTransform* UICampaignElement::RectTransform() const {
  return dynamic_cast<eng::RectTransform*>(const_cast<UICampaignElement*>(this)->transform());
}
