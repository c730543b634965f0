/*
 * Shows the hero shop's lock only when a configuration exists and reports the shop closed; no
 * configuration means no lock.
 */
#include "ui/screens/menu/HeroShopLockButton.h"

#include "data/config/ConfigHolder.h"
#include "framework/shell/TextUtility.h"

bool HeroShopLockButton::IsLocked() const {
  const ConfigHolder* holder = ConfigHolder::Instance();
  return holder && !holder->IsHeroShopUnlocked();
}

std::string HeroShopLockButton::LockText() const {
  return TextUtility::GetI2Format("pack_unlock_until_era", {OpensAt(FunctionLock::HeroShop)});
}
