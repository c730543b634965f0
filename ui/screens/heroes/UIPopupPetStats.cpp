/*
 * Rebuilds a list of titles and percentage rows each time the popup opens. InitData creates the
 * two pools once and brackets UpdateStats with their setup calls; UpdateStats takes its totals
 * from PetUtils and passes them to AddTitle and AddElement. Both pools fill the same content
 * object, so the order of those calls is the order on screen.
 */
#include "ui/screens/heroes/UIPopupPetStats.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/heroes/PetUtils.h"

void UIPopupPetStats::InitData() {
  LayerBase::InitData();
  if (!elementPool_) elementPool_ = std::make_unique<MonoPool<PassiveEffectElement>>(elementTemplate.Get(), content.Get());
  if (!titlePool_) titlePool_ = std::make_unique<MonoPool<PassiveEffectTitle>>(titleTemplate.Get(), content.Get());
  elementPool_->BeginSetup();
  titlePool_->BeginSetup();
  UpdateStats();
  elementPool_->EndSetup();
  titlePool_->EndSetup();
}

void UIPopupPetStats::AddTitle(const char* key, const eng::FormatArg& value) {
  if (PassiveEffectTitle* title = titlePool_->Get()) {
    // The titles' terms carry the group's figure ("Total damage: {0}", "Owned: {0}").
    const eng::FormatArg args[] = {value};
    title->Init(TextUtility::GetI2Format(key, args));
    // Titles and rows come from separate pools under one parent, and a reused object may sit
    // anywhere among its siblings. Moving each to the end as it is filled keeps a title above its
    // own rows.
    title->transform()->SetAsLastSibling();
  }
}

void UIPopupPetStats::AddElement(PassiveEffectType type, std::int32_t value) {
  PassiveEffectElement* row = elementPool_->Get();
  if (!row) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  const PassiveEffectData* effect =
      holder && holder->PassiveEffectConfigSO ? holder->PassiveEffectConfigSO->GetData(type) : nullptr;
  const std::string text = eng::TextFormat::Composite("{0}%", {value});
  // An effect without a config entry still gets a row: its value stays visible, with "None" as the
  // description.
  if (effect)
    row->Init(effect->Icon.Address, text, TextUtility::GetI2(effect->Description));
  else
    row->Init("", text, "None");
  row->transform()->SetAsLastSibling();
}

// Draws from both pools without checking them, so InitData must have created them first.
void UIPopupPetStats::UpdateStats() {
  const std::int32_t damage = PetUtils::GetPetTotalDamage();
  AddTitle("ui_squad_pet_info_total_dmg", eng::TextFormat::Composite("{0}%", {damage}));
  // The total appears twice: a damage of 40 gives a title with "40%" and a Damage row with "40%".
  AddElement(PassiveEffectType::Damage, damage);
  const PetUtils::EffectMap equipped = PetUtils::GetTotalEquippedEffects();
  // With no equipped effects the title is skipped too, so no heading stands without rows.
  if (!equipped.empty()) {
    AddTitle("ui_squad_pet_info_equiped", {});
    for (const auto& [type, value] : equipped) AddElement(type, value);
  }
  const PetUtils::EffectMap owned = PetUtils::GetTotalOwnedEffects();
  if (!owned.empty()) {
    const auto& record = DataManager::PlayerData;
    const std::int32_t pets = record && record->PetData && record->PetData->PetOwnedList
                                  ? static_cast<std::int32_t>(record->PetData->PetOwnedList->size())
                                  : 0;
    // The figure counts pets, not effects: three owned pets that share two effect types give a
    // title with 3 above two rows. A missing save record counts as 0.
    AddTitle("ui_squad_pet_info_owned", pets);
    for (const auto& [type, value] : owned) AddElement(type, value);
  }
}
