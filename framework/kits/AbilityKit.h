/*
 * Defines the contracts between casters, reactors and effects, with a component for each of the
 * first two. Cast finds an AbilityCast, whose Execute passes its effects one by one to the
 * reactor's ApplyEffect. The effect data travels along as a raw pointer, and OnCompleted is the
 * way back by which an effect leaves the reactor.
 */
#pragma once
// A caster looks up an ability by type and applies its effects to a reactor, which keeps the
// running effects until they complete and cancels them all when it dies. The kit holds the
// sound and effect references of the hotbars and plays none of them.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

struct SoundData;
class VisualEffect;

namespace DesignPatterns::Ability {

enum class AbilityType : std::uint8_t { None = 0, Idle = 1, Move = 2, Jump = 4, Fall = 6, Land = 8, Attack = 10, Heal = 12 };
enum class ReactionType : std::uint8_t { None = 0, Hit = 1, Die = 2 };

class IAbilityCaster;
class IAbilityReactor;

class IEffectData {
 public:
  virtual ~IEffectData() = default;
  virtual IAbilityCaster* AbilityCaster() const = 0;
  virtual void SetAbilityCaster(IAbilityCaster* c) = 0;
  virtual IAbilityReactor* AbilityReactor() const = 0;
  virtual void SetAbilityReactor(IAbilityReactor* r) = 0;
};

// Stores both ends as plain pointers, null until set, and owns neither; whoever fills it must see
// that they outlive its use.
class EmptyEffectData : public IEffectData {
 public:
  IAbilityCaster* AbilityCaster() const override { return caster_; }
  void SetAbilityCaster(IAbilityCaster* c) override { caster_ = c; }
  IAbilityReactor* AbilityReactor() const override { return reactor_; }
  void SetAbilityReactor(IAbilityReactor* r) override { reactor_ = r; }

 private:
  IAbilityCaster* caster_ = nullptr;
  IAbilityReactor* reactor_ = nullptr;
};

class IEffect {
 public:
  virtual ~IEffect() = default;
  // Must be raised with the effect's own pointer, because the reactor finds the entry to remove by
  // that address.
  eng::Event<IEffect*> OnCompleted;
  // May raise OnCompleted before it returns, as EmptyEffect does.
  virtual void Apply(IEffectData* data) = 0;
  virtual void Cancel() = 0;
};

class IAbilityCaster {
 public:
  virtual ~IAbilityCaster() = default;
  virtual void Cast(AbilityType abilityType, IAbilityReactor* reactor, IEffectData* effectData) = 0;
};

class IAbilityReactor {
 public:
  virtual ~IAbilityReactor() = default;
  // Takes a shared pointer so that the reactor can keep the effect alive while it runs.
  virtual void ApplyEffect(AbilityType abilityType, std::shared_ptr<IEffect> effect, IEffectData* effectData) = 0;
};

struct AbilityCast {
  AbilityType Type = AbilityType::None;
  std::shared_ptr<SoundData> CastSfx;
  VisualEffect* CastVfx = nullptr;  // a pooled effect the caster may play; never dereferenced here
  // Casting hands out these same instances, not copies, so state kept inside an effect carries
  // over from one cast to the next.
  std::vector<std::shared_ptr<IEffect>> effects;
  // Does not check reactor for null; AbilityCaster::Cast does so before calling.
  void Execute(IAbilityReactor* reactor, IEffectData* data) const {
    for (auto& e : effects) reactor->ApplyEffect(Type, e, data);
  }
};

struct AbilityReact {
  ReactionType Type = ReactionType::None;
  std::shared_ptr<eng::AudioClip> ImpactSfx;
  eng::Ref<eng::GameObject> ImpactVfx;
};

class AbilityUtilities {
 public:
  // Attack alone has a reaction, and isFatal matters only there; Heal, for example, gives None
  // either way.
  static ReactionType GetReaction(AbilityType action, bool isFatal) {
    if (action == AbilityType::Attack) return isFatal ? ReactionType::Die : ReactionType::Hit;
    return ReactionType::None;
  }
};

class AbilityCaster : public eng::Component, public IAbilityCaster {
 public:
  std::vector<AbilityCast> hotbar;
  eng::Ref<eng::Transform> vfxTransform;
  void Cast(AbilityType abilityType, IAbilityReactor* reactor, IEffectData* effectData) override;
  bool WantsUpdate() const override { return false; }
};

class AbilityReactor : public eng::Component, public IAbilityReactor {
 public:
  std::vector<AbilityReact> hotbar;
  void ApplyEffect(AbilityType abilityType, std::shared_ptr<IEffect> effect, IEffectData* effectData) override;
  // Drops the effect without cancelling it. The completion handler calls it, so an override runs
  // while the effect is still raising OnCompleted.
  virtual void RemoveEffect(IEffect* effect);
  virtual void Die();
  // Refers to the live list, which changes as effects start and complete; copy it before a loop
  // that may cause either.
  const std::vector<std::shared_ptr<IEffect>>& ActiveEffects() const { return activeEffects; }
  // The impact entry for an ability type (first of its reaction), or null.
  const AbilityReact* ImpactFor(AbilityType abilityType) const;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Unsubscribe(IEffect* effect);
  std::vector<std::shared_ptr<IEffect>> activeEffects;
  // Holds the handler id that OnCompleted needs for removal, keyed by the effect's address.
  std::unordered_map<IEffect*, eng::Event<IEffect*>::Id> subscriptions_;
};

// Completes inside Apply, so on a reactor it joins activeEffects and has left again when
// ApplyEffect returns.
class EmptyEffect : public IEffect {
 public:
  EmptyEffect() { OnCompleted.Add([](IEffect*) {}); }
  void Apply(IEffectData*) override { OnCompleted.Invoke(this); }
  void Cancel() override {}
};

}  // namespace DesignPatterns::Ability
