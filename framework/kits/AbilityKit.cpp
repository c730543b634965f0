/*
 * Runs a cast from hotbar lookup to the reactor's list of running effects. ApplyEffect subscribes
 * to an effect's completion, stores the effect and starts it; completion leads back to
 * RemoveEffect. Die cancels what still runs, while OnDestroy merely lets go of it.
 */
#include "framework/kits/AbilityKit.h"

#include <algorithm>

namespace DesignPatterns::Ability {

void AbilityCaster::Cast(AbilityType abilityType, IAbilityReactor* reactor, IEffectData* effectData) {
  auto it = std::find_if(hotbar.begin(), hotbar.end(), [&](const AbilityCast& c) { return c.Type == abilityType; });
  if (it == hotbar.end() || reactor == nullptr) return;
  it->Execute(reactor, effectData);
}

// Asks for the non-fatal reaction, so Attack looks for Hit and never Die. Other types look for an
// entry of type None.
const AbilityReact* AbilityReactor::ImpactFor(AbilityType abilityType) const {
  const ReactionType r = AbilityUtilities::GetReaction(abilityType, false);
  for (auto& h : hotbar)
    if (h.Type == r) return &h;
  return nullptr;
}

void AbilityReactor::ApplyEffect(AbilityType abilityType, std::shared_ptr<IEffect> effect, IEffectData* effectData) {
  (void)abilityType;
  if (!effect) return;
  IEffect* raw = effect.get();
  const eng::LifeToken life = Lifetime();
  // Subscribing and storing come before Apply because an effect may complete inside it. The life
  // token stops a late completion from reaching a destroyed reactor.
  subscriptions_[raw] = raw->OnCompleted.Add([this, life](IEffect* e) {
    if (!life.expired()) RemoveEffect(e);
  });
  activeEffects.push_back(effect);
  effect->Apply(effectData);
}

void AbilityReactor::Unsubscribe(IEffect* effect) {
  auto it = subscriptions_.find(effect);
  if (it == subscriptions_.end()) return;
  effect->OnCompleted.Remove(it->second);
  subscriptions_.erase(it);
}

void AbilityReactor::RemoveEffect(IEffect* effect) {
  // Keep the effect alive while its own completion is being raised.
  std::shared_ptr<IEffect> keep;
  auto it = std::find_if(activeEffects.begin(), activeEffects.end(), [&](const auto& e) { return e.get() == effect; });
  if (it != activeEffects.end()) keep = *it;
  Unsubscribe(effect);
  if (it != activeEffects.end()) activeEffects.erase(it);
}

void AbilityReactor::Die() {
  // Walks a copy, newest first, so the list may change during Cancel and the effects stay alive
  // until the loop ends.
  auto effects = activeEffects;
  for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
    Unsubscribe(it->get());
    (*it)->Cancel();
  }
  activeEffects.clear();
}

void AbilityReactor::OnDestroy() {
  for (auto& e : activeEffects) Unsubscribe(e.get());
  activeEffects.clear();
}

}  // namespace DesignPatterns::Ability
