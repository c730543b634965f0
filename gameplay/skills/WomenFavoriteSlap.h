#pragma once
// Slap: a hit that knocks cash (and by chance a gem) out of a target that survives it.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/components/IHeroSkill.h"
#include "gameplay/effects/VisualEffect.h"
#include "gameplay/items/Item_Curency.h"

class WomenFavoriteSlap : public IHeroSkill {
 public:
  std::int32_t GemDropRate = 25;  // percent
  std::int32_t GemValue = 5;
  AudioClipName HitSfxName = AudioClipName::None;
  eng::Ref<VisualEffect> HitVfxName;
  eng::Ref<Item_Curency> CashPrefab;
  eng::Ref<Item_Curency> GemPrefab;

  static void Fields(eng::FieldTable<WomenFavoriteSlap>& t) {
    ENG_FIELD_LIST(t, GemDropRate, GemValue, HitSfxName, HitVfxName, CashPrefab, GemPrefab);
  }
};
