#pragma once
// Hits on road items as the combat core delivers them: a unit's strike with its damage.
#include <cstdint>

#include "gameplay/components/VirtualAttacker.h"
#include "gameplay/items/ItemUnit.h"

namespace testing_support {

inline void UnitHit(ItemUnit* item, std::int32_t damage) {
  VirtualAttacker unit;
  unit.entityType = EntityType::Character;
  unit.damage = damage;
  item->HandleNonWheelCollision(&unit);
}

}  // namespace testing_support
