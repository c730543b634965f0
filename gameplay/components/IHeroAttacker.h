#pragma once
// A hero's attacker: a hit also fires the hero's skill, and the combat system then leaves the
// target's own hit reaction out.
#include "engine/math/MathTypes.h"
#include "gameplay/components/IAttacker.h"

class IHitable;

class IHeroAttacker : public virtual IAttacker {
 public:
  virtual void OnUseSkillSucceed(IHitable* hitTarget, eng::Vector3 heroPosition, eng::Vector3 heroForward) = 0;
};
