#pragma once
// The lock over the battle-pass tab. A missing configuration entry reads as era or timeline 0 in the text.
#include "ui/screens/menu/FunctionLockButton.h"

class BattlePassLockButton : public FunctionLockButton {
 public:
  static void Fields(eng::FieldTable<BattlePassLockButton>& t) { t.Base<FunctionLockButton>(); }
  bool IsLocked() const override;
  std::string LockText() const override;
};
