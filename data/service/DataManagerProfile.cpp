// Wheel cards, capacity and income, heroes, profile and small counters.
#include <algorithm>
#include <limits>

#include "data/service/DataManager.h"
#include "data/service/SaturatingCounts.h"
#include "framework/shell/GameEventBus.h"

namespace {

using saturating::Increment;

// Changes the wheel cards of the main game and the two challenge modes, the capacity and income
// levels, heroes, avatars, frames and daily counters, all inside PlayerData. The three wheel
// helpers create a missing wheel and read PlayerData unchecked, so each caller tests it first.
// Most setters follow one order: change the record, raise the event if there is one, then start
// the save. Where isSave is a parameter, a caller can make several changes and save once.
std::shared_ptr<WheelData>& MainWheel() {
  auto& w = DataManager::PlayerData->WheelData;
  if (!w) w = std::make_shared<WheelData>();
  return w;
}
// Null when the mode has no record; only the wheel inside an existing record is created on demand.
// The address of the stored pointer is returned, so callers work on the saved wheel itself.
std::shared_ptr<WheelData>* WaveDefenseWheel() {
  auto& wd = DataManager::PlayerData->WaveDefenseData;
  if (!wd) return nullptr;
  if (!wd->WheelData) wd->WheelData = std::make_shared<WheelData>();
  return &wd->WheelData;
}
std::shared_ptr<WheelData>* TowerAttackWheel() {
  // As with wave defense, a missing mode record is not created here, and the caller then neither
  // counts nor saves.
  auto& ta = DataManager::PlayerData->TowerAttackData;
  if (!ta) return nullptr;
  if (!ta->WheelData) ta->WheelData = std::make_shared<WheelData>();
  return &ta->WheelData;
}

// Three stars make a level. True on a level-up.
bool Boost(WheelData& w) {
  w.CardStar += 1;
  // Stars run 0, 1, 2, and the third boost turns them into a level with 0 stars. The test also
  // catches a larger stored value: 7 becomes 8, gives one level, and the rest is dropped.
  if (w.CardStar >= 3) {
    Increment(w.CardLevel);
    w.CardStar = 0;
    return true;
  }
  return false;
}

bool Owns(const NullableList<std::int32_t>& list, std::int32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Removes the first match only. The result tells whether the list changed, which SelectAvatar and
// SelectFrame use to save only when there is something to write.
bool RemoveFrom(NullableList<std::int32_t>& list, std::int32_t id) {
  if (!list) return false;
  auto it = std::find(list->begin(), list->end(), id);
  if (it == list->end()) return false;
  list->erase(it);
  return true;
}

}  // namespace

void DataManager::AddWheelCard(bool activeEvent, bool isSave) {
  if (!PlayerData) return;
  Increment(MainWheel()->CardCount);
  if (activeEvent) GameEventBus::OnAddWheelCard.Invoke();
  if (isSave) StartSave();
}

void DataManager::AddWaveDefenseWheelCard(bool activeEvent, bool isSave) {
  if (!PlayerData) return;
  auto* w = WaveDefenseWheel();
  if (!w) return;
  Increment((*w)->CardCount);
  // The same event as for the main wheel and tower attack; it carries nothing to tell the wheels
  // apart.
  if (activeEvent) GameEventBus::OnAddWheelCard.Invoke();
  if (isSave) StartSave();
}

void DataManager::AddTowerAttackWheelCard(bool activeEvent, bool isSave) {
  if (!PlayerData) return;
  auto* w = TowerAttackWheel();
  if (!w) return;
  Increment((*w)->CardCount);
  if (activeEvent) GameEventBus::OnAddWheelCard.Invoke();
  if (isSave) StartSave();
}

void DataManager::BoostWheelCard(bool activeEvent, bool isSave) {
  if (!PlayerData) return;
  // Boost has to stand first: it adds the star as it is evaluated, and with activeEvent in front a
  // silent call would skip it. The save starts whether or not a level was gained.
  if (Boost(*MainWheel()) && activeEvent) GameEventBus::OnBoostWheelCard.Invoke();
  if (isSave) StartSave();
}

void DataManager::BoostWaveDefenseWheelCard(bool activeEvent, bool isSave) {
  if (!PlayerData) return;
  auto* w = WaveDefenseWheel();
  if (!w) return;
  if (Boost(**w) && activeEvent) GameEventBus::OnBoostWheelCard.Invoke();
  if (isSave) StartSave();
}

void DataManager::BoostTowerAttackWheelCard(bool activeEvent, bool isSave) {
  if (!PlayerData) return;
  auto* w = TowerAttackWheel();
  if (!w) return;
  if (Boost(**w) && activeEvent) GameEventBus::OnBoostWheelCard.Invoke();
  if (isSave) StartSave();
}

void DataManager::UpdateWheelCardCount(std::int32_t cardCount, bool activeEvent, bool isSave) {
  if (!PlayerData) return;
  // The count is kept at 1 or more, the value a new era also starts from.
  MainWheel()->CardCount = std::max(1, cardCount);
  if (isSave) StartSave();
}

void DataManager::UpdateCapacityData(std::int32_t capacity, std::int32_t progress, bool activeEvent, bool isSave) {
  if (!PlayerData) return;
  auto& c = PlayerData->CapacityData;
  if (!c) c = std::make_shared<CapacityData>();
  // Every call raises the level by exactly one, while progress and capacity are set to the given
  // values. A progress of -4 and a capacity of 0 are stored as 0 and 1.
  Increment(c->Level);
  c->Progress = std::max(0, progress);
  c->Capacity = std::max(1, capacity);
  if (isSave) StartSave();
}

void DataManager::UpdateIncomeLevel(std::int32_t level, bool activeEvent, bool isSave) {
  if (!PlayerData) return;
  PlayerData->IncomeLevel = std::max(0, level);
  if (isSave) StartSave();
}

bool DataManager::UpgradeHero(std::int32_t heroId, std::int32_t levelIncrease, bool isSave) {
  if (!PlayerData) return false;
  auto& heroes = PlayerData->OwnedHeroList;
  if (!heroes) heroes.emplace();
  auto* hero = heroes->TryGet(heroId);
  // A hero that is not owned is not added; false tells the caller that nothing changed or was
  // saved.
  if (!hero || !*hero) return false;
  (*hero)->Level = saturating::Add((*hero)->Level, levelIncrease);
  if (isSave) StartSave();
  return true;
}

std::int32_t DataManager::GetHeroLevel(std::int32_t heroId) {
  if (!PlayerData || !PlayerData->OwnedHeroList) return -1;
  const auto* hero = PlayerData->OwnedHeroList->TryGet(heroId);
  // -1 stands for a hero without a level to read, whether absent or present with an unset entry.
  return hero && *hero ? (*hero)->Level : -1;
}

bool DataManager::HasHero(std::int32_t heroId) {
  // Tests for the key alone, so an unset entry counts as owned here although GetHeroLevel gives -1
  // for it.
  return PlayerData && PlayerData->OwnedHeroList && PlayerData->OwnedHeroList->count(heroId) > 0;
}

void DataManager::DecrementNewHeroBoost(bool isSave) {
  if (!PlayerData || PlayerData->NewHeroBoostRemainingGames < 1) return;
  PlayerData->NewHeroBoostRemainingGames -= 1;
  // The last game ends the boost: from 1 the count drops to 0 and the hero id becomes -1. From 3,
  // two more calls are needed before the id is cleared.
  if (PlayerData->NewHeroBoostRemainingGames == 0) PlayerData->NewHeroBoostId = -1;
  if (isSave) StartSave();
}

void DataManager::SelectAvatar(std::int32_t avatarId) {
  // Only takes the avatar off the list of new ones; the worn avatar is changed by PurchaseAvatar
  // and EquipAvatar.
  if (PlayerData && RemoveFrom(PlayerData->NewAvatarOwnedList, avatarId)) StartSave();
}

void DataManager::SelectFrame(std::int32_t frameId) {
  if (PlayerData && RemoveFrom(PlayerData->NewFrameOwnedList, frameId)) StartSave();
}

void DataManager::PurchaseAvatar(std::int32_t id) {
  if (!PlayerData) return;
  auto& owned = PlayerData->AvatarOwnedList;
  if (!owned) owned.emplace();
  // Keeps the owned list free of duplicates: buying the same avatar again just puts it on.
  if (!Owns(owned, id)) owned->push_back(id);
  PlayerData->AvatarId = id;
  GameEventBus::OnAvatarChange.Invoke();
  StartSave();
}

void DataManager::EquipAvatar(std::int32_t id) {
  if (!PlayerData) return;
  PlayerData->AvatarId = id;
  // Raised after AvatarId is written, so listeners that read the record find the new avatar.
  GameEventBus::OnAvatarChange.Invoke();
  StartSave();
}

void DataManager::PurchaseFrame(std::int32_t id) {
  if (!PlayerData) return;
  auto& owned = PlayerData->FrameOwnedList;
  if (!owned) owned.emplace();
  if (!Owns(owned, id)) owned->push_back(id);
  PlayerData->FrameId = id;
  GameEventBus::OnFrameChange.Invoke();
  StartSave();
}

void DataManager::EquipFrame(std::int32_t id) {
  if (!PlayerData) return;
  PlayerData->FrameId = id;
  GameEventBus::OnFrameChange.Invoke();
  StartSave();
}

void DataManager::ChangeName(const std::string& name) {
  if (!PlayerData) return;
  PlayerData->NickName = name;
  GameEventBus::OnChangeNameSuccess.Invoke();
  StartSave();
}

void DataManager::CountUp(std::int32_t* counter, bool isSave) {
  // Without a counter there is neither a count nor a save.
  if (!counter) return;
  Increment(*counter);
  if (isSave) StartSave();
}

void DataManager::UpdateClaimWinFree(bool isSave) {
  if (PlayerData) CountUp(&PlayerData->ClaimWinFree, isSave);
}
void DataManager::ClaimDailyAdsX2Card(bool isSave) {
  if (PlayerData) CountUp(&PlayerData->DailyAdsX2CardCount, isSave);
}
void DataManager::ClaimDailyAdsWatchHero(bool isSave) {
  if (PlayerData) CountUp(&PlayerData->DailyAdsWatchHeroCount, isSave);
}
void DataManager::ClaimDailyAdsWaveDefenseX2Card(bool isSave) {
  if (!PlayerData) return;
  auto& wave = PlayerData->WaveDefenseData;
  // Without the challenge record nothing is counted, but the save still starts.
  if (wave) CountUp(&wave->DailyAdsWaveDefenseX2CardCount, isSave);
  else if (isSave) StartSave();
}
void DataManager::ClaimDailyAdsTowerAttackX2Card(bool isSave) {
  if (!PlayerData) return;
  auto& tower = PlayerData->TowerAttackData;
  // A missing tower attack record is handled as for wave defense: no count, but a requested save
  // still starts.
  if (tower) CountUp(&tower->DailyAdsTowerAttackX2CardCount, isSave);
  else if (isSave) StartSave();
}

void DataManager::SetRateUs() {
  if (!PlayerData) return;
  PlayerData->RateUsValue = 5;
  StartSave();
}

void DataManager::SetHadOpenTimelineLayer() {
  if (!PlayerData) return;
  // Holds until ResetPlayerDataForNewEra clears it, so the flag is per era.
  PlayerData->HadOpenTimelineLayer = true;
  StartSave();
}

void DataManager::SetHadBuyWeekendSaleThisWeek() {
  if (!PlayerData) return;
  PlayerData->HadBuyWeekendSaleThisWeek = true;
  StartSave();
}
