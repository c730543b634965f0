#pragma once
// The popup show animation on unscaled time, so a popup opened while the game is paused still
// animates; its completion comes `interval` seconds after the tweens end.
#include "ui/framework/PopupShowAnimationBase.h"

class AnimShowPopup : public PopupShowAnimationBase {
 public:
  float interval = 0.f;

  static void Fields(eng::FieldTable<AnimShowPopup>& t) {
    t.Base<PopupShowAnimationBase>();
    t.Field("layerBase", static_cast<eng::Ref<LayerBase> AnimShowPopup::*>(&AnimShowPopup::layer_));
    ENG_FIELD_LIST(t, interval);
  }

 protected:
  float ExtraTime() const override { return interval; }
  bool Unscaled() const override { return true; }
};
