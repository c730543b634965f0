#pragma once
// The run HUD's settings opener.
#include "ui/framework/ButtonBase.h"

class ShowSettingInGameBtn : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static void Fields(eng::FieldTable<ShowSettingInGameBtn>& t) { t.Base<ButtonBase>(); }
};
