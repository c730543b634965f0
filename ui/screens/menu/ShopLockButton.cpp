/*
 * Locks the shop tab while the configuration reports the shop locked, and names the unlocking era
 * in the text.
 */
#include "ui/screens/menu/ShopLockButton.h"

#include "data/config/ConfigHolder.h"
#include "framework/shell/TextUtility.h"

bool ShopLockButton::IsLocked() const {
  const ConfigHolder* holder = ConfigHolder::Instance();
  // Without a configuration the tab counts as unlocked.
  return holder && !holder->IsShopUnlocked();
}

std::string ShopLockButton::LockText() const {
  const ConfigHolder* holder = ConfigHolder::Instance();
  const LockFunctionData* entry = holder ? holder->GetLockFunctionData(FunctionLock::Shop) : nullptr;
  const std::string era = holder ? TextUtility::GetI2(holder->GetEraName(1, entry ? entry->EraUnlock : 0)) : std::string();
  return TextUtility::GetI2Format("pack_unlock_until_era", {era});
}
