#pragma once
// The panel of a won challenge match: the level's rewards (tower attack: its level or loop
// rewards; wave defence: the wave level's) and what the match collected, with the win burst,
// fireworks and the victory sound.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/challenge/UIEndChallengePanelBase.h"

namespace eng {
class ParticleSystem;
}

class UIEndChallengeVictoryPanel : public UIEndChallengePanelBase {
 public:
  eng::Ref<eng::ParticleSystem> vfxWinGame;
  eng::Ref<eng::ParticleSystem> vfxFirework;

  static void Fields(eng::FieldTable<UIEndChallengeVictoryPanel>& t);
  void SetActive(bool isActive) override;

 protected:
  void StopEffects() override;
};
