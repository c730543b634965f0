/*
 * Lists the content fields of the wheel limits and compiles their reader; a new field has to be
 * added to its list here as well.
 */
#include "data/config/ItemConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void WheelConfig::Fields(eng::FieldTable<WheelConfig>& t) {
  ENG_FIELD_LIST(t, DefaultFireRate, MinFireRate, MaxFireRate, MinFireRange, MaxFireRange);
}

void ItemConfigSO::Fields(eng::FieldTable<ItemConfigSO>& t) {
  ENG_FIELD_LIST(t, WheelConfigs);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(ItemConfigSO);
