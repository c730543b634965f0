/*
 * Lists the fields of a wheel model for the config reader and marks the template as the required
 * one; the id and duration have initial values in the struct.
 */
#include "data/config/TurntableDataSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void TurntableDataSO::Fields(eng::FieldTable<TurntableDataSO>& t) {
  ENG_FIELD_LIST(t, TurntableId, TurntablePrefab, SpinDuration);
  t.Require("TurntablePrefab");
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(TurntableDataSO);
