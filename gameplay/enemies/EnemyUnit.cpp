/*
 * Connects an enemy's life to its surroundings: Initialize registers it with the enemy manager in
 * the main mode, and DespawnInterval unregisters it there or reports the kill in wave defence.
 * Health changes pass through UpdateImage to UpdateHPBar, which sets the bar's fill and shows or
 * hides it.
 */
#include "gameplay/enemies/EnemyUnit.h"

#include <algorithm>

#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/components/IHealable.h"
#include "gameplay/enemies/EnemyManager.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "data/config/GameplayStatic.h"

namespace {
// The bar's visible part covers fills from 0.532 when empty to 0.792 when full, so half health, 50
// of 100, gives 0.662.
constexpr float kEmptyFill = 0.532f;
constexpr float kFillSpan = 0.26f;
}  // namespace

void EnemyUnit::Fields(eng::FieldTable<EnemyUnit>& t) {
  t.Base<ItemUnit>();
  ENG_FIELD_LIST(t, WeaponPrefab, HandTransform, hpBarRenderer, hpBarObject, hpBarFill);
}

void EnemyUnit::Initialize() {
  ItemUnit::Initialize();
  if (GameplayStatic::CurrentGameplayStatic == GameplayMode::Main)
    if (EnemyManager* manager = EnemyManager::Instance()) manager->RegisterEnemy(this);
  UpdateHPBar(hpBarFill);
}

void EnemyUnit::UpdateImage(std::int32_t currentHealth, std::int32_t maxHealth) {
  if (!hpBarRenderer) return;
  // A maximum below 1 counts as empty, which also avoids dividing by zero.
  const float ratio = maxHealth >= 1 ? static_cast<float>(currentHealth) / static_cast<float>(maxHealth) : 0.f;
  UpdateHPBar(ratio >= 0.f ? kEmptyFill + std::min(ratio, 1.f) * kFillSpan : kEmptyFill);
}

void EnemyUnit::UpdateHPBar(float fill) {
  if (eng::SpriteRenderer* bar = hpBarRenderer.Get()) {
    // The block is read before it is changed, so other properties set on the renderer are kept.
    eng::MaterialPropertyBlock block;
    bar->GetPropertyBlock(block);
    block.SetFloat("_FillAmount", fill);
    bar->SetPropertyBlock(block);
  }
  eng::GameObject* barObject = hpBarObject.Get();
  const IHealable* health = Pack.Healable.Get();
  if (barObject == nullptr || health == nullptr) return;
  const bool hurt = health->GetCurrentHealth() < health->GetMaxHealth();
  if (barObject->activeSelf() != hurt) barObject->SetActive(hurt);
}

void EnemyUnit::HandleHealthChange(std::int32_t current, std::int32_t max) {
  UpdateImage(current, max);
  ItemUnit::HandleHealthChange(current, max);
}

void EnemyUnit::DespawnInterval() {
  // Checked before the counter, so a repeated call for an enemy already on its way out does not
  // count the kill twice.
  if (IsDespawning()) return;
  ++TotalDeadCounterInMatch;
  if (GameplayStatic::CurrentGameplayStatic == GameplayMode::Main) {
    // Runs before the base class despawns the enemy, while its weapon can still be taken from the
    // hand.
    if (EnemyManager* manager = EnemyManager::Instance()) manager->UnregisterEnemy(this);
  } else if (GameplayStatic::CurrentGameplayStatic == GameplayMode::WaveDefense) {
    GameEventBus::OnEnemyKilled.Invoke(transform());
  }
  ItemUnit::DespawnInterval();
}

void EnemyUnit::AttachWeapon(WeaponUnit* weapon) { heldWeapon = weapon; }

void EnemyUnit::OnDisable() {
  ItemUnit::OnDisable();
  // A weapon still in the hand is not disabled with its enemy.
  if (WeaponUnit* weapon = heldWeapon.Get()) weapon->transform()->SetParent(nullptr, true);
}
