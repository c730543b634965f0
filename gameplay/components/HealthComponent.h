#pragma once
// The health of an entity: full at Initialize, dead below 1. Placements may give a template
// another maximum (SetMaxHP), which also refills it.
#include <cstdint>

#include "gameplay/components/BaseComponent.h"

class HealthComponent : public BaseComponent {
 public:
  std::int32_t maxHp = 100;
  bool IsImmortal = false;
  std::int32_t currentHp = 0;

  static void Fields(eng::FieldTable<HealthComponent>& t) {
    t.Base<BaseComponent>();
    ENG_FIELD_LIST(t, maxHp, IsImmortal, currentHp);
  }

  void Initialize() override { currentHp = maxHp; }
  void SetMaxHP(std::int32_t maxHPOverride) { maxHp = currentHp = maxHPOverride; }
  bool IsDead() const { return currentHp < 1; }
  std::int32_t GetCurrentHealth() const { return currentHp; }
  std::int32_t GetMaxHealth() const { return maxHp; }
};
