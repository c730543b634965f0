/*
 * Gates the premium popup with two allowances: a count held by this object, then a stored count
 * that needs low-energy spending. HeartSystem feeds the spending counter, and CheckRequire itself
 * uses up the allowances, so calling it has side effects.
 */
#include "ui/screens/shop/offers/CheckShowPremiumOffer.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/HeartSystem.h"

void CheckShowPremiumOffer::Fields(eng::FieldTable<CheckShowPremiumOffer>& t) {
  t.Base<UIEventBase>();
  ENG_FIELD_LIST(t, FunctionLock, maxShowTimes, maxPremiumOfferShownTimes, energyTrackingThreshold, energySpentPerTrigger,
                 packRequirement);
}

void CheckShowPremiumOffer::Start() {
  // The engine and CheckRequire both call Start; without this guard the energy listener would be
  // added twice.
  if (started_) return;
  started_ = true;
  packRequirement.Initialize();
  HeartSystem::OnEnergyConsumed.Add(this, &CheckShowPremiumOffer::OnEnergyConsumed);
}

void CheckShowPremiumOffer::OnDestroy() {
  HeartSystem::OnEnergyConsumed.Remove(this, &CheckShowPremiumOffer::OnEnergyConsumed);
  UIEventBase::OnDestroy();
}

void CheckShowPremiumOffer::OnEnergyConsumed(std::int32_t before) {
  // The limit is inclusive: with a threshold of 10, spending from 10 counts and spending from 11
  // does not.
  if (before <= energyTrackingThreshold) ++lowEnergySpendCount;
}

eng::Task<bool> CheckShowPremiumOffer::CheckRequire() {
  // The queue may ask before the first frame has started this object.
  Start();
  ConfigHolder* holder = ConfigHolder::Instance();
  if (holder == nullptr || !holder->IsUnlockFunction(FunctionLock)) co_return false;
  // An empty requirement list skips the purchase test instead of blocking the offer.
  if (packRequirement.HasRequirements() && !packRequirement.HasUnpurchasedPacks()) co_return false;
  // Counted when the check passes, not when the popup opens.
  if (shownCount < maxShowTimes) {
    ++shownCount;
    co_return true;
  }
  if (DataManager::GetPremiumOfferPackShownTimesCount() < maxPremiumOfferShownTimes &&
      lowEnergySpendCount >= energySpentPerTrigger) {
    // Starts the count again from zero, so spends beyond the needed five are dropped: a count of 7
    // also becomes 0.
    lowEnergySpendCount = 0;
    DataManager::IncreasePremiumOfferPackShownTimesCount();
    co_return true;
  }
  co_return false;
}

void CheckShowPremiumOffer::Play() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupPremiumOfferPack();
}
