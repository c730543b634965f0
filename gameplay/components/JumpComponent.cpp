/*
 * Folds the jump categories into one bit mask (1 and 3 give 2 + 8 = 10) for the other methods to
 * hand out.
 */
#include "gameplay/components/JumpComponent.h"

std::uint32_t JumpComponent::GetTargetMask() const {
  std::uint32_t mask = 0;
  for (::EntityType t : jumpTargets) {
    const int v = static_cast<int>(t);
    if (v >= 1 && v <= 31) mask |= 1u << v;
  }
  return mask;
}

void JumpComponent::Initialize() {
  onJumperComplete_.Reset();
  // A mask that is already set is kept.
  if (targetMask == 0) targetMask = GetTargetMask();
}
