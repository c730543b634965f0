#pragma once
// The close button any layer template may carry: closes the top group of the stack, whichever
// layer it sits on (with only the root left, nothing closes).
#include "ui/framework/ButtonBase.h"

class CloseLastGroupLayerButton : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static void Fields(eng::FieldTable<CloseLastGroupLayerButton>& t) { t.Base<ButtonBase>(); }
};
