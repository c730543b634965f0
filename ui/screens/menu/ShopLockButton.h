#pragma once
// The lock over the shop tab. A missing configuration entry reads as era or timeline 0 in the text.
#include "ui/screens/menu/FunctionLockButton.h"

class ShopLockButton : public FunctionLockButton {
 public:
  static void Fields(eng::FieldTable<ShopLockButton>& t) { t.Base<FunctionLockButton>(); }
  bool IsLocked() const override;
  std::string LockText() const override;
};
