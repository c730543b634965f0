#include "gameplay/GameplayTypes.h"

#include "framework/core/PoolSystem.h"
#include "gameplay/components/EntityCategoryResolver.h"
#include "gameplay/enemies/EnemyUnit.h"
#include "gameplay/items/CashTowerController.h"
#include "gameplay/map/ContentTemplateReport.h"
#include "gameplay/map/RoadTypes.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "gameplay/skills/HeroSkillTypes.h"

void GameplayTypes::Register() {
  RegisterConfigAssets();
  // The per-match unit counters start again whenever the pools are cleared for a new match.
  Pools::PoolSystem::SetMatchReset("gameplay unit counters", [] {
    CharacterUnit::Count = 0;
    CharacterUnit::TotalCounterInMatch = 0;
    EnemyUnit::TotalDeadCounterInMatch = 0;
    CashTowerController::TotalDeadCounterInMatch = 0;
  });
  RegisterCombat();
  RegisterEffects();
  RegisterItems();
  RegisterHazards();
  RegisterUnits();
  HeroSkillTypes::Register();
  RoadTypes::Register();
  EntityCategoryResolver::Install();
  // Every road item kind has its template now: a placement that names none fails its load.
  ContentTemplateReport::InstallLoadCheck();
}
