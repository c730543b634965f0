#pragma once
// The base of every object placed on the road. It gathers the capability components listed
// on its template (`_components`; a template that lists none takes every component of its
// object) into a capability pack once, initialises them in a fixed order, listens to its hit
// and health components, and turns a completed hit into a reaction: a hit by the player's
// wheel destroys it, any other hit damages it. Destruction plays the death effect and then
// hands the object back to its pool. Subclasses change the reactions.
//
// An item despawns once per spawn: a second hit in the same frame, or a death effect that
// completes after the item went back to its pool and was spawned again, does nothing.
// LeftOffset and RightOffset are the side-to-side oscillation range (both 0: the item stands
// still); placement overrides may set them.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/MathTypes.h"
#include "gameplay/components/AnimationType.h"
#include "gameplay/components/CapabilityFlags.h"
#include "gameplay/components/CapabilityPack.h"
#include "gameplay/components/EffectType.h"
#include "gameplay/components/IComponent.h"
#include "gameplay/components/InterfaceRef.h"
#include "gameplay/components/PoolEntity.h"

class IAttacker;

class ItemUnit : public PoolEntity {
 public:
  std::vector<InterfaceRef<IComponent>> _components;
  CapabilityPack Pack;
  CapabilityFlags ActiveFlags = CapabilityFlags::None;
  float LeftOffset = 0.f;
  float RightOffset = 0.f;
  float _dieEffectOffsetY = 0.5f;  // height above the item at which the death effect plays
  float _dieAnimForDeath = 0.2f;   // seconds from the death effect to the return to the pool
  bool componentsLoaded = false;
  // The listed components that are none of the item's capabilities, in list order.
  std::vector<InterfaceRef<IComponent>> componentList;

  static void Fields(eng::FieldTable<ItemUnit>& t) {
    t.Base<PoolEntity>();
    ENG_FIELD_LIST(t, _components, LeftOffset, RightOffset, _dieEffectOffsetY, _dieAnimForDeath);
  }

  const std::vector<InterfaceRef<IComponent>>& Components() const { return _components; }

  // An empty component list is filled with every component of the object, in its order.
  void OnValidate() override;
  void OnDestroy() override { RegisterEvents(false); }

  virtual void Initialize();
  virtual void HandleHitComplete(IAttacker* source);
  virtual void HandleHealthChange(std::int32_t current, std::int32_t max);
  virtual void HandleWheelCollision();
  virtual void HandleNonWheelCollision(IAttacker* source);
  virtual void DespawnInterval();

  void InitComponent();
  void RegisterEvents(bool subscribe);
  void PlayEffect(EffectType type, eng::Vector3 position, eng::Quaternion rotation, eng::Transform* parent,
                  float waitForAction, std::function<void()> onComplete);
  void PlayAnimation(AnimationType type, float waitForAction, std::function<void()> onComplete);

  // Whether this spawn of the item has begun its despawn.
  bool IsDespawning() const;

 private:
  // The capability components whose flags are set, in the order hit, health, animator,
  // oscillator, effector.
  template <typename F>
  void ForEachCapability(F&& f);
  bool Oscillates() const { return LeftOffset != 0.f || RightOffset != 0.f; }
  void ReturnToPool();

  std::uint64_t hitSubscription_ = 0;
  std::uint64_t healthSubscription_ = 0;
  // The spawn generation in which the despawn began.
  std::optional<std::uint32_t> despawnedIn_;
};
