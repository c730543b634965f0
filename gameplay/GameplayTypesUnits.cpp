// GameplayTypes::Register, part: crowd units, heroes, pets, enemies, the wheel and the level
// managers. Split by topic so that no unit instantiates every field table at once (compiler
// memory).
#include "gameplay/GameplayTypes.h"

#include "engine/reflect/ComponentRegistry.h"
#include "gameplay/enemies/BossUnit.h"
#include "gameplay/enemies/EnemyManager.h"
#include "gameplay/enemies/EnemyUnit.h"
#include "gameplay/enemies/TowerAttackEntitySystem.h"
#include "gameplay/enemies/WaveDefenseEntitySystem.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/TowerAttackChallengeManager.h"
#include "gameplay/level/WaveDefenseChallengeManager.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/pets/PetSystem.h"
#include "gameplay/pets/PetUnit.h"
#include "gameplay/pets/ProjectileUnit.h"
#include "gameplay/wheel/CardUnit.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "gameplay/wheel/CrowdLook.h"
#include "gameplay/wheel/HeroUnit.h"
#include "gameplay/wheel/InputManager.h"
#include "gameplay/wheel/WheelLook.h"
#include "gameplay/wheel/WheelUnit.h"

// Registers the units on the road together with the managers and systems that sit beside them,
// each under its class name. It is the last of the five topic parts: hero skills, road types, the
// category resolver and the load check follow it in GameplayTypes::Register. Registering only
// makes a type creatable by name; no unit or manager is created here. CharacterUnit and EnemyUnit
// also carry static match counters, which the reset hook in Register zeroes whenever the pools are
// cleared.
void GameplayTypes::RegisterUnits() {
  eng::RegisterComponent<CharacterUnit>("CharacterUnit");
  eng::RegisterComponent<HeroUnit>("HeroUnit");
  eng::RegisterComponent<CrowdLook>("CrowdLook");
  eng::RegisterComponent<PetUnit>("PetUnit");
  eng::RegisterComponent<ProjectileUnit>("ProjectileUnit");
  eng::RegisterComponent<PetSystem>("PetSystem");
  eng::RegisterComponent<GameplayManager>("GameplayManager");
  // The challenge managers have keys of their own beside GameplayManager, so a template picks the
  // exact manager type by text; naming one does not bring in another.
  eng::RegisterComponent<ChallengeGameplayManager>("ChallengeGameplayManager");
  eng::RegisterComponent<TowerAttackChallengeManager>("TowerAttackChallengeManager");
  eng::RegisterComponent<WaveDefenseChallengeManager>("WaveDefenseChallengeManager");
  eng::RegisterComponent<EnemyUnit>("EnemyUnit");
  eng::RegisterComponent<WeaponUnit>("WeaponUnit");
  eng::RegisterComponent<EnemyManager>("EnemyManager");
  eng::RegisterComponent<BossUnit>("BossUnit");
  eng::RegisterComponent<WaveDefenseEntitySystem>("WaveDefenseEntitySystem");
  eng::RegisterComponent<TowerAttackEntitySystem>("TowerAttackEntitySystem");
  eng::RegisterComponent<WheelUnit>("WheelUnit");
  eng::RegisterComponent<CardUnit>("CardUnit");
  eng::RegisterComponent<InputManager>("InputManager");
  eng::RegisterComponent<WheelLook>("WheelLook");
}
