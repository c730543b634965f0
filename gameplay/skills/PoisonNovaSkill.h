#pragma once
// Poison nova: a hit, then a poison that strikes again every TickInterval for Duration.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/components/IHeroSkill.h"
#include "gameplay/effects/VisualEffect.h"

class PoisonNovaSkill : public IHeroSkill {
 public:
  float Duration = 2.f;
  float TickInterval = 0.5f;
  AudioClipName NovaSfxName = AudioClipName::None;
  eng::Ref<VisualEffect> NovaActiveVfxPrefab;

  static void Fields(eng::FieldTable<PoisonNovaSkill>& t) {
    ENG_FIELD_LIST(t, Duration, TickInterval, NovaSfxName, NovaActiveVfxPrefab);
  }
};
