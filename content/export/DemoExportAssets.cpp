/*
 * Builds the field tables of the three demo assets; cachedTotal and _scratch are listed too, so
 * leaving them out of the export is decided later, not here.
 */
#include "content/export/DemoExportAssets.h"

#include "data/config/ConfigLoader.h"
#include "engine/reflect/FieldCodecs.h"

void DemoPrice::Fields(eng::FieldTable<DemoPrice>& t) {
  ENG_FIELD_LIST(t, Cash, Gem, Ads, EventId, Trophy, cachedTotal, _importantValue, _scratch);
}

void DemoCharacter::Fields(eng::FieldTable<DemoCharacter>& t) {
  ENG_FIELD_LIST(t, CharacterName, Health, Icon, Prefab, PrefabAddress);
}

void DemoWeapon::Fields(eng::FieldTable<DemoWeapon>& t) { ENG_FIELD_LIST(t, WeaponName, Damage, UpgradePrice, LevelPrices); }
