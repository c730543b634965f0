#pragma once
// Copies the device id to the clipboard and says so.
#include "ui/framework/ButtonBase.h"

class CopyDeviceIDButton : public ButtonBase {
 public:
  void OnButtonClicked() override;
  static void Fields(eng::FieldTable<CopyDeviceIDButton>& t) { t.Base<ButtonBase>(); }
};
