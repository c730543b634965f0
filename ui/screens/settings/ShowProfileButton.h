#pragma once
// The main menu's profile opener.
#include "ui/framework/ButtonBase.h"

class ShowProfileButton : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static void Fields(eng::FieldTable<ShowProfileButton>& t) { t.Base<ButtonBase>(); }
};
