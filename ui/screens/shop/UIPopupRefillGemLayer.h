#pragma once
// The notice opened where a purchase finds too few gems. It has no behaviour of its own: its
// close buttons (CloseLastGroupLayerButton in the template) close its group.
#include "ui/framework/LayerBase.h"

class UIPopupRefillGemLayer : public LayerBase {
 public:
  static void Fields(eng::FieldTable<UIPopupRefillGemLayer>& t) { t.Base<LayerBase>(); }
};
