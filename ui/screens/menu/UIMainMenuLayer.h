#pragma once
// The home screen. Its one job here: tell every main-menu widget, whatever its subsystem,
// that the main menu has just been (re)initialised, through the class-wide OnLayerInit on
// which widgets register when created (a widget's registration dies with it).
#include "engine/core/Ref.h"
#include "framework/core/ActionSealed.h"
#include "ui/framework/LayerBase.h"

namespace eng {
class GameObject;
}

class UIMainMenuLayer : public LayerBase {
 public:
  // Raised on every initialisation of the main-menu group and once when the layer starts.
  static inline ActionSealed<> OnLayerInit;

  // The pointing hand over the play button, shown on the very first level only.
  eng::Ref<eng::GameObject> handPlayButton;

  static void Fields(eng::FieldTable<UIMainMenuLayer>& t);
  bool WantsUpdate() const override { return true; }
  void Start() override;
  void InitData() override;
  void ShowLayerAsync() override;
};
