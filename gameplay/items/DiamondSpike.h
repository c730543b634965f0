#pragma once
// A diamond spike: sheds its diamonds as units damage it, one for each step of health lost;
// each diamond flies to the gem counter and pays the spike's gems per pierce.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/items/StatModifierDiamondSpikeData.h"
#include "gameplay/items/StatModifierItem.h"

class BlockDebrisController;
class Item_Curency;

class DiamondSpike : public StatModifierItem<StatModifierDiamondSpikeData> {
 public:
  eng::Ref<BlockDebrisController> _debrisController;
  eng::Ref<Item_Curency> _diamondPiecePrefab;
  std::vector<eng::Ref<eng::Transform>> _diamondSpawnPositions;  // one diamond each
  eng::Ref<eng::Transform> _diamondTargetPosition;

  static void Fields(eng::FieldTable<DiamondSpike>& t);

  void Initialize() override;
  void OnSpawn() override;
  void HandleHealthChange(std::int32_t current, std::int32_t max) override;

  std::int32_t DiamondsReleased() const { return diamondsReleased; }

 private:
  void ResetDiamonds();
  void ReleaseDiamond(int k);

  std::int32_t diamondsReleased = 0;
};
