#pragma once
// The campaign enemies' shared throw settings: one attack-variables asset.
#include <memory>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "gameplay/components/AttackVariable.h"

struct EnemyVariable {
  static constexpr const char* AssetType = "EnemyVariable";
  std::shared_ptr<::AttackVariable> AttackVariable;

  static void Fields(eng::FieldTable<EnemyVariable>& t);
};

DOVALETH_CONFIG_READER_EXTERN(EnemyVariable);
