#pragma once
// The crowd units' run variables: the move variable every unit without its own reads.
#include <memory>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/MoveVariable.h"

struct CharacterVariable {
  static constexpr const char* AssetType = "CharacterVariable";
  std::shared_ptr<::MoveVariable> MoveVariable;

  static void Fields(eng::FieldTable<CharacterVariable>& t);
  void ResetValues() {
    if (MoveVariable) MoveVariable->ResetValues();
  }
};

DOVALETH_CONFIG_READER_EXTERN(CharacterVariable);
