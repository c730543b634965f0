/*
 * Routes each request of the card buttons to the save and configuration of the challenge they
 * belong to, so the buttons need no branches of their own. Nothing is cached: every call looks up
 * the config holder and the player data again, and a missing link in the chain gives null or 0
 * instead of a failure. Table and wheel lookups and the two changing calls treat an unknown mode
 * as nothing to do.
 */
#include "ui/screens/challenge/ChallengeWheelCards.h"

#include "data/config/BoostCardConfigSO.h"
#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/ExtraCardConfigSO.h"
#include "data/service/DataManager.h"
#include "ui/screens/challenge/UIChallengeUpgradeLayerBase.h"

namespace {
// The stage is read from the save at each call, so the tables follow the player to a new stage the
// next time they are asked for.
std::shared_ptr<WaveStageDataSO> SavedStage() {
  ConfigHolder* holder = ConfigHolder::Instance();
  if (holder == nullptr || !holder->ChallengeConfigSO) return nullptr;
  auto wave = holder->ChallengeConfigSO->GetChallengeData<WaveDefenseConfigSO>(ChallengeMode::WaveDefense);
  if (!wave) return nullptr;
  const auto& player = DataManager::PlayerData;
  // Stage 1 until the save has a wave-defence record.
  return wave->GetWaveStageData(player && player->WaveDefenseData ? player->WaveDefenseData->Stage : 1);
}
std::shared_ptr<TowerAttackConfigSO> TowerAttack() {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->GetTowerAttackConfig() : nullptr;
}
}  // namespace

// The returned pointer shares ownership, so a button may keep the table between refreshes.
std::shared_ptr<BoostCardConfigSO> ChallengeWheelCards::BoostTable(ChallengeMode mode) {
  if (mode == ChallengeMode::TowerAttack) {
    auto config = TowerAttack();
    return config ? config->BoostCardConfig : nullptr;
  }
  auto stage = mode == ChallengeMode::WaveDefense ? SavedStage() : nullptr;
  return stage ? stage->BoostCardConfig : nullptr;
}

std::shared_ptr<ExtraCardConfigSO> ChallengeWheelCards::ExtraTable(ChallengeMode mode) {
  if (mode == ChallengeMode::TowerAttack) {
    auto config = TowerAttack();
    return config ? config->ExtraCardConfig : nullptr;
  }
  auto stage = mode == ChallengeMode::WaveDefense ? SavedStage() : nullptr;
  return stage ? stage->ExtraCardConfig : nullptr;
}

// The pointer is borrowed from the saved record and does not keep it alive. Fetch it again after a
// change rather than storing it.
const WheelData* ChallengeWheelCards::Wheel(ChallengeMode mode) {
  const auto& player = DataManager::PlayerData;
  if (!player) return nullptr;
  if (mode == ChallengeMode::TowerAttack) return player->TowerAttackData ? player->TowerAttackData->WheelData.get() : nullptr;
  if (mode == ChallengeMode::WaveDefense) return player->WaveDefenseData ? player->WaveDefenseData->WheelData.get() : nullptr;
  return nullptr;
}

void ChallengeWheelCards::Boost(ChallengeMode mode) {
  if (mode == ChallengeMode::TowerAttack) DataManager::BoostTowerAttackWheelCard();
  if (mode == ChallengeMode::WaveDefense) DataManager::BoostWaveDefenseWheelCard();
}

void ChallengeWheelCards::AddCard(ChallengeMode mode) {
  if (mode == ChallengeMode::TowerAttack) DataManager::AddTowerAttackWheelCard();
  if (mode == ChallengeMode::WaveDefense) DataManager::AddWaveDefenseWheelCard();
}

// Any mode other than tower attack counts as wave defence here and in LayerInit, unlike in the
// lookups above.
std::string ChallengeWheelCards::Name(ChallengeMode mode) {
  return mode == ChallengeMode::TowerAttack ? "TowerAttack" : "WaveDefense";
}

ActionSealed<>& ChallengeWheelCards::LayerInit(ChallengeMode mode) {
  return mode == ChallengeMode::TowerAttack ? UITowerAttackUpgradeLayer::OnLayerInit : UIWaveDefenseUpgradeLayer::OnLayerInit;
}

std::int32_t ChallengeWheelCards::Tokens() {
  const auto& player = DataManager::PlayerData;
  return player && player->Currency ? player->Currency->ChallengeToken : 0;
}
