#pragma once
// The main menu's settings opener.
#include "ui/framework/ButtonBase.h"

class ShowSettingMainMenuButton : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static void Fields(eng::FieldTable<ShowSettingMainMenuButton>& t) { t.Base<ButtonBase>(); }
};
