#pragma once
// The home screen. Its one job here: tell every main-menu widget, whatever its subsystem,
// that the main menu has just been (re)initialised, through the class-wide OnLayerInit on
// which widgets register when created (a widget's registration dies with it).
#include "framework/core/ActionSealed.h"
#include "ui/framework/LayerBase.h"

class UIMainMenuLayer : public LayerBase {
 public:
  // Raised on every initialisation of the main-menu group and once when the layer starts.
  static inline ActionSealed<> OnLayerInit;

  static void Fields(eng::FieldTable<UIMainMenuLayer>& t) { t.Base<LayerBase>(); }
  bool WantsUpdate() const override { return true; }
  void Start() override;
  void InitData() override;
};
