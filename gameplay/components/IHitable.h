#pragma once
// Something that can be struck: the collision system registers it with its collider, and the
// readers skip it while it is not active (a despawned target stays registered).
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "gameplay/components/ColliderData.h"
#include "gameplay/components/ComponentEvent.h"
#include "data/config/EntityType.h"
#include "gameplay/components/IComponent.h"

class IAttacker;

class IHitable : public virtual IComponent {
 public:
  // Raised with the attacker (null for a hit without one) when it is struck.
  virtual ComponentEvent<IAttacker*>& OnHitComplete() = 0;
  virtual bool IsActive() const = 0;
  // The transform whose position is the target's foot point.
  virtual eng::Transform* Transform() const = 0;
  virtual eng::Vector3 Position() const = 0;
  virtual ::EntityType EntityType() const = 0;
  virtual ColliderData GetColliderData() const = 0;
  // `source` is valid for the call only (skills hand in a copy of a value record).
  virtual void OnHit(IAttacker* source) = 0;
};
