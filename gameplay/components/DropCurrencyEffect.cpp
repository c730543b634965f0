/*
 * Chooses what an item drops by game mode: a burst of currency pieces in the main mode, a single
 * challenge-token pickup in the two challenge modes. Hits take a separate path that works out the
 * token amount first, and both token paths end in ThrowChallengeToken.
 */
#include "gameplay/components/DropCurrencyEffect.h"

#include <algorithm>

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/items/CurrencyDropItem.h"
#include "gameplay/items/Item_Curency.h"
#include "data/config/GameplayStatic.h"

CurrencyType DropCurrencyEffect::DropCurrency() const {
  const CurrencyDropItem* prefab = currencyDropItemPrefab.Get();
  return prefab ? prefab->Type : CurrencyType::Cash;
}

// With a roll of 40 and three pieces the values are 40, 0 and 0, so the total equals the roll
// whatever the count.
float DropCurrencyEffect::PieceValue(int i, int, float roll) const { return i == 0 ? roll : 0.f; }

void DropCurrencyEffect::SpawnItem() {
  switch (GameplayStatic::CurrentGameplayStatic) {
    case GameplayMode::Main:
      SpawnCurrency(CachePosition(), 3);
      break;
    case GameplayMode::WaveDefense:
    case GameplayMode::TowerAttack:
      ThrowChallengeToken(1);
      break;
    default:
      break;
  }
}

// The loop config sets the amount only in TowerAttack with LevelOver above zero. Otherwise it is
// the larger end of CurrencyValue with its fraction cut off: (2, 5.9) gives 5.
std::int32_t DropCurrencyEffect::TokenAmountByHit() const {
  if (GameplayStatic::CurrentGameplayStatic == GameplayMode::TowerAttack && DataManager::PlayerData &&
      DataManager::PlayerData->TowerAttackData && DataManager::PlayerData->TowerAttackData->LevelOver > 0) {
    const ConfigHolder* holder = ConfigHolder::Instance();
    const auto config = holder ? holder->GetTowerAttackConfig() : nullptr;
    if (config && config->TowerAttackLoopConfig)
      return config->TowerAttackLoopConfig->GetChallengeTokenByOverLevel(DataManager::PlayerData->TowerAttackData->LevelOver);
  }
  return static_cast<std::int32_t>(std::max(CurrencyValue.x, CurrencyValue.y));
}

void DropCurrencyEffect::SpawnItemByHit(std::int32_t, std::int32_t) { ThrowChallengeToken(TokenAmountByHit()); }

void DropCurrencyEffect::ThrowChallengeToken(std::int32_t amount) {
  const auto it = currencyDropItems.find(CurrencyType::ChallengeToken);
  // No token entry, a dead prefab or a failed spawn each end the throw quietly.
  if (it == currencyDropItems.end()) return;
  const Item_Curency* prefab = it->second.Get();
  if (prefab == nullptr) return;
  const eng::Vector3 at = CachePosition();
  Item_Curency* pickup = Pools::PoolExtensions::Spawn(prefab, at);
  if (pickup == nullptr) return;
  // Written before Active launches the pickup, so it starts with the amount of this throw.
  pickup->GemGainPerPiece = amount;
  if (!pickup->gameObject()->activeSelf()) pickup->gameObject()->SetActive(true);
  pickup->Active(at, at + eng::Vec3::up * 5.f);
}
