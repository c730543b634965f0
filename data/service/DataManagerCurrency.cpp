// Currency mutators, hearts, the energy jar and premium energy.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "data/service/SaturatingCounts.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/currency/HeartSystem.h"

namespace {

using saturating::AddFloored;

// Null only when there is no live record. A record without a wallet gets an empty one here, so the
// first change to any currency creates it. The pointer belongs to the record, so fetch it again
// for each change rather than keeping it.
Currency* Wallet() {
  auto& p = DataManager::PlayerData;
  if (!p) return nullptr;
  if (!p->Currency) p->Currency = std::make_shared<Currency>();
  return p->Currency.get();
}

}  // namespace

// The member pointer picks which currency to change, so every wallet mutator shares one rule. A
// spend larger than the balance is not refused: 30 cash changed by -50 ends at 0, so callers must
// check the price first.
void DataManager::ChangeWallet(std::int32_t Currency::*member, BusEvent<>& changed, std::int32_t amount,
                               bool activeEvent, bool isSave) {
  Currency* c = Wallet();
  if (!c) return;
  c->*member = AddFloored(c->*member, amount);
  // Raised after the write, so listeners read the new balance.
  if (activeEvent) changed.Invoke();
  // Callers changing several values pass false for all but the last, or start one save themselves.
  if (isSave) StartSave();
}

void DataManager::ChangeCash(std::int32_t amount, bool activeEvent, bool isSave) {
  ChangeWallet(&Currency::Cash, GameEventBus::OnCashChange, amount, activeEvent, isSave);
}
void DataManager::ChangeGem(std::int32_t amount, bool activeEvent, bool isSave) {
  ChangeWallet(&Currency::Gem, GameEventBus::OnGemChange, amount, activeEvent, isSave);
}
void DataManager::ChangeTrophy(std::int32_t amount, bool activeEvent, bool isSave) {
  ChangeWallet(&Currency::Trophy, GameEventBus::OnTrophyChange, amount, activeEvent, isSave);
}
void DataManager::ChangeBPKey(std::int32_t amount, bool activeEvent, bool isSave) {
  ChangeWallet(&Currency::BPKey, GameEventBus::OnBPKeyChange, amount, activeEvent, isSave);
}
void DataManager::ChangeSkipAds(std::int32_t amount, bool activeEvent, bool isSave) {
  ChangeWallet(&Currency::SkipAds, GameEventBus::OnSkipAdsChange, amount, activeEvent, isSave);
}
void DataManager::ChangeChallengeToken(std::int32_t amount, bool activeEvent, bool isSave) {
  ChangeWallet(&Currency::ChallengeToken, GameEventBus::OnChallengeTokenChange, amount, activeEvent, isSave);
}
void DataManager::ChangePetFeed(std::int32_t amount, bool activeEvent, bool isSave) {
  ChangeWallet(&Currency::PetFeed, GameEventBus::OnPetFeedChange, amount, activeEvent, isSave);
}

// The two flags come in the opposite order to the wallet mutators: isSave first, then activeEvent.
// Both are bools, so a swapped call still compiles.
void DataManager::ChangeEnergy(std::int32_t amount, bool isSave, bool activeEvent) {
  if (!PlayerData) return;
  PlayerData->CurrentEnergy = AddFloored(PlayerData->CurrentEnergy, amount);  // no cap
  if (activeEvent) GameEventBus::OnEnergyDataChange.Invoke();
  if (isSave) StartSave();
}

// ---------------------------------------------------------------- hearts

void DataManager::ValidateMaxHeart(std::int32_t maxHeart) {
  // The premium check comes first because it can end an expired period and put MaxEnergy back to
  // the configured cap, which the comparison below then uses.
  if (!PlayerData || IsPremiumEnergyActive()) return;
  // The cap is only ever raised here: with MaxEnergy 5, a maxHeart of 8 sets both values to 8,
  // while 5 or less changes nothing.
  if (PlayerData->MaxEnergy < maxHeart) {
    PlayerData->MaxEnergy = maxHeart;
    PlayerData->CurrentEnergy = maxHeart;  // a raised cap fills the hearts
  }
}

void DataManager::RecoverHeart(std::int32_t heartAmount, bool isSave) {
  if (!PlayerData) return;
  // Summed in 64 bits so the addition cannot wrap before the clamp. With 4 hearts and a cap of 5,
  // recovering 3 gives 7, stored as 5; a count already above the cap comes down to it.
  const std::int64_t sum = static_cast<std::int64_t>(PlayerData->CurrentEnergy) + heartAmount;
  // A negative cap counts as 0, because std::clamp needs its lower bound not to exceed its upper
  // one.
  const std::int64_t cap = std::max<std::int64_t>(0, PlayerData->MaxEnergy);
  PlayerData->CurrentEnergy = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, cap));
  try {
    GameEventBus::OnEnergyDataChange.Invoke();
  } catch (...) {
    // A failing listener must not stop the recovery from being saved.
  }
  if (isSave) StartSave();
}

// Zero or less does nothing at all: no event and no save.
void DataManager::ValidateHeartRecover(std::int32_t heartRecover, bool isSave) {
  if (heartRecover > 0) RecoverHeart(heartRecover, isSave);
}

