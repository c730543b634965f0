/*
 * Declares upgradeValues as the asset's one configured field, so a file sets only the list and the
 * lookup map is derived from it later.
 */
#include "data/config/CharacterFactoryUpgradeDataSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void CharacterFactoryUpgradeDataSO::Fields(eng::FieldTable<CharacterFactoryUpgradeDataSO>& t) {
  ENG_FIELD_LIST(t, upgradeValues);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(CharacterFactoryUpgradeDataSO);
