#pragma once
// The pre-match screen of a loaded challenge: the card panel that improves the challenge's own
// wheel, and the start button that starts the match and shows the challenge HUD. Each of the
// two screens has its own class-wide OnLayerInit, on which that screen's card buttons refresh.
#include "data/config/ChallengeMode.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/ActionSealed.h"
#include "ui/framework/LayerBase.h"

namespace eng {
class Button;
class CanvasGroup;
}  // namespace eng

class UIChallengeUpgradeLayerBase : public LayerBase {
 public:
  eng::Ref<eng::Button> startButton;
  eng::Ref<eng::CanvasGroup> upgradePanel;

  static void Fields(eng::FieldTable<UIChallengeUpgradeLayerBase>& t);
  void Awake() override;
  void InitData() override;
  void OnStartChallenge();

 protected:
  virtual ChallengeMode Mode() const = 0;
  virtual ActionSealed<>& LayerInit() const = 0;
};

class UITowerAttackUpgradeLayer : public UIChallengeUpgradeLayerBase {
 public:
  static inline ActionSealed<> OnLayerInit;
  static void Fields(eng::FieldTable<UITowerAttackUpgradeLayer>& t) { t.Base<UIChallengeUpgradeLayerBase>(); }

 protected:
  ChallengeMode Mode() const override { return ChallengeMode::TowerAttack; }
  ActionSealed<>& LayerInit() const override { return OnLayerInit; }
};

class UIWaveDefenseUpgradeLayer : public UIChallengeUpgradeLayerBase {
 public:
  static inline ActionSealed<> OnLayerInit;
  static void Fields(eng::FieldTable<UIWaveDefenseUpgradeLayer>& t) { t.Base<UIChallengeUpgradeLayerBase>(); }

 protected:
  ChallengeMode Mode() const override { return ChallengeMode::WaveDefense; }
  ActionSealed<>& LayerInit() const override { return OnLayerInit; }
};
