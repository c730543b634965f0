#pragma once
// The banner's own layer during a run: shown on entering a run while a banner is on screen,
// hidden on leaving the run and as soon as the banner goes.
#include "engine/core/AtomicEvent.h"
#include "framework/core/ActionSealed.h"
#include "framework/shell/GameState.h"
#include "ui/framework/LayerBase.h"

class UIBannerSeparateAds : public LayerBase {
 public:
  void InitData() override;
  void OnGameStateChange(GameState state);
  void HideThis();

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
  static void Fields(eng::FieldTable<UIBannerSeparateAds>& t) { t.Base<LayerBase>(); }

 private:
  eng::AtomicEvent<>::Id hideId_ = 0;
  ActionSealed<GameState>::Handle stateHandle_{};
  bool listening_ = false;
};
