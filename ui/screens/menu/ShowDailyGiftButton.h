#pragma once
// The main menu's daily-gift button: opens the daily gift.
#include "engine/reflect/FieldTable.h"
#include "ui/framework/ButtonBase.h"

class ShowDailyGiftButton : public ButtonBase {
 public:
  static void Fields(eng::FieldTable<ShowDailyGiftButton>& t) { t.Base<ButtonBase>(); }
  void OnButtonClicked() override;
};
