#pragma once
// A hero's attacker: an ordinary attacker that also carries the hero's skill, and hands every
// hit it lands (except on a capacity gate) to the hero skill system.
#include <memory>

#include "gameplay/components/AttackComponent.h"
#include "gameplay/components/IHeroAttacker.h"
#include "gameplay/components/IHeroSkill.h"

class HeroAttackComponent : public AttackComponent, public virtual IHeroAttacker {
 public:
  // Shared with the running skill routines, which keep it while they wait.
  std::shared_ptr<IHeroSkill> skill;

  static void Fields(eng::FieldTable<HeroAttackComponent>& t) {
    t.Base<AttackComponent>();
    ENG_FIELD_LIST(t, skill);
  }

  void OnUseSkillSucceed(IHitable* hitTarget, eng::Vector3 heroPosition, eng::Vector3 heroForward) override;
};
