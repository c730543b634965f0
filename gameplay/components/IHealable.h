#pragma once
// Something with health that attacks wear down.
#include <cstdint>

#include "gameplay/components/ComponentEvent.h"
#include "gameplay/components/IComponent.h"

class IAttacker;

class IHealable : public virtual IComponent {
 public:
  // Raised with (current, max) after every damage taken while alive.
  virtual ComponentEvent<std::int32_t, std::int32_t>& OnHealthChange() = 0;
  virtual bool IsDead() const = 0;
  virtual void TakeDamage(IAttacker* source) = 0;
  virtual std::int32_t GetCurrentHealth() const = 0;
  virtual std::int32_t GetMaxHealth() const = 0;
  virtual void SetMaxHP(std::int32_t maxHPOverride) = 0;
};
