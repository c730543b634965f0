#pragma once
// An enemy's throw: range, rhythm and arc of the weapons it throws at the wheel.
#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"

struct AttackVariable {
  static constexpr const char* AssetType = "AttackVariable";
  float ThrowDistance = 18.f;
  float AttackCooldown = 2.f;
  float ThrowDuration = 1.2f;
  float ArcHeight = 3.f;
  float OffsetY = 0.5f;
  float RotationSpeed = 5.f;
  float AnimDelaySeconds = 0.3f;
  float WeaponReloadDelay = 1.f;

  static void Fields(eng::FieldTable<AttackVariable>& t);
};

DOVALETH_CONFIG_READER_EXTERN(AttackVariable);
