#pragma once
// Shown before a hard or extreme level: waits, appears with its animation, and closes its own
// group a few seconds later. It closes only its own group, so a popup the player opened
// meanwhile stays; the group then goes when that popup is closed.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/endgame/DifficultWarningAnimation.h"

class UIDifficultyWarningLayer : public LayerBase {
 public:
  float TimeDelayShow = 1.f;
  float TimeShowDuration = 3.f;
  eng::Ref<DifficultWarningAnimation> hardAnimation;
  eng::Ref<DifficultWarningAnimation> extremeAnimation;

  static void Fields(eng::FieldTable<UIDifficultyWarningLayer>& t);
  void OnDestroy() override { showCancellation.Cancel(); }

  using LayerBase::InitData;
  void InitData() override;
  void ShowLayerAsync() override;
  void CloseLayerAsync(bool force) override;

  // True from InitData until its delay ended: the layer stays see-through.
  bool IsWaitingToShow() const { return waitingToShow_; }

  eng::CancellationTokenSource showCancellation;

 private:
  eng::Task<void> ShowThenClose(eng::CancellationToken token);
  void HoldHidden();
  bool waitingToShow_ = false;
};
