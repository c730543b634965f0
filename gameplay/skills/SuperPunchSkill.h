#pragma once
// Super punch: one hit whose damage is the hero's times a multiplier picked by weight.
// Each entry is (x: multiplier, whole part used; y: weight).
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/components/IHeroSkill.h"
#include "gameplay/effects/VisualEffect.h"

class SuperPunchSkill : public IHeroSkill {
 public:
  eng::Vector2 FatalPercent1{0.f, 0.f};
  eng::Vector2 FatalPercent2{0.f, 0.f};
  eng::Vector2 FatalPercent3{0.f, 0.f};
  AudioClipName SfxName = AudioClipName::None;
  eng::Ref<VisualEffect> VfxPrefab;

  static void Fields(eng::FieldTable<SuperPunchSkill>& t) {
    ENG_FIELD_LIST(t, FatalPercent1, FatalPercent2, FatalPercent3, SfxName, VfxPrefab);
  }
};
