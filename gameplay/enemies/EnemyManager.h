#pragma once
// Times every campaign enemy's throws: each registered enemy is armed, plays its throw
// animation once its cooldown has passed, lets the weapon go after the animation delay and is
// armed again after the reload. Throws run only while a campaign run is started, so the idle
// wheel behind the main menu is never hit.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/MonoSingleton.h"
#include "gameplay/enemies/EnemyVariable.h"

class EnemyUnit;
class WeaponUnit;

struct EnemyData {
  eng::Ref<EnemyUnit> Causer;
  bool IsActive = false;
  float Cooldown = 0.f;
  float NextAttackTime = 0.f;
  bool IsPreAttacking = false;
  float FireActualTime = 0.f;
  eng::Ref<WeaponUnit> CurrentWeapon;
  float ReloadDuration = 0.f;
  float WeaponRespawnTime = 0.f;

  bool HasWeapon() const { return static_cast<bool>(CurrentWeapon); }
};

class EnemyManager : public MonoSingleton<EnemyManager> {
 public:
  std::shared_ptr<EnemyVariable> enemyVariable;

  static void Fields(eng::FieldTable<EnemyManager>& t) { ENG_FIELD_LIST(t, enemyVariable); }

  void Update() override;

  void RegisterEnemy(EnemyUnit* causer);
  void UnregisterEnemy(EnemyUnit* causer);
  void UnregisterAllEnemies();
  void RefillWeapon(EnemyData& data);
  void StartAttackSequence(EnemyData& data);
  void FireWeapon(EnemyData& data);

  const std::vector<EnemyData>& Enemies() const { return enemies; }

 private:
  // The throw settings in use (the asset's, else the defaults).
  const AttackVariable& Attack() const;

  std::vector<EnemyData> enemies;
  EnemyData* currentEnemy = nullptr;
  float now = 0.f;
};
