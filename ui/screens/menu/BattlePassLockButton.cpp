/*
 * Shows the lock only when a configuration exists and says the battle pass is still closed;
 * without a configuration it counts as unlocked.
 */
#include "ui/screens/menu/BattlePassLockButton.h"

#include "data/config/ConfigHolder.h"
#include "framework/shell/TextUtility.h"

bool BattlePassLockButton::IsLocked() const {
  const ConfigHolder* holder = ConfigHolder::Instance();
  return holder && !holder->IsUnlockFunction(FunctionLock::BattlePass);
}

std::string BattlePassLockButton::LockText() const {
  return TextUtility::GetI2Format("pack_unlock_until_era", {OpensAt(FunctionLock::BattlePass)});
}
