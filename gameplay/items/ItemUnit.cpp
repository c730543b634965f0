/*
 * Runs a road item's life from spawn to pool. Initialize sorts the components, prepares them and
 * subscribes to hits and health; from then on those two events drive everything. A hit ends in
 * either DespawnInterval or damage, and health below 1 also ends in DespawnInterval. That method
 * shuts the capabilities down and returns the item to its pool, directly or when the death effect
 * completes. Initialize has to run for each spawn, since despawning removes the subscriptions it
 * made.
 */
#include "gameplay/items/ItemUnit.h"

#include "engine/core/GameObject.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/collision/OscillationSystem.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/IAttacker.h"
#include "gameplay/components/IEffector.h"
#include "gameplay/components/IHealable.h"
#include "gameplay/components/IHitable.h"
#include "gameplay/components/IOscillator.h"

void ItemUnit::OnValidate() {
  PoolEntity::OnValidate();
  // A list set by hand is left as it is, even if the object has more components than it names.
  if (!_components.empty() || !gameObject()) return;
  for (IComponent* c : gameObject()->GetComponents<IComponent>()) _components.emplace_back(c);
}

void ItemUnit::InitComponent() {
  // Sorting is done once per object and kept across respawns, so entries added to `_components`
  // after the first Initialize are not picked up.
  if (componentsLoaded) return;
  Pack = CapabilityPack{};
  ActiveFlags = CapabilityFlags::None;
  componentList.clear();
  for (const auto& entry : _components) {
    IComponent* c = entry.Get();
    if (c == nullptr) continue;
    // The first capability a component has decides its place; a later one of a kind wins.
    if (auto* hit = dynamic_cast<IHitable*>(c)) {
      // The order of these tests matters: a component that is both hitable and healable fills only
      // the Hitable slot, and Pack.Healable stays empty unless another component fills it.
      Pack.Hitable = hit;
      ActiveFlags |= CapabilityFlags::Hit;
    } else if (auto* health = dynamic_cast<IHealable*>(c)) {
      Pack.Healable = health;
      ActiveFlags |= CapabilityFlags::Heal;
    } else if (auto* animator = dynamic_cast<IAnimator*>(c)) {
      Pack.Animator = animator;
      ActiveFlags |= CapabilityFlags::Animator;
    } else if (auto* oscillator = dynamic_cast<IOscillator*>(c)) {
      Pack.Oscillator = oscillator;
      ActiveFlags |= CapabilityFlags::Oscillate;
    } else if (auto* effector = dynamic_cast<IEffector*>(c)) {
      Pack.Effector = effector;
      ActiveFlags |= CapabilityFlags::Effector;
    } else {
      componentList.push_back(entry);
    }
  }
  componentsLoaded = true;
}

template <typename F>
void ItemUnit::ForEachCapability(F&& f) {
  auto one = [&](CapabilityFlags flag, IComponent* c) {
    // The flag tells that the slot was filled; the null test covers a component destroyed since
    // then.
    if (c != nullptr && HasFlag(ActiveFlags, flag)) f(*c, flag);
  };
  one(CapabilityFlags::Hit, Pack.Hitable.Get());
  one(CapabilityFlags::Heal, Pack.Healable.Get());
  one(CapabilityFlags::Animator, Pack.Animator.Get());
  one(CapabilityFlags::Oscillate, Pack.Oscillator.Get());
  one(CapabilityFlags::Effector, Pack.Effector.Get());
}

// Subscribing comes after the components are initialised, so on a newly made item a health change
// raised during setup cannot start a despawn. LeftOffset and RightOffset are read here, so they
// must be set before this call.
void ItemUnit::Initialize() {
  InitComponent();
  despawnedIn_.reset();
  ForEachCapability([](IComponent& c, CapabilityFlags) { c.Initialize(); });
  for (const auto& entry : componentList)
    if (IComponent* c = entry.Get()) c->Initialize();
  if (HasFlag(ActiveFlags, CapabilityFlags::Oscillate))
    if (IOscillator* c = Pack.Oscillator.Get()) c->Setup(LeftOffset, RightOffset);
  RegisterEvents(true);
  if (Oscillates()) OscillationSystem::Register(OwnTransform(), Pack, ActiveFlags);
}

