/*
 * Supplies the main menu's side of the shared button logic: which event refreshes it, where the
 * daily count is kept and which wheel receives the cards.
 */
#include "ui/screens/menu/MMx2CardAdsButton.h"

#include "data/service/DataManager.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"

// Both branches cast to the base alike, so Remove names the same object and method that Add
// registered.
void MMx2CardAdsButton::WatchRefreshes(bool on) {
  if (on)
    GameEventBus::OnLevelChange.Add(static_cast<X2CardAdsButtonBase*>(this), &X2CardAdsButtonBase::SetupButtonState);
  else
    GameEventBus::OnLevelChange.Remove(static_cast<X2CardAdsButtonBase*>(this), &X2CardAdsButtonBase::SetupButtonState);
}

const std::int32_t* MMx2CardAdsButton::DailyAdsCount() const {
  const auto& p = DataManager::PlayerData;
  // Points into the player data itself, so it must not be kept once that data is replaced.
  return p ? &p->DailyAdsX2CardCount : nullptr;
}

void MMx2CardAdsButton::CountDailyAd() { DataManager::ClaimDailyAdsX2Card(true); }

bool MMx2CardAdsButton::HasWheel() const {
  GameplayManager* level = GameplayManager::Instance();
  return level && level->Turnable;
}

// Without a level or a wheel nothing is given, the same condition that HasWheel reports as false.
void MMx2CardAdsButton::GiveCards(std::int32_t count) {
  GameplayManager* level = GameplayManager::Instance();
  if (WheelUnit* wheel = level ? level->Turnable.Get() : nullptr) wheel->OnClaimX2CardAds(count);
}
