#pragma once
// The health of an entity: full at Initialize, dead below 1. Placements may give a template
// another maximum (SetMaxHP), which also refills it. An immortal entity takes no damage but
// still reports every hit.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/reflect/ConfiguredEvent.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/IHealable.h"

class HealthComponent : public BaseComponent, public virtual IHealable {
 public:
  std::int32_t maxHp = 100;
  bool IsImmortal = false;
  std::int32_t currentHp = 0;

  // Bound by the template's designers: the damage of each hit, the health after it, death.
  eng::Event<std::int32_t> OnTakeDamage;
  eng::Event<std::int32_t, std::int32_t> OnChangeHealthData;
  eng::Event<> OnDie;
  // The same two moments as the template binds them (a drop effect's SpawnItem on death).
  eng::ConfiguredEvent<> OnDieCalls;
  eng::ConfiguredEvent<> OnHealthChangeCalls;
  // Bound by code (the flying hit text): the attacker of each hit taken while alive.
  std::function<void(IAttacker*)> OnTakeDamaged;

  static void Fields(eng::FieldTable<HealthComponent>& t) {
    t.Base<BaseComponent>();
    ENG_FIELD_LIST(t, maxHp, IsImmortal, currentHp, OnDieCalls, OnHealthChangeCalls);
  }

  void Initialize() override { currentHp = maxHp; }
  void SetMaxHP(std::int32_t maxHPOverride) override { maxHp = currentHp = maxHPOverride; }
  bool IsDead() const override { return currentHp < 1; }
  std::int32_t GetCurrentHealth() const override { return currentHp; }
  std::int32_t GetMaxHealth() const override { return maxHp; }
  ComponentEvent<std::int32_t, std::int32_t>& OnHealthChange() override { return onHealthChange_; }
  void TakeDamage(IAttacker* source) override;

 protected:
  virtual void Die() {
    OnDie.Invoke();
    OnDieCalls.Invoke();
  }

 private:
  ComponentEvent<std::int32_t, std::int32_t> onHealthChange_;
};
