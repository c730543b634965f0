/*
 * Turns a drop request into currency pieces, sharing out one rolled total. A drop is either laid
 * from the pool as a fixed pile or launched piece by piece through the spawner, and the virtual
 * hooks let subclasses choose the count, currency, values and permission on both paths.
 */
#include "gameplay/components/DropEffectBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/effects/DropCurrencyManager.h"
#include "gameplay/items/CurrencyDropItem.h"

DropCurrencyManager* DropEffectBase::Spawner() {
  // The component found is stored in dropManager, so later drops skip the search; a failed search
  // is tried again on the next drop.
  if (DropCurrencyManager* m = dropManager.Get()) return m;
  if (gameObject() == nullptr) return nullptr;
  dropManager = gameObject()->GetComponent<DropCurrencyManager>();
  return dropManager.Get();
}

void DropEffectBase::SpawnItem() { SpawnCurrency(CachePosition()); }

void DropEffectBase::SpawnCurrency(eng::Vector3 center) { SpawnCurrency(center, DefaultCount()); }

// An even split: a roll of 12 over 4 pieces gives 3 each. SpawnCurrency has already turned away
// counts below 1, so it never divides by zero here.
float DropEffectBase::PieceValue(int, int count, float roll) const { return roll / static_cast<float>(count); }

float DropEffectBase::PileValue(int, float roll) const { return roll / 3.f; }

void DropEffectBase::SpawnCurrency(eng::Vector3 center, int count) {
  if (!currencyDropItemPrefab) return;
  const float roll = eng::Random::Range(CurrencyValue.x, CurrencyValue.y);
  if (count < 1) return;
  if (count == 3 && !flyUp && LaysPiles()) {
    LayPile(center, roll);
    return;
  }
  DropCurrencyManager* spawner = Spawner();
  if (spawner == nullptr) return;
  const CurrencyType currency = DropCurrency();
  for (int i = 0; i < count; ++i) {
    // A refused piece is skipped and its share is lost, not spread over the others.
    if (!MayDrop()) continue;
    spawner->SpawnCurrencyItem(currency, center, PieceValue(i, count, roll), std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt, flyUp);
  }
}

void DropEffectBase::LayPile(eng::Vector3 center, float roll) {
  // The centre's height is ignored: for (2, 5, 10) the pieces lie at (2, 0, 10), (2, 0, 11) and,
  // on top between them, (2, 0.7, 10.5).
  const eng::Vector3 spots[3] = {{center.x, 0.f, center.z}, {center.x, 0.f, center.z + 1.f},
                                 {center.x, 0.7f, center.z + 0.5f}};
  const eng::Quaternion turns[3] = {eng::kIdentityRotation, eng::kIdentityRotation,
                                    eng::QuatFromEuler(eng::Vector3(0.f, 90.f, 0.f))};
  for (int i = 0; i < 3; ++i) {
    // Unlike in the launch loop, a refusal ends the pile, leaving the pieces already laid.
    if (!MayDrop()) return;
    transform()->SetLocalScale(eng::Vector3(1.f));
    const CurrencyDropItem* prefab = currencyDropItemPrefab.Get();
    if (prefab == nullptr) return;
    CurrencyDropItem* piece = Pools::PoolExtensions::Spawn(prefab, spots[i], turns[i]);
    if (piece == nullptr) continue;
    piece->Initialize();
    if (IHitable* target = piece->Pack.Hitable.Get()) CollisionSystem::Register(target, piece->OwnTransform());
    piece->gameObject()->SetActive(true);
    piece->Initialize(eng::Vec3::zero, PileValue(i, roll), false, true);
  }
}
