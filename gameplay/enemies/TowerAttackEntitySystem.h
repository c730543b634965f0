#pragma once
// Walks the enemies and the boss of tower attack at the standing wheel; ticked by its
// challenge manager. OnTowerAttackCompleted is raised in the frame the last tracked entity goes.
#include "gameplay/enemies/ChallengeEntitySystem.h"

class TowerAttackEntitySystem : public ChallengeEntitySystem<TowerAttackEntitySystem> {
 public:
  static inline ComponentEvent<> OnTowerAttackCompleted;
  static ComponentEvent<>& Completed() { return OnTowerAttackCompleted; }

  static void Fields(eng::FieldTable<TowerAttackEntitySystem>& t) { t.Base<ChallengeEntitySystem>(); }
};
