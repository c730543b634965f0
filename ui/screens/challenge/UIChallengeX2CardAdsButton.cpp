/*
 * Supplies the challenge-specific answers to the shared extra-cards button: the event that
 * refreshes it, the daily counter it reads and raises, the wheel that gets the cards and the
 * placement name. Each answer is chosen by Mode(), which the two leaf classes fix. The arena's
 * wheel is looked up again on each call, so no pointer to it is kept between matches.
 */
#include "ui/screens/challenge/UIChallengeX2CardAdsButton.h"

#include "data/service/DataManager.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/TowerAttackChallengeManager.h"
#include "gameplay/level/WaveDefenseChallengeManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "ui/screens/challenge/ChallengeWheelCards.h"

// Both branches pass the same base-class pointer and method, so the removal names exactly the pair
// that was registered.
void UIChallengeX2CardAdsButton::WatchRefreshes(bool on) {
  if (on)
    ChallengeWheelCards::LayerInit(Mode()).Register(static_cast<X2CardAdsButtonBase*>(this), &X2CardAdsButtonBase::SetupButtonState);
  else
    ChallengeWheelCards::LayerInit(Mode()).UnRegister(static_cast<X2CardAdsButtonBase*>(this), &X2CardAdsButtonBase::SetupButtonState);
}

// Null means that the player data or this mode's record is absent, which is not the same as a
// count of zero. The pointer leads into the player data itself, so read it at once instead of
// storing it.
const std::int32_t* UIChallengeX2CardAdsButton::DailyAdsCount() const {
  const auto& p = DataManager::PlayerData;
  if (!p) return nullptr;
  if (Mode() == ChallengeMode::TowerAttack)
    return p->TowerAttackData ? &p->TowerAttackData->DailyAdsTowerAttackX2CardCount : nullptr;
  return p->WaveDefenseData ? &p->WaveDefenseData->DailyAdsWaveDefenseX2CardCount : nullptr;
}

void UIChallengeX2CardAdsButton::CountDailyAd() {
  if (Mode() == ChallengeMode::TowerAttack)
    DataManager::ClaimDailyAdsTowerAttackX2Card(true);
  else
    DataManager::ClaimDailyAdsWaveDefenseX2Card(true);
}

WheelUnit* UIChallengeX2CardAdsButton::ArenaWheel() const {
  ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance();
  if (challenge == nullptr) return nullptr;
  if (Mode() == ChallengeMode::TowerAttack) {
    TowerAttackChallengeManager* m = challenge->towerAttackChallengeManager.Get();
    return m ? m->Turnable() : nullptr;
  }
  WaveDefenseChallengeManager* m = challenge->waveDefenseChallengeManager.Get();
  return m ? m->Turnable() : nullptr;
}

// The cards take the CardLevel of the challenge's wheel record, or level 1 without a record. With
// no wheel in the arena nothing is given.
void UIChallengeX2CardAdsButton::GiveCards(std::int32_t count) {
  WheelUnit* wheel = ArenaWheel();
  if (wheel == nullptr) return;
  const WheelData* record = ChallengeWheelCards::Wheel(Mode());
  const int level = record ? record->CardLevel : 1;
  wheel->AddCards({CardSpawnRequestData(level, count, CardType::Character)}, CardSpawnEffectType::DropWithoutAction);
}

std::string UIChallengeX2CardAdsButton::Placement() const { return "X2Card_" + ChallengeWheelCards::Name(Mode()); }
