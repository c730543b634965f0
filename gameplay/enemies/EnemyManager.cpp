/*
 * Keeps one record per registered enemy and drives its throws from a shared clock, now, which
 * Update and RegisterEnemy refresh before using it. A record moves from armed, through a wind-up
 * that plays the animation, to the throw, and is then armed again after the reload. The throw
 * hands the weapon to the projectile system, and from then on neither the record nor the enemy
 * refers to it. Records that end are only marked inactive; the list itself is emptied by
 * UnregisterAllEnemies.
 */
#include "gameplay/enemies/EnemyManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/collision/EnemyProjectileSystem.h"
#include "gameplay/enemies/EnemyUnit.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/level/GameplayManager.h"

namespace {
// Takes a weapon out of the hand and back to its pool.
void ReturnWeapon(EnemyData& data) {
  // If the weapon no longer exists, only the record's reference is cleared.
  if (WeaponUnit* weapon = data.CurrentWeapon.Get()) {
    // The enemy lets go of it too: a pooled weapon must not stay in an old hand.
    if (EnemyUnit* causer = data.Causer.Get(); causer && causer->heldWeapon.Get() == weapon) causer->ThrowWeapon();
    // Detached before it is pooled, so the weapon does not stay a child of the enemy's hand.
    weapon->transform()->SetParent(nullptr, true);
    Pools::PoolExtensions::Despawn(weapon);
  }
  data.CurrentWeapon = nullptr;
}
}  // namespace

// Read again at each wind-up and throw, while the cooldown and reload are copied into the record
// at registration. Swapping the asset therefore changes the delay and flight of enemies already
// registered, but not their rhythm.
const AttackVariable& EnemyManager::Attack() const {
  static const AttackVariable defaults;
  if (enemyVariable && enemyVariable->AttackVariable) return *enemyVariable->AttackVariable;
  return defaults;
}

void EnemyManager::RegisterEnemy(EnemyUnit* causer) {
  if (causer == nullptr) return;
  // Registration can come before the first Update, so the clock is refreshed here as well.
  now = static_cast<float>(eng::Time::time());
  const AttackVariable& v = Attack();
  EnemyData data;
  data.Causer = causer;
  data.IsActive = true;
  data.Cooldown = v.AttackCooldown;
  data.NextAttackTime = now + v.AttackCooldown;
  data.IsPreAttacking = false;
  data.ReloadDuration = v.WeaponReloadDelay;
  // Zero is already in the past: if arming fails just below, Update tries again on its next pass
  // during a run.
  data.WeaponRespawnTime = 0.f;
  RefillWeapon(data);
  enemies.push_back(std::move(data));
}

// Arms the enemy only if it has both a weapon prefab and a hand. On failure the record stays
// without a weapon and Update keeps trying.
void EnemyManager::RefillWeapon(EnemyData& data) {
  EnemyUnit* causer = data.Causer.Get();
  if (causer == nullptr) return;
  const WeaponUnit* prefab = causer->WeaponPrefab.Get();
  eng::Transform* hand = causer->HandTransform.Get();
  if (prefab == nullptr || hand == nullptr) return;
  WeaponUnit* weapon = Pools::PoolExtensions::Spawn(prefab, std::nullopt, std::nullopt, hand);
  if (weapon == nullptr) return;
  weapon->transform()->SetLocalScale(eng::Vector3(1.f));
  // Enemy and record both refer to the weapon, so whatever takes it away must clear both.
  causer->AttachWeapon(weapon);
  data.CurrentWeapon = weapon;
}

