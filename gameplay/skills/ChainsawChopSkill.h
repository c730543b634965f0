#pragma once
// Chainsaw chop: an impact effect, then a bleed that strikes every BleedTickInterval for
// BleedDuration, unless the target's category is one the bleed ignores.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "data/config/EntityType.h"
#include "gameplay/components/IHeroSkill.h"
#include "gameplay/effects/VisualEffect.h"

class ChainsawChopSkill : public IHeroSkill {
 public:
  AudioClipName ImpactSfx = AudioClipName::None;
  eng::Ref<VisualEffect> ImpactVfxPrefab;
  float BleedDamageRatio = 0.3f;
  float BleedDuration = 5.f;
  float BleedTickInterval = 1.f;
  AudioClipName BleedTickSfx = AudioClipName::None;
  eng::Ref<VisualEffect> BleedVfxPrefab;
  std::vector<::EntityType> IgnoreBleedEntityTypes;

  static void Fields(eng::FieldTable<ChainsawChopSkill>& t) {
    ENG_FIELD_LIST(t, ImpactSfx, ImpactVfxPrefab, BleedDamageRatio, BleedDuration, BleedTickInterval, BleedTickSfx,
                   BleedVfxPrefab, IgnoreBleedEntityTypes);
  }
};
