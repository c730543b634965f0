#include "data/config/TurntableDataSO.h"

// ---------------------------------------------------------------- field tables

void TurntableDataSO::Fields(eng::FieldTable<TurntableDataSO>& t) {
  ENG_FIELD_LIST(t, TurntableId, TurntablePrefab, SpinDuration);
  t.Require("TurntablePrefab");
}
