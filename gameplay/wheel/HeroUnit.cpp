/*
 * Looks up a hero's upgrade for a level in the current era, raises its damage by the pets'
 * percentage and returns the result as the unit's stats; it also spawns the weapon effect.
 */
#include "gameplay/wheel/HeroUnit.h"

#include "data/config/ConfigHolder.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/effects/VisualEffect.h"
#include "ui/screens/heroes/PetUtils.h"

std::optional<::CharacterInfo> HeroUnit::GetCharacterInfo(int id, int level) {
  // Heroes come from the current era's list in every kind of run.
  ConfigHolder* holder = ConfigHolder::Instance();
  std::shared_ptr<EraDataSO> era = holder ? holder->GetCurrentEraConfig() : nullptr;
  if (!era || !era->HeroList) return std::nullopt;
  const HeroTuple* tuple = era->HeroList->GetHeroTupleById(id);
  if (tuple == nullptr) return std::nullopt;
  const std::optional<UpgradeInfo> upgrade = tuple->GetHeroUpgradeInfoByLevel(level);
  if (!upgrade) return std::nullopt;
  ::CharacterInfo info;
  info.Id = id;
  info.Level = level;
  // A damage of 15 with a bonus of 10 percent gains 1.5, which truncation turns into 16 in all.
  info.Damage = WithPercent(upgrade->StatOverride.Damage, GetPetBuffDamageCharacterPercent());
  info.Weapon = tuple->HeroData.WeaponPrefab;
  return info;
}

int HeroUnit::GetPetBuffDamageCharacterPercent() { return PetDamageBonusPercent(PassiveEffectType::DamagePercentHero); }

void HeroUnit::PlayWeaponVfx() {
  const VisualEffect* prefab = weaponVfxPrefab.Get();
  if (!hasWeaponVfx || prefab == nullptr) return;
  const eng::Quaternion roll = glm::angleAxis(glm::radians(300.f), eng::Vec3::forward);
  VisualEffect* vfx = Pools::PoolExtensions::Spawn(prefab, std::nullopt, std::nullopt, weaponHolder.Get(),
                                                   eng::Vec3::zero, roll);
  if (vfx == nullptr) return;
  // Once detached, the effect keeps its world pose and no longer follows the weapon. The scale is
  // reset afterwards, because detaching this way would carry over the holder's scale.
  vfx->transform()->SetParent(nullptr, true);
  vfx->transform()->SetLocalScale(eng::Vec3::one);
}
