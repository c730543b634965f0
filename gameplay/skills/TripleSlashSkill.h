#pragma once
// Triple slash: the hit target struck three times with the hero's full damage.
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/shell/AudioClipName.h"
#include "gameplay/components/IHeroSkill.h"
#include "gameplay/effects/VisualEffect.h"

class TripleSlashSkill : public IHeroSkill {
 public:
  float TripleSlashDelay = 0.25f;
  AudioClipName SfxName = AudioClipName::None;
  eng::Ref<VisualEffect> VfxPrefab;  // carried, not spawned
  std::string VfxAddress;            // carried, not read

  static void Fields(eng::FieldTable<TripleSlashSkill>& t) { ENG_FIELD_LIST(t, TripleSlashDelay, SfxName, VfxPrefab, VfxAddress); }
};
