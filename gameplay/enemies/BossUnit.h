#pragma once
// The boss of a level: an enemy that reports its health to the challenge HUD instead of a
// world bar and, the first time the wheel reaches it in a challenge, plays its attack and then
// tells the challenge that the wheel was hit. In the campaign it throws like any enemy.
#include <cstdint>

#include "framework/shell/AudioClipName.h"
#include "gameplay/components/ComponentEvent.h"
#include "gameplay/enemies/EnemyUnit.h"

class BossUnit : public EnemyUnit {
 public:
  bool hasHitWheel = false;
  float waitAttackAnimation = 1.f;
  AudioClipName attackWheelSfx = AudioClipName::None;  // tower attack only; None is silent

  // Raised with the current health on every change.
  static inline ComponentEvent<float> OnHealthChanged;
  // Raised once the attack on the wheel has played; every subscriber is dropped after it.
  static inline ComponentEvent<> OnWheelCollision;

  static void Fields(eng::FieldTable<BossUnit>& t);

  void Initialize() override;
  void HandleWheelCollision() override;
  void HandleHealthChange(std::int32_t current, std::int32_t max) override;
  void UpdateImage(std::int32_t currentHealth, std::int32_t maxHealth) override;

  // The weapon shown in the hand, apart from the one the enemy manager throws.
  WeaponUnit* HandWeapon() const { return handWeapon_.Get(); }

 private:
  eng::Ref<WeaponUnit> handWeapon_;
};