void EnemyManager::Update() {
  if (enemies.empty()) return;
  now = static_cast<float>(eng::Time::time());
  if (!GameplayManager::IsGameStarted) {
    // No throws at an idle wheel: the clocks wait for the run, which then gets a full
    // cooldown before the first throw.
    for (EnemyData& data : enemies) {
      if (!data.IsActive) continue;
      data.NextAttackTime = std::max(data.NextAttackTime, now + data.Cooldown);
      // A wind-up in progress is dropped, not resumed when the run starts.
      data.IsPreAttacking = false;
    }
    return;
  }
  // By index: a throw may register projectiles, and nothing here adds records.
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    EnemyData& data = enemies[i];
    currentEnemy = &data;
    if (!data.IsActive) continue;
    if (!data.Causer) {
      data.IsActive = false;
      continue;
    }
    // Arming comes before the attack check, so an enemy whose cooldown is over can start its
    // wind-up in the frame it gets its weapon.
    if (!data.HasWeapon() && now >= data.WeaponRespawnTime) RefillWeapon(data);
    if (data.IsPreAttacking) {
      if (now >= data.FireActualTime) {
        // If the weapon vanished during the wind-up, the attack is called off. NextAttackTime has
        // already passed, so a new wind-up starts as soon as the enemy is armed.
        if (data.HasWeapon())
          FireWeapon(data);
        else
          data.IsPreAttacking = false;
      }
    } else if (now >= data.NextAttackTime && data.HasWeapon()) {
      // The throw itself comes in a later Update at the earliest, even with an animation delay of
      // zero.
      StartAttackSequence(data);
    }
  }
  currentEnemy = nullptr;
}

void EnemyManager::StartAttackSequence(EnemyData& data) {
  if (EnemyUnit* causer = data.Causer.Get()) causer->PlayAnimation(AnimationType::Attack, 0.5f, nullptr);
  data.IsPreAttacking = true;
  data.FireActualTime = now + Attack().AnimDelaySeconds;
}

void EnemyManager::FireWeapon(EnemyData& data) {
  EnemyUnit* causer = data.Causer.Get();
  eng::Transform* hand = causer != nullptr ? causer->HandTransform.Get() : nullptr;
  if (hand == nullptr) {
    data.IsActive = false;
    return;
  }
  WeaponUnit* weapon = data.CurrentWeapon.Get();
  if (weapon == nullptr) {
    data.CurrentWeapon = nullptr;
    data.IsPreAttacking = false;
    return;
  }
  const AttackVariable& v = Attack();
  // Must come before the flight is registered: it clears the mark of an earlier return and
  // subscribes the handlers that send the weapon back to its pool.
  weapon->Initialize();
  const eng::Vector3 start = hand->position();
  weapon->transform()->SetParent(nullptr, true);
  if (EnemyProjectileSystem* projectiles = EnemyProjectileSystem::Instance())
    projectiles->RegisterProjectile(weapon->transform(), weapon->Pack.Attacker.Get(), weapon->Pack.Mover.Get(), start,
                                    causer->Position().y + v.OffsetY, causer->transform()->forward(), v.ThrowDistance,
                                    v.ThrowDuration, v.ArcHeight, v.RotationSpeed);
  // Clears the enemy's reference, so disabling or unregistering the enemy leaves the flying weapon
  // alone.
  causer->ThrowWeapon();
  data.CurrentWeapon = nullptr;
  data.IsPreAttacking = false;
  // Reload and cooldown both run from the throw. Thrown at 10 with a reload of 1 and a cooldown of
  // 3, the enemy is armed from 11 and winds up from 13; with a longer reload, the reload decides.
  data.WeaponRespawnTime = now + data.ReloadDuration;
  data.NextAttackTime = now + data.Cooldown;
}

void EnemyManager::UnregisterEnemy(EnemyUnit* causer) {
  // The live record: a pooled enemy spawned again may still have its earlier, inactive one.
  auto it = std::find_if(enemies.begin(), enemies.end(),
                         [causer](const EnemyData& d) { return d.IsActive && d.Causer.Get() == causer; });
  if (it == enemies.end()) return;
  // The record stays in the list, so unregistering an enemy during Update's loop does not shift
  // the records still to be visited.
  it->IsActive = false;
  ReturnWeapon(*it);
}

void EnemyManager::UnregisterAllEnemies() {
  for (EnemyData& data : enemies) {
    data.IsActive = false;
    ReturnWeapon(data);
  }
  enemies.clear();
}
