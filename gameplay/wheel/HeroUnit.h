#pragma once
// A crowd unit with a hero's stats: the era's hero list gives its damage and weapon, and the
// pets' hero bonuses raise the damage.
#include "engine/core/Ref.h"
#include "gameplay/wheel/CharacterUnit.h"

#include "gameplay/effects/VisualEffect.h"

class HeroUnit : public CharacterUnit {
 public:
  bool hasWeaponVfx = false;
  eng::Ref<VisualEffect> weaponVfxPrefab;

  static void Fields(eng::FieldTable<HeroUnit>& t) {
    t.Base<CharacterUnit>();
    ENG_FIELD_LIST(t, hasWeaponVfx, weaponVfxPrefab);
  }

  std::optional<::CharacterInfo> GetCharacterInfo(int id, int level) override;
  int GetPetBuffDamageCharacterPercent() override;
  // The weapon's effect at the weapon holder, turned 300 degrees about forward, left in world space.
  void PlayWeaponVfx();
};
