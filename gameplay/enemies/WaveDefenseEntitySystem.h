#pragma once
// Walks the enemies and the boss of wave defence at the standing wheel; ticked by its
// challenge manager. OnWaveDefenseCompleted is raised in the frame the last tracked entity goes.
#include "gameplay/enemies/ChallengeEntitySystem.h"

class WaveDefenseEntitySystem : public ChallengeEntitySystem<WaveDefenseEntitySystem> {
 public:
  static inline ComponentEvent<> OnWaveDefenseCompleted;
  static ComponentEvent<>& Completed() { return OnWaveDefenseCompleted; }

  static void Fields(eng::FieldTable<WaveDefenseEntitySystem>& t) { t.Base<ChallengeEntitySystem>(); }
};
