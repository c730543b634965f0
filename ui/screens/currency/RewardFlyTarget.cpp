/*
 * Ties a counter's enabled state to its entry in RewardFlyManager and resolves where icons land
 * and what pulses. The rectangles fall back in a chain: pulseRect, targetRect, then this object's
 * own transform.
 */
#include "ui/screens/currency/RewardFlyTarget.h"

#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/currency/RewardFlyManager.h"

void RewardFlyTarget::Fields(eng::FieldTable<RewardFlyTarget>& t) {
  ENG_FIELD_LIST(t, rewardType, type, targetRect, pulseRect);
}

eng::RectTransform* RewardFlyTarget::TargetRect() const {
  if (eng::RectTransform* r = targetRect.Get()) return r;
  // Null when the transform is not a RectTransform, so callers must test the result.
  return dynamic_cast<eng::RectTransform*>(const_cast<RewardFlyTarget*>(this)->transform());
}

eng::RectTransform* RewardFlyTarget::PulseRect() const {
  if (eng::RectTransform* r = pulseRect.Get()) return r;
  return TargetRect();
}

void RewardFlyTarget::OnEnable() {
  // Filed under rewardType, which must stay unchanged until OnDisable looks it up again.
  if (RewardFlyManager* m = RewardFlyManager::Instance()) m->RegisterTarget(rewardType, this);
}

void RewardFlyTarget::OnDisable() {
  // Withdrawing never makes a manager: during teardown there may be none to make.
  eng::World* world = eng::World::CurrentOrNull();
  if (world == nullptr || world->creationBlocked()) return;
  if (RewardFlyManager* m = RewardFlyManager::Instance()) m->UnregisterTarget(rewardType, this);
}
