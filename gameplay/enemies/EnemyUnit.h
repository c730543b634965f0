#pragma once
// An enemy on the road. In the campaign it holds a weapon in its hand and throws it at the
// wheel when the enemy manager says so; in the challenges it walks at the wheel. Its small
// health bar shows only once it is hurt.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/items/ItemUnit.h"

class WeaponUnit;

class EnemyUnit : public ItemUnit {
 public:
  eng::Ref<WeaponUnit> WeaponPrefab;
  eng::Ref<eng::Transform> HandTransform;
  eng::Ref<eng::SpriteRenderer> hpBarRenderer;
  eng::Ref<eng::GameObject> hpBarObject;
  float hpBarFill = 0.792f;  // the fill shown at initialisation
  eng::Ref<WeaponUnit> heldWeapon;

  static void Fields(eng::FieldTable<EnemyUnit>& t);

  void OnDisable() override;

  void Initialize() override;
  void HandleHealthChange(std::int32_t current, std::int32_t max) override;
  void DespawnInterval() override;
  virtual void UpdateImage(std::int32_t currentHealth, std::int32_t maxHealth);

  void AttachWeapon(WeaponUnit* weapon);
  void ThrowWeapon() { heldWeapon = nullptr; }
  void UpdateHPBar(float fill);

  static inline int TotalDeadCounterInMatch = 0;  // enemies killed in this match
};
