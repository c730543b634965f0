#pragma once
// Wave defence: the arena of the saved stage and level. The wheel stands but may steer;
// enemies and the boss walk at it.
#include <memory>

#include "gameplay/enemies/WaveDefenseEntitySystem.h"
#include "gameplay/level/ChallengeModeEntities.h"

struct WaveDefenseConfigSO;

class WaveDefenseChallengeManager : public ChallengeModeEntities<WaveDefenseEntitySystem> {
 public:
  static void Fields(eng::FieldTable<WaveDefenseChallengeManager>& t) { t.Base<ChallengeModeManager>(); }

  // Builds the arena of that stage's level (both numbered from 1).
  eng::Task<void> LoadWaveDefenseChallengeAsync(int stage, int level);
  // The configuration, looked up on first use and then kept.
  std::shared_ptr<WaveDefenseConfigSO> challengeConfig();

  GameplayMode Mode() const override { return GameplayMode::WaveDefense; }

 protected:
  bool IsAttracted(std::int16_t entityType) const override;
  int SavedCardLevel() const override;
  bool TicksOscillation() const override { return true; }
  bool KeepsStrafe() const override { return true; }

 private:
  std::shared_ptr<WaveDefenseConfigSO> challengeConfig_;
};
