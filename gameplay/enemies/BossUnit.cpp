#include "gameplay/enemies/BossUnit.h"

#include <optional>

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/SoundManager.h"
#include "gameplay/components/IHealable.h"
#include "gameplay/enemies/TowerAttackEntitySystem.h"
#include "gameplay/enemies/WaveDefenseEntitySystem.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "data/config/GameplayStatic.h"

namespace {
// The boss's maximum health in a tower attack played beyond the last level; 0: keep its own.
int TowerAttackBossHealth() {
  const auto& player = DataManager::PlayerData;
  if (!player || !player->TowerAttackData || player->TowerAttackData->LevelOver <= 0) return 0;
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto config = holder ? holder->GetTowerAttackConfig() : nullptr;
  if (!config || !config->TowerAttackLoopConfig) return 0;
  return config->TowerAttackLoopConfig->GetBossHealthByOverLevel(player->TowerAttackData->LevelOver);
}
}  // namespace

void BossUnit::Fields(eng::FieldTable<BossUnit>& t) {
  t.Base<EnemyUnit>();
  ENG_FIELD_LIST(t, waitAttackAnimation, attackWheelSfx);
}

void BossUnit::Initialize() {
  EnemyUnit::Initialize();
  // A pooled boss comes back with the hand weapon of its last life still held: keep that one
  // rather than stacking another in the hand each spawn.
  WeaponUnit* shown = handWeapon_.Get();
  eng::Transform* hand = HandTransform.Get();
  if (shown && shown->transform()->parent() != hand) shown = nullptr;
  if (!shown && hand)
    if (const WeaponUnit* prefab = WeaponPrefab.Get())
      shown = Pools::PoolExtensions::Spawn(prefab, std::nullopt, std::nullopt, hand);
  handWeapon_ = shown;
  if (shown && !shown->gameObject()->activeSelf()) shown->gameObject()->SetActive(true);
  hasHitWheel = false;
  if (GameplayStatic::CurrentGameplayStatic == GameplayMode::TowerAttack)
    if (const int health = TowerAttackBossHealth(); health > 0)
      if (IHealable* healable = Pack.Healable.Get()) healable->SetMaxHP(health);
}

void BossUnit::HandleHealthChange(std::int32_t current, std::int32_t max) {
  OnHealthChanged.Invoke(static_cast<float>(current));
  EnemyUnit::HandleHealthChange(current, max);
}

void BossUnit::UpdateImage(std::int32_t, std::int32_t) {
  // The challenge HUD shows a boss's health.
  if (EntityType == ::EntityType::Boss)
    if (eng::SpriteRenderer* bar = hpBarRenderer.Get()) bar->SetEnabled(false);
}

void BossUnit::HandleWheelCollision() {
  if (hasHitWheel) return;
  hasHitWheel = true;
  switch (GameplayStatic::CurrentGameplayStatic) {
    case GameplayMode::TowerAttack:
      TowerAttackEntitySystem::Unregister(gameObject());
      if (attackWheelSfx != AudioClipName::None)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(attackWheelSfx);
      break;
    case GameplayMode::WaveDefense:
      WaveDefenseEntitySystem::Unregister(gameObject());
      break;
    default:
      return;
  }
  // The attack plays out a second later: by then the match may have ended (the last entity
  // went in the window) or this boss may be back in the pool. Only this spawn in this match
  // reports the hit.
  eng::Ref<eng::GameObject> self(gameObject());
  const std::uint32_t spawn = gameObject()->SpawnGeneration();
  const std::uint64_t match = ChallengeGameplayManager::MatchSerial();
  PlayAnimation(AnimationType::Attack, waitAttackAnimation, [self, spawn, match] {
    const eng::GameObject* go = self.Get();
    if (go == nullptr || go->SpawnGeneration() != spawn || ChallengeGameplayManager::MatchSerial() != match) return;
    if (const ChallengeGameplayManager* challenge = ChallengeGameplayManager::Existing(); challenge && challenge->MatchEnded())
      return;
    OnWheelCollision.Invoke();
    OnWheelCollision.Reset();
  });
}
