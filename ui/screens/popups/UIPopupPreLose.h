#pragma once
// The pre-lose popup, shown with the support-pack layer; it adds nothing to a layer.
#include "ui/framework/LayerBase.h"

class UIPopupPreLose : public LayerBase {
 public:
  static void Fields(eng::FieldTable<UIPopupPreLose>& t) { t.Base<LayerBase>(); }
};
