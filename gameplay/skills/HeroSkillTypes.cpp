/*
 * Binds hero skill types to name strings, three as components and seven as IHeroSkill modules,
 * then leaves a reset callback with the pool system that does its work later, when a match reset
 * runs.
 */
#include "gameplay/skills/HeroSkillTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/components/HeroAttackComponent.h"
#include "gameplay/skills/ChainLightningSkill.h"
#include "gameplay/skills/ChainsawChopSkill.h"
#include "gameplay/skills/DeadlyTornadoSkill.h"
#include "gameplay/skills/HeroSkillSystem.h"
#include "gameplay/skills/PoisonNovaSkill.h"
#include "gameplay/skills/SkillEffectLook.h"
#include "gameplay/skills/SuperPunchSkill.h"
#include "gameplay/skills/TripleSlashSkill.h"
#include "gameplay/skills/WomenFavoriteSlap.h"

void HeroSkillTypes::Register() {
  eng::RegisterComponent<HeroAttackComponent>("HeroAttackComponent");
  eng::RegisterComponent<HeroSkillSystem>("HeroSkillSystem");
  eng::RegisterComponent<SkillEffectLook>("SkillEffectLook");
  RegisterModule<IHeroSkill, ChainLightningSkill>("ChainLightningSkill");
  RegisterModule<IHeroSkill, TripleSlashSkill>("TripleSlashSkill");
  RegisterModule<IHeroSkill, SuperPunchSkill>("SuperPunchSkill");
  RegisterModule<IHeroSkill, PoisonNovaSkill>("PoisonNovaSkill");
  RegisterModule<IHeroSkill, WomenFavoriteSlap>("WomenFavoriteSlap");
  RegisterModule<IHeroSkill, DeadlyTornadoSkill>("DeadlyTornadoSkill");
  RegisterModule<IHeroSkill, ChainsawChopSkill>("ChainsawChopSkill");
  // The callback captures nothing and looks the system up on each reset, so it holds no pointer
  // that could go stale. A reset with no system around does nothing.
  Pools::PoolSystem::SetMatchReset("hero skill records", [] {
    if (HeroSkillSystem* system = HeroSkillSystem::Existing()) system->ClearRecords();
  });
}
