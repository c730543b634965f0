#pragma once
// The end of a challenge match. A win settles the match in one step: the challenge's key is
// spent, the level's rewards granted and the challenge level raised, and the level's save
// holds all three. A loss spends and grants nothing. Either way the units fielded and the
// enemies defeated count towards their achievements.
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/endgame/UIEndGameData.h"

class UIEndChallengeVictoryPanel;
class UIEndChallengeLosePanel;

class UIEndChallengeMatchLayer : public LayerBase, public ILayerData<UIEndGameData> {
 public:
  eng::Ref<UIEndChallengeVictoryPanel> victoryPanel;
  eng::Ref<UIEndChallengeLosePanel> losePanel;

  static void Fields(eng::FieldTable<UIEndChallengeMatchLayer>& t);

  using LayerBase::InitData;
  void InitData(UIEndGameData data) override;

 private:
  // False when the level has nothing to pay: the key is spent, the level stays.
  static bool SettleTowerAttackWin();
  static void SettleWaveDefenseWin();
};
