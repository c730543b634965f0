/*
 * Lists the fields of the pet tables, from the nested rows up to the whole config, and compiles
 * the one reader they share. Some of the numbers listed here are replaced after loading by
 * PetConfigSO::OnLoaded.
 */
#include "data/config/PetConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void PetUpgradeMaterial::Fields(eng::FieldTable<PetUpgradeMaterial>& t) {
  ENG_FIELD_LIST(t, Type, Value);
}

void EquippedEffectData::Fields(eng::FieldTable<EquippedEffectData>& t) {
  ENG_FIELD_LIST(t, EquippedEffect, Value);
}

void PetUpgradeData::Fields(eng::FieldTable<PetUpgradeData>& t) {
  // Level does not keep its stored value: OnLoaded sets it to the row's position plus 1.
  ENG_FIELD_LIST(t, Level, UpgradeMaterials, Damage, Cooldown, EquipmentData);
}

void OwnedEffectData::Fields(eng::FieldTable<OwnedEffectData>& t) {
  ENG_FIELD_LIST(t, passiveEffect, Value, LevelUnlock);
}

void PetData::Fields(eng::FieldTable<PetData>& t) {
  ENG_FIELD_LIST(t, ID, NameI2, Icon, WhiteBorderIcon, Quality, Prefab, ShopPrefab, OwnedEffects, UpgradeDatas);
  // Quality is required since its default, Common, would pass for a real choice. ID is not,
  // because OnLoaded numbers the pets itself.
  t.Require("NameI2", "Quality");
}

void PetQualityConfig::Fields(eng::FieldTable<PetQualityConfig>& t) {
  ENG_FIELD_LIST(t, Quality, CardBackGround, CardSummonBackGround, PopupBackGround, InfoBackGround, MiniIconBg, NameI2,
                 TxtMaterial);
}

void PetSummonRate::Fields(eng::FieldTable<PetSummonRate>& t) {
  ENG_FIELD_LIST(t, Quality, Value);
}

void PetSummonData::Fields(eng::FieldTable<PetSummonData>& t) {
  // Level is renumbered by position here too, so the order of the rows decides which level each
  // one describes.
  ENG_FIELD_LIST(t, Level, Point, SummonRates);
}

void PetConfigSO::Fields(eng::FieldTable<PetConfigSO>& t) {
  ENG_FIELD_LIST(t, Pets, QualityConfigs, SummonDatas);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(PetConfigSO);
