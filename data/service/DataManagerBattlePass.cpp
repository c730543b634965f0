// The battle pass's side of the record: level and experience, the two lanes' claims, season
// starts and their dates, and the season gun on the main wheel.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "data/config/BattlePassConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "data/service/SaturatingCounts.h"
#include "framework/shell/GameEventBus.h"

namespace {

BattlePassSaveData* Pass() {
  auto& p = DataManager::PlayerData;
  if (!p) return nullptr;
  if (!p->BattlePassData) p->BattlePassData = std::make_shared<BattlePassSaveData>();
  return p->BattlePassData.get();
}

const BattlePassSaveData* PassIfAny() {
  const auto& p = DataManager::PlayerData;
  return p ? p->BattlePassData.get() : nullptr;
}

std::vector<std::int32_t>& List(NullableList<std::int32_t>& list) {
  if (!list) list.emplace();
  return *list;
}

bool Holds(const NullableList<std::int32_t>& list, std::int32_t level) {
  return list && std::find(list->begin(), list->end(), level) != list->end();
}

// Sums saturate: a hostile save's level or experience near the 32-bit edge must not wrap.
using saturating::Add;

bool CountsAsReward(const std::optional<RewardItem>& r) {
  return r && r->RewardType != RewardType::None;
}

// Guns and pass keys are claimed on the track only; a season-end collection never grants them.
bool CollectedAtSeasonEnd(const RewardItem& r) {
  return r.RewardType != RewardType::Gun && r.RewardType != RewardType::BPKey;
}

}  // namespace

void DataManager::AddBattlePassExp(std::int32_t expAmount, bool /*activeEvent*/, bool isSave) {
  BattlePassSaveData* pass = Pass();
  if (!pass) return;
  pass->Exp = Add(pass->Exp, expAmount);
  if (isSave) StartSave();
}

void DataManager::SetBattlePassExp(std::int32_t exp, bool /*activeEvent*/, bool isSave) {
  BattlePassSaveData* pass = Pass();
  if (!pass) return;
  pass->Exp = std::max(0, exp);
  if (isSave) StartSave();
}

void DataManager::IncreaseBattlePassLevel(std::int32_t levelIncrease, bool /*activeEvent*/, bool isSave) {
  BattlePassSaveData* pass = Pass();
  if (!pass) return;
  pass->Level = Add(pass->Level, levelIncrease);
  if (isSave) StartSave();
}

std::int32_t DataManager::GetBattlePassLevel() {
  const BattlePassSaveData* pass = PassIfAny();
  return pass ? pass->Level : 0;
}

std::int32_t DataManager::GetBattlePassExp() {
  const BattlePassSaveData* pass = PassIfAny();
  return pass ? pass->Exp : 0;
}

bool DataManager::IsBattlePassPremiumRewardClaimed(std::int32_t level) {
  const BattlePassSaveData* pass = PassIfAny();
  return pass && Holds(pass->PremiumRewardList, level);
}

std::vector<RewardItem> DataManager::GetUnclaimedBattlePassRewards(bool markClaimed) {
  std::vector<RewardItem> result;
  if (!PlayerData || !PlayerData->BattlePassData) return result;
  const ConfigHolder* holder = ConfigHolder::Instance();
  if (!holder || !holder->BattlePassConfigSO) return result;
  const auto session = holder->BattlePassConfigSO->GetSessionById(GetCurrentBattlePassSession());
  if (!session) return result;
  BattlePassSaveData& pass = *PlayerData->BattlePassData;
  const auto lane = [&](const std::optional<RewardItem>& reward, NullableList<std::int32_t>& claimed,
                        std::int32_t level) {
    if (!CountsAsReward(reward) || Holds(claimed, level)) return;
    if (CollectedAtSeasonEnd(*reward)) result.push_back(*reward);
    if (markClaimed) List(claimed).push_back(level);
  };
  for (const BPMilestoneData& m : session->BPMilestoneDataList) {
    if (m.Level > pass.Level) continue;
    lane(m.BasicReward, pass.BasicRewardList, m.Level);
    // The premium lane counts when it was bought for this season; its end is not looked at here.
    if (pass.IsPremium) lane(m.PremiumReward, pass.PremiumRewardList, m.Level);
  }
  return result;
}

bool DataManager::HadClaimedAllUnlockedRewardInCurrentSession() { return GetUnclaimedBattlePassRewards(false).empty(); }

void DataManager::CollectAllUnclaimedBattlePassRewards(std::function<void()> onDone) {
  std::vector<RewardItem> rewards = GetUnclaimedBattlePassRewards(true);
  if (rewards.empty()) {
    if (onDone) onDone();
    return;
  }
  StartSave();  // the marks first, so a death before the grant cannot offer them again
  ClaimReward(rewards, std::move(onDone), "BattlePass_SeasonEnd_AutoCollect", RewardItemType::Other, "", 1.f);
}

void DataManager::StartSessionBattlePass(std::int32_t sessionId, bool isSave) {
  BattlePassSaveData* pass = Pass();
  if (!pass) return;
  List(pass->SessionActiveList).clear();
  List(pass->BasicRewardList).clear();
  List(pass->PremiumRewardList).clear();
  pass->IsPremium = false;
  pass->Level = 0;
  pass->Exp = 0;

  List(PlayerData->GunOwnerList).clear();
  ChangeGun(0, false, true);

  List(pass->SessionActiveList).push_back(sessionId);
  pass->CurrentSession = sessionId;
  // Keys earned before the first season stay; keys of an ended season do not.
  if (sessionId != 1) {
    if (!PlayerData->Currency) PlayerData->Currency = std::make_shared<::Currency>();
    PlayerData->Currency->BPKey = 0;
  }
  GameEventBus::OnBPKeyChange.Invoke();
  if (isSave) StartSave();
}

void DataManager::SetBattlePassEventTime(UtcDateTime startTime, UtcDateTime endTime, bool isSave) {
  BattlePassSaveData* pass = Pass();
  if (!pass) return;
  pass->StartEventTimeString = DateTimeHelper::ToDefaultDateString(startTime);
  pass->EndEventTimeString = DateTimeHelper::ToDefaultDateString(endTime);
  if (isSave) StartSave();
}

void DataManager::ChangeGun(std::int32_t gunId, bool isSave, bool activeAction) {
  if (!PlayerData) return;
  if (!PlayerData->WheelData) PlayerData->WheelData = std::make_shared<::WheelData>();
  PlayerData->WheelData->GunID = gunId;
  if (activeAction) GameEventBus::OnChangeNewGun.Invoke(gunId);
  if (isSave) StartSave();
}
