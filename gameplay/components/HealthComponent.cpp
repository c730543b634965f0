#include "gameplay/components/HealthComponent.h"

#include <algorithm>

#include "gameplay/components/IAttacker.h"

void HealthComponent::TakeDamage(IAttacker* source) {
  if (currentHp < 1) return;
  // A hit without an attacker does no damage but is still a hit.
  const std::int32_t damage = source ? source->Damage() : 0;
  if (!IsImmortal) {
    // In 64 bits, so a negative damage near the limit cannot wrap.
    const std::int64_t left = static_cast<std::int64_t>(currentHp) - damage;
    currentHp = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
  }
  if (OnTakeDamaged) OnTakeDamaged(source);
  if (currentHp < 1 && !IsImmortal) Die();
  onHealthChange_.Invoke(currentHp, maxHp);
  OnTakeDamage.Invoke(damage);
  OnChangeHealthData.Invoke(currentHp, maxHp);
  OnHealthChangeCalls.Invoke();
}
