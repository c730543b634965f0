/*
 * Sends its click to the layer manager, and does nothing without one.
 */
#pragma once
// Opens the language screen.
#include "ui/framework/ButtonBase.h"

class SettingLanguageButton : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static void Fields(eng::FieldTable<SettingLanguageButton>& t) { t.Base<ButtonBase>(); }
};
