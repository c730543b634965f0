#pragma once
// Something that can strike: its swept size, damage and the categories it may hit. The
// combat system reads these when it registers an actor and calls OnAttackSucceed on a hit.
#include <cstdint>

#include "engine/math/MathTypes.h"
#include "gameplay/components/ComponentEvent.h"
#include "data/config/EntityType.h"
#include "gameplay/components/IComponent.h"

class IHitable;
struct HitTextStyle;

class IAttacker : public virtual IComponent {
 public:
  // Raised with the target when an attack lands.
  virtual ComponentEvent<IHitable*>& OnAttackComplete() = 0;
  virtual ::EntityType EntityType() const = 0;
  // Radius and half-height of the upright cylinder it sweeps.
  virtual eng::Vector2 Size() const = 0;
  virtual std::int32_t Damage() const = 0;
  // The damage multiplier the hit text shows when it is above 1.
  virtual std::int32_t Fatal() const = 0;
  // Category bits of what it may hit.
  virtual std::uint32_t TargetMask() const = 0;
  virtual void OnAttackSucceed(IHitable* target) = 0;
  virtual bool EnableStyle() const = 0;
  // The style of its hit texts when EnableStyle; may be null. Valid while the attacker lives.
  virtual const ::HitTextStyle* HitTextStyle() const = 0;
  virtual void Setup(std::int32_t damage) = 0;
};
