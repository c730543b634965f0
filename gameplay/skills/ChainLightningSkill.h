#pragma once
// Chain lightning: the hit target and then up to MaxTargets others ahead of the hero, struck
// one after another, row by row in a snake.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/components/IHeroSkill.h"
#include "gameplay/effects/VFX_ScaleEffect.h"
#include "gameplay/effects/VisualEffect.h"

class ChainLightningSkill : public IHeroSkill {
 public:
  float Range = 25.f;
  float Width = 25.f;
  int MaxTargets = 10;
  float DamageRatio = 0.8f;
  float PropagationDelaySeconds = 0.1f;
  float DistanceTolerance = 2.f;  // carried, not read
  AudioClipName SfxName = AudioClipName::None;
  eng::Ref<VFX_ScaleEffect> BeamVfxPrefab;
  // The first whose category is the struck target's lands on it.
  std::vector<eng::Ref<VisualEffect>> HitVfxPrefabs;
  std::string BeamVfxAddress;                // carried, not read
  std::vector<std::string> HitVfxAddresses;  // carried, not read

  static void Fields(eng::FieldTable<ChainLightningSkill>& t) {
    ENG_FIELD_LIST(t, Range, Width, MaxTargets, DamageRatio, PropagationDelaySeconds, DistanceTolerance, SfxName,
                   BeamVfxPrefab, HitVfxPrefabs, BeamVfxAddress, HitVfxAddresses);
  }
};
