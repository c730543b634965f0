#include "ui/screens/menu/BattlePassLockButton.h"

#include "data/config/ConfigHolder.h"
#include "framework/shell/TextUtility.h"

bool BattlePassLockButton::IsLocked() const {
  const ConfigHolder* holder = ConfigHolder::Instance();
  return holder && !holder->IsUnlockFunction(FunctionLock::BattlePass);
}

std::string BattlePassLockButton::LockText() const {
  const ConfigHolder* holder = ConfigHolder::Instance();
  const LockFunctionData* entry = holder ? holder->GetLockFunctionData(FunctionLock::BattlePass) : nullptr;
  const std::string timeline = TextUtility::GetI2Format("ui_mainmenu_timeline", {entry ? entry->TimeLineUnlock : 0});
  return TextUtility::GetI2Format("pack_unlock_until_era", {timeline});
}
