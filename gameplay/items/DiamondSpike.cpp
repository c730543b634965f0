/*
 * Sheds diamonds as health falls. `diamondsReleased` is both the count so far and the index of the
 * next spawn position, and it returns to zero, with the diamonds shown again, on spawn and on
 * initialisation.
 */
#include "gameplay/items/DiamondSpike.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/FieldCodecs.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/effects/BlockDebrisController.h"
#include "gameplay/items/Item_Curency.h"

void DiamondSpike::Fields(eng::FieldTable<DiamondSpike>& t) {
  t.Base<StatModifierItem<StatModifierDiamondSpikeData>>();
  ENG_FIELD_LIST(t, _debrisController, _diamondPiecePrefab, _diamondSpawnPositions, _diamondTargetPosition);
}

void DiamondSpike::Initialize() {
  StatModifierItem::Initialize();
  ResetDiamonds();
}

void DiamondSpike::OnSpawn() {
  StatModifierItem::OnSpawn();
  ResetDiamonds();
}

void DiamondSpike::ResetDiamonds() {
  diamondsReleased = 0;
  for (const auto& ref : _diamondSpawnPositions)
    if (eng::Transform* t = ref.Get()) t->gameObject()->SetActive(true);
}

void DiamondSpike::HandleHealthChange(std::int32_t current, std::int32_t max) {
  const int n = static_cast<int>(_diamondSpawnPositions.size());
  if (n > 0 && max > 0) {
    // One diamond for each n-th of the health lost.
    const float step = static_cast<float>(max) / static_cast<float>(n);
    // With 5 positions and 100 health a step is 20: at 81 health ceil(4.05) is 5 and none is due,
    // at 80 one is due, at 0 all five.
    const int due = std::clamp(n - static_cast<int>(std::ceil(static_cast<float>(current) / step)), 0, n);
    // One heavy hit can release several. Healing lowers `due` but takes none back, and the count
    // moves on even if ReleaseDiamond returns early, so no position is tried twice.
    while (diamondsReleased < due) {
      ReleaseDiamond(diamondsReleased);
      ++diamondsReleased;
    }
  }
  StatModifierItem::HandleHealthChange(current, max);
}

void DiamondSpike::ReleaseDiamond(int k) {
  if (BlockDebrisController* debris = _debrisController.Get()) debris->TriggerDebrisEffect();
  const Item_Curency* piece = _diamondPiecePrefab.Get();
  if (piece == nullptr || k < 0 || k >= static_cast<int>(_diamondSpawnPositions.size())) return;
  eng::Transform* from = _diamondSpawnPositions[k].Get();
  if (from == nullptr) return;
  from->gameObject()->SetActive(false);
  // Without a target transform the diamond aims 5 units above the spike.
  const eng::Vector3 target =
      _diamondTargetPosition ? _diamondTargetPosition->position() : Position() + eng::Vec3::up * 5.f;
  const eng::Vector3 start = from->position();
  Item_Curency* diamond = Pools::PoolSystem::Spawn(piece, start, eng::kIdentityRotation);
  if (diamond == nullptr) return;
  diamond->GemGainPerPiece = Data.GemGainPerPierce;
  diamond->Active(start, target);
}
