/*
 * Flattens the interaction list into masks indexed by attacker value, built on first need; later
 * edits to Matrix show only after a reload or ForceRebuild.
 */
#include "gameplay/collision/CollisionMatrixConfig.h"

#include <algorithm>

void CollisionMatrixConfig::Initialize() {
  if (lookupTable_.empty()) BuildLookupTable();
}

void CollisionMatrixConfig::BuildLookupTable() {
  int largest = 0;
  for (const auto& e : eng::EnumTableOf<EntityType>())
    if (e.value != EntityType::All) largest = std::max(largest, static_cast<int>(e.value));
  // One slot more than the largest value, so that value is itself an index; attackers without an
  // interaction keep 0 and hit nothing.
  lookupTable_.assign(static_cast<std::size_t>(largest + 1), 0u);
  for (const Interaction& i : Matrix) {
    const int attacker = static_cast<int>(i.AttackerType);
    if (i.AttackerType == EntityType::All || attacker < 1 || attacker > largest) continue;
    lookupTable_[static_cast<std::size_t>(attacker)] = EntityTypeMask(i.CanHitTypes);
  }
}

std::uint32_t CollisionMatrixConfig::GetTargetMask(EntityType attacker) {
  if (attacker == EntityType::All) return 0xFFFFFFFFu;
  // This may write the table, so call Initialize before threads share the config.
  if (lookupTable_.empty()) BuildLookupTable();
  const int v = static_cast<int>(attacker);
  if (v < 0 || v >= static_cast<int>(lookupTable_.size())) return 0u;
  return lookupTable_[static_cast<std::size_t>(v)];
}

void CollisionMatrixConfig::ForceRebuild() {
  lookupTable_.clear();
  BuildLookupTable();
  // Raised last, so listeners asking for masks read the new table.
  OnMatrixChanged.Invoke();
}

DOVALETH_CONFIG_READER(CollisionMatrixConfig);