void DataManager::ChangeInfiniteHeartTime(UtcDateTime infiniteHeartTime, bool isSave) {
  if (!PlayerData) return;
  PlayerData->InfiniteEnergyTimeString = DateTimeHelper::ToDefaultString(infiniteHeartTime);
  if (isSave) StartSave();
}

std::int32_t DataManager::GetEnergyJarCount() { return PlayerData ? PlayerData->EnergyJarCount : 0; }

void DataManager::SetEnergyJarCount(std::int32_t count) {
  if (!PlayerData) return;
  // Stored as given; only IncreaseEnergyJarCount applies the jar's capacity.
  PlayerData->EnergyJarCount = count;
  StartSave();
}

void DataManager::IncreaseEnergyJarCount() {
  if (!PlayerData) return;
  ConfigHolder* holder = ConfigHolder::Instance();
  // Without a config holder the limit is the largest 32-bit value, so the count still cannot
  // overflow.
  const std::int32_t capacity = holder ? holder->GetEnergyJarMaxAmount() : std::numeric_limits<std::int32_t>::max();
  const std::int64_t next = static_cast<std::int64_t>(PlayerData->EnergyJarCount) + 1;
  // With a capacity of 20, 19 becomes 20 and 20 stays 20; the save starts either way.
  PlayerData->EnergyJarCount = static_cast<std::int32_t>(std::min<std::int64_t>(next, capacity));
  StartSave();
}

void DataManager::ResetEnergyJarCount() {
  if (!PlayerData) return;
  PlayerData->EnergyJarCount = 0;
  StartSave();
}

std::int32_t DataManager::GetPremiumOfferPackShownTimesCount() {
  return PlayerData ? PlayerData->PremiumOfferPackShownTimesCount : 0;
}

void DataManager::IncreasePremiumOfferPackShownTimesCount() {
  if (!PlayerData) return;
  saturating::Increment(PlayerData->PremiumOfferPackShownTimesCount);
  StartSave();
}

// ---------------------------------------------------------------- premium energy

bool DataManager::IsPremiumEnergyActive() {
  if (!PlayerData) return false;
  auto& data = PlayerData->PremiumEnergyActiveData;
  if (!data) data = std::make_shared<::PremiumEnergyActiveData>();
  if (!data->IsActive) return false;
  // A missing, empty or unreadable end is expired (it reads as 2000-01-01): otherwise premium
  // energy, and its heart-cap exemption, would run for ever. Only "no date set" runs on.
  const UtcDateTime end = DateTimeHelper::ToDefaultDate(data->EndTimeString ? *data->EndTimeString : std::string());
  // This query can change the record: the first call at or after the end switches premium energy
  // off, raises its events and starts a save.
  if (!DateTimeHelper::IsNoDateSet(end) && eng::UtcNow() >= end) {
    DeactivatePremiumEnergy(true);
    return false;
  }
  return true;
}

void DataManager::ActivatePremiumEnergy(int days, bool isSave) {
  if (!PlayerData) return;
  auto& data = PlayerData->PremiumEnergyActiveData;
  if (!data) data = std::make_shared<::PremiumEnergyActiveData>();
  data->IsActive = true;
  // Counts from now and replaces any earlier end; ExtendPremiumEnergy is the one that keeps
  // remaining days. Only the date is stored: 3 days from 10 May gives 13 May.
  data->EndTimeString = DateTimeHelper::ToDefaultDateString(eng::UtcNow() + std::chrono::days(days));
  GameEventBus::OnChangePremiumEnergyState.Invoke();
  if (isSave) StartSave();
}

void DataManager::ExtendPremiumEnergy(int days, bool isSave) {
  if (!PlayerData) return;
  auto& data = PlayerData->PremiumEnergyActiveData;
  if (!data) data = std::make_shared<::PremiumEnergyActiveData>();
  const UtcDateTime end = DateTimeHelper::ToDefaultDate(data->EndTimeString ? *data->EndTimeString : std::string());
  // An end already past, or a missing one, starts a new period from now. Otherwise the days are
  // added to the stored end: 20 May extended by 7 becomes 27 May.
  if (eng::UtcNow() >= end) {
    ActivatePremiumEnergy(days, isSave);
    return;
  }
  data->EndTimeString = DateTimeHelper::ToDefaultDateString(end + std::chrono::days(days));
  GameEventBus::OnChangePremiumEnergyState.Invoke();
  if (isSave) StartSave();
}

void DataManager::DeactivatePremiumEnergy(bool isSave) {
  if (!PlayerData) return;
  auto& data = PlayerData->PremiumEnergyActiveData;
  if (!data) data = std::make_shared<::PremiumEnergyActiveData>();
  HeartSystem* hearts = HeartSystem::Instance();
  // The heart config is looked up even when no HeartSystem exists. If none is found, the cap and
  // recharge keep their current values, but premium energy still ends.
  std::shared_ptr<HeartConfigSO> config = hearts ? hearts->GetHeartConfig() : HeartSystem::LoadedHeartConfig();
  if (config) {
    PlayerData->MaxEnergy = config->MaxHeart;
    PlayerData->EnergyRecharge = config->RecoverTime / 60;
  }
  // Cleared before the events: a listener calling IsPremiumEnergyActive would otherwise find an
  // expired period still active and enter this method again.
  data->IsActive = false;
  GameEventBus::OnEnergyDataChange.Invoke();
  GameEventBus::OnChangePremiumEnergyState.Invoke();
  if (isSave) StartSave();
}
