/*
 * Passes a landed hit and the hero's pose to the skill system; without a skill, a target or a
 * running system the hit is ignored.
 */
#include "gameplay/components/HeroAttackComponent.h"

#include "gameplay/components/IHitable.h"
#include "gameplay/skills/HeroSkillSystem.h"

void HeroAttackComponent::OnUseSkillSucceed(IHitable* hitTarget, eng::Vector3 heroPosition, eng::Vector3 heroForward) {
  if (!skill || hitTarget == nullptr || hitTarget->EntityType() == ::EntityType::CapacityGate) return;
  if (HeroSkillSystem* system = HeroSkillSystem::Instance())
    system->UseSkill(this, hitTarget, skill, heroPosition, heroForward);
}
