#pragma once
// One shader float and the two values it runs between.
#include <string>

#include "engine/reflect/FieldTable.h"

struct ShaderField {
  std::string FieldName = "dissolve";
  float Value1 = 0.75f;
  float Value2 = 1.f;

  static void Fields(eng::FieldTable<ShaderField>& t) { ENG_FIELD_LIST(t, FieldName, Value1, Value2); }
};
