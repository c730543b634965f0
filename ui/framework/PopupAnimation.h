#pragma once
// The popup opening animation on game time, bound to its layer's show.
#include "ui/framework/PopupShowAnimationBase.h"

class PopupAnimation : public PopupShowAnimationBase {
 public:
  static void Fields(eng::FieldTable<PopupAnimation>& t) {
    t.Base<PopupShowAnimationBase>();
    t.Field("m_uiCoreLayer", static_cast<eng::Ref<LayerBase> PopupAnimation::*>(&PopupAnimation::layer_));
  }
};
