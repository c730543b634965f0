#pragma once
// Opens the nickname editor from the profile popup.
#include "ui/framework/ButtonBase.h"

class ShowPopupEditNameButton : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static void Fields(eng::FieldTable<ShowPopupEditNameButton>& t) { t.Base<ButtonBase>(); }
};
