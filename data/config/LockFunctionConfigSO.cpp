/*
 * Lists the content fields of the function locks and compiles their reader.
 */
#include "data/config/LockFunctionConfigSO.h"

#include "engine/reflect/FieldCodecs.h"

// ---------------------------------------------------------------- field tables

void LockFunctionData::Fields(eng::FieldTable<LockFunctionData>& t) {
  ENG_FIELD_LIST(t, FunctionName, TimeLineUnlock, EraUnlock);
  // A lock needs its name and both unlock values, so none of them may be left to a default.
  t.Require("FunctionName", "TimeLineUnlock", "EraUnlock");
}

void LockFunctionConfigSO::Fields(eng::FieldTable<LockFunctionConfigSO>& t) {
  ENG_FIELD_LIST(t, LockFunctionDatas);
}

// ---------------------------------------------------------------- the reader, compiled here once

DOVALETH_CONFIG_READER(LockFunctionConfigSO);
