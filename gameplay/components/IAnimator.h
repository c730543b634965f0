#pragma once
// Plays the animation an entity has for a moment of play. Fire and forget: onComplete, when
// given, runs after waitForAction seconds of game time.
#include <functional>

#include "gameplay/components/AnimationType.h"
#include "gameplay/components/IComponent.h"

class IAnimator : public virtual IComponent {
 public:
  virtual void PlayAnimation(AnimationType type, float waitForAction, std::function<void()> onComplete) = 0;
};
