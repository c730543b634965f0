#pragma once
// Deadly tornado: a vortex and a wind wall on the hit target, and three projectiles fanned out
// along the road whose hits put a vortex on each target they strike.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/components/IHeroSkill.h"
#include "gameplay/effects/VisualEffect.h"
#include "gameplay/pets/ProjectileUnit.h"

class DeadlyTornadoSkill : public IHeroSkill {
 public:
  float Duration = 3.f;
  float ProjectileSpeed = 15.f;
  float ProjectileMaxRange = 10.f;
  float SpreadAngle = 30.f;  // degrees
  AudioClipName ImpactSfx = AudioClipName::None;
  eng::Ref<VisualEffect> WindWallPrefab;
  eng::Ref<VisualEffect> VortexPrefab;
  eng::Ref<ProjectileUnit> ProjectilePrefab;

  static void Fields(eng::FieldTable<DeadlyTornadoSkill>& t) {
    ENG_FIELD_LIST(t, Duration, ProjectileSpeed, ProjectileMaxRange, SpreadAngle, ImpactSfx, WindWallPrefab,
                   VortexPrefab, ProjectilePrefab);
  }
};
