/*
 * Detaches first, so the scale of 1 is set without a parent, and then despawns; null is ignored.
 */
#include "gameplay/items/ItemSoldiers.h"

#include "engine/core/Transform.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/wheel/CharacterUnit.h"

void ItemSoldiers::ReturnToPool(CharacterUnit* unit) {
  if (unit == nullptr) return;
  unit->transform()->SetParent(nullptr, true);
  unit->transform()->SetLocalScale(eng::Vector3(1.f));
  Pools::PoolExtensions::Despawn(unit);
}