void ItemUnit::RegisterEvents(bool subscribe) {
  IHitable* hit = Pack.Hitable.Get();
  IHealable* health = Pack.Healable.Get();
  // Old subscriptions are dropped even when subscribing, so a repeated call replaces the handlers
  // and one hit is not handled twice.
  if (hit) hit->OnHitComplete().Unsubscribe(hitSubscription_);
  if (health) health->OnHealthChange().Unsubscribe(healthSubscription_);
  hitSubscription_ = 0;
  healthSubscription_ = 0;
  if (!subscribe) return;
  if (hit) hitSubscription_ = hit->OnHitComplete().Subscribe(this, [this](IAttacker* source) { HandleHitComplete(source); });
  if (health)
    healthSubscription_ = health->OnHealthChange().Subscribe(
        this, [this](std::int32_t current, std::int32_t max) { HandleHealthChange(current, max); });
}

void ItemUnit::HandleHitComplete(IAttacker* source) {
  PlayEffect(EffectType::Hit, eng::Vec3::zero, eng::kIdentityRotation, nullptr, 0.5f, nullptr);
  // A hit without a source counts as a non-wheel hit, and the null is passed on to TakeDamage.
  if (source != nullptr && source->EntityType() == EntityType::Wheel)
    HandleWheelCollision();
  else
    HandleNonWheelCollision(source);
}

void ItemUnit::HandleHealthChange(std::int32_t current, std::int32_t) {
  if (current < 1) DespawnInterval();
}

void ItemUnit::HandleWheelCollision() { DespawnInterval(); }

void ItemUnit::HandleNonWheelCollision(IAttacker* source) {
  if (IHealable* health = Pack.Healable.Get()) health->TakeDamage(source);
}

bool ItemUnit::IsDespawning() const {
  // Comparing generations makes the mark expire by itself: one left in generation 3 means nothing
  // once the object is in generation 4.
  return despawnedIn_.has_value() && gameObject() && *despawnedIn_ == gameObject()->SpawnGeneration();
}

void ItemUnit::ReturnToPool() { Pools::PoolExtensions::Despawn(this); }

void ItemUnit::DespawnInterval() {
  // Once per spawn: a second hit in the frame finds the item already on its way out.
  if (IsDespawning() || gameObject() == nullptr) return;
  // Marked before anything is disposed, so a call that comes back here from a component's Dispose
  // returns at once.
  despawnedIn_ = gameObject()->SpawnGeneration();
  ForEachCapability([this](IComponent& c, CapabilityFlags flag) {
    c.Dispose();
    // Tests the same offsets as the registration in Initialize, so whether they are both zero must
    // not change while the item is out.
    if (flag == CapabilityFlags::Oscillate && Oscillates()) OscillationSystem::Unregister(Pack.Oscillator.Get());
  });
  RegisterEvents(false);

  IEffector* effector = Pack.Effector.Get();
  if (effector == nullptr) {
    ReturnToPool();
    return;
  }
  // The completion belongs to this spawn only: by then the item may be back in its pool and
  // out on the road again, and that later life is not this effect's to end.
  const eng::Ref<ItemUnit> self(this);
  // Held by the callback itself, so the effector that played the effect is the one disposed,
  // whatever Pack holds by then.
  const InterfaceRef<IEffector> effect = Pack.Effector;
  try {
    effector->PlayEffect(EffectType::Die, Position() + eng::Vector3(0.f, _dieEffectOffsetY, 0.f), eng::kIdentityRotation,
                         nullptr, _dieAnimForDeath, [self, effect] {
                           if (!self.SameLife()) return;
                           if (IEffector* e = effect.Get()) e->Dispose();
                           self->ReturnToPool();
                         });
  } catch (const std::exception&) {
    // If the effect throws, its completion cannot be relied on, and the despawn mark would turn
    // away another attempt, so the item goes back to the pool here.
    ReturnToPool();
  }
}

void ItemUnit::PlayEffect(EffectType type, eng::Vector3 position, eng::Quaternion rotation, eng::Transform* parent,
                          float waitForAction, std::function<void()> onComplete) {
  if (IEffector* e = Pack.Effector.Get()) e->PlayEffect(type, position, rotation, parent, waitForAction, std::move(onComplete));
}

void ItemUnit::PlayAnimation(AnimationType type, float waitForAction, std::function<void()> onComplete) {
  if (IAnimator* a = Pack.Animator.Get()) a->PlayAnimation(type, waitForAction, std::move(onComplete));
}
