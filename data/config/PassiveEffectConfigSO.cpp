/*
 * Lists the fields of the passive effect rows and compiles the reader of their table.
 */
#include "data/config/PassiveEffectConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void PassiveEffectData::Fields(eng::FieldTable<PassiveEffectData>& t) {
  // No field is marked as required; a row's EffectType starts as None, the key it would then be
  // found under.
  ENG_FIELD_LIST(t, EffectType, Icon, Description);
}

void PassiveEffectConfigSO::Fields(eng::FieldTable<PassiveEffectConfigSO>& t) {
  ENG_FIELD_LIST(t, EffectIcons);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(PassiveEffectConfigSO);
