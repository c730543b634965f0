/*
 * Carries out one purchase attempt from the answers a button has prepared, stopping at the first
 * test that fails, and provides the callbacks that read and change the save record's Cash.
 */
#include "ui/screens/menu/UpgradePurchase.h"

#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "framework/shell/SoundManager.h"
#include "services/UserBehaviorTracker.h"

UpgradePurchase::Payment UpgradePurchase::Cash() {
  Payment p;
  p.currency = "Cash";
  p.balance = [] {
    const auto& player = DataManager::PlayerData;
    return player && player->Currency ? player->Currency->Cash : 0;
  };
  p.change = [](std::int32_t amount) { DataManager::ChangeCash(amount, true, true); };
  return p;
}

UpgradePurchase::Result UpgradePurchase::Run(const Payment& payment) const {
  if (!configured) return Result::Silent;
  const auto refuse = [this] {
    if (notEnoughSfx != AudioClipName::None)
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(notEnoughSfx);
    return Result::Refused;
  };
  // Tested before the price, so an upgrade at its maximum with no further price still gives the
  // refusal sound.
  if (atMaximum) return refuse();
  if (!price) return Result::Silent;
  const std::int32_t before = payment.balance();
  if (before < *price) return refuse();
  if (reportBefore) reportBefore(*price);
  // Sent before the payment, so the remaining balance is calculated: 1200 at a price of 500
  // reports 1200 and 700.
  UserBehaviorTracker::SendSpendVirtualCurrency(payment.currency, *price, source, "", before, before - *price);
  payment.change(-*price);
  if (apply) apply(*price);
  eng::Log::Info("upgrade bought: {} for {} {} ({} left)", source, *price, payment.currency, payment.balance());
  return Result::Bought;
}
