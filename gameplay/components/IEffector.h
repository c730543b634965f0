#pragma once
// Plays the effect (particles, sound, effect modules) an entity has for a moment of play.
// Fire and forget: onComplete, when given, runs after waitForAction seconds of game time.
#include <functional>

#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "gameplay/components/EffectType.h"
#include "gameplay/components/IComponent.h"

class IEffector : public virtual IComponent {
 public:
  virtual void PlayEffect(EffectType type, eng::Vector3 position, eng::Quaternion rotation, eng::Transform* parent,
                          float waitForAction, std::function<void()> onComplete) = 0;
};
