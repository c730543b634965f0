#pragma once
// Tower attack: the arena of the current tower-attack level. The wheel stands and cannot
// steer; enemies walk at it, the towers and the boss stand their ground.
#include <memory>

#include "gameplay/enemies/TowerAttackEntitySystem.h"
#include "gameplay/level/ChallengeModeEntities.h"

struct TowerAttackConfigSO;

class TowerAttackChallengeManager : public ChallengeModeEntities<TowerAttackEntitySystem> {
 public:
  static void Fields(eng::FieldTable<TowerAttackChallengeManager>& t) { t.Base<ChallengeModeManager>(); }

  // Builds the arena of that level (numbered from 1).
  eng::Task<void> LoadTowerAttackChallengeAsync(int level);
  // The configuration, looked up on first use and then kept.
  std::shared_ptr<TowerAttackConfigSO> challengeConfig();

  GameplayMode Mode() const override { return GameplayMode::TowerAttack; }

 protected:
  bool IsAttracted(std::int16_t entityType) const override;
  int SavedCardLevel() const override;
  bool TicksOscillation() const override { return false; }
  bool KeepsStrafe() const override { return false; }

 private:
  std::shared_ptr<TowerAttackConfigSO> challengeConfig_;
};
