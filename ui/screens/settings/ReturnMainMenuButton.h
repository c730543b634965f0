#pragma once
// Leaves the run for the main menu: at once with infinite hearts, otherwise after the keep-playing popup confirms it.
#include "ui/framework/ButtonBase.h"

class ReturnMainMenuButton : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static void Fields(eng::FieldTable<ReturnMainMenuButton>& t) { t.Base<ButtonBase>(); }
};
