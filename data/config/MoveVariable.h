#pragma once
// How far and how fast a launched unit travels. The run variables raise MaxDistance (the
// fire range); ResetValues puts both back to the defaults of the current kind of run.
#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"

struct MoveVariable {
  static constexpr const char* AssetType = "MoveVariable";
  float Speed = 0.f;
  float MaxDistance = 0.f;
  float DefaultSpeed = 16.7f;
  float DefaultMaxDistance = 30.f;
  float DefaultMaxDistance_TowerAttackMode = 25.f;

  static void Fields(eng::FieldTable<MoveVariable>& t);
  void ResetValues();
};

DOVALETH_CONFIG_READER_EXTERN(MoveVariable);
