#pragma once
// What every currency drop effect of a dying item shares: the piece template (its pile layout,
// and for cash its currency), the item's drop spawner, how many pieces a drop may make (read
// by the gem drop), the range of the total value rolled per drop, whether pieces fly on to the
// counter at once, and (for keys, trophies and tokens) whether the effect drops at all.
//
// A drop rolls its total once. Three pieces that do not fly up lie as a pile at the drop's
// centre; any other count is launched through the spawner. The item's template binds SpawnItem
// to its health's death (and the cash effect's SpawnItemByHit to every health change).
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/CurrencyType.h"
#include "gameplay/effects/DropCurrencyManager.h"
#include "gameplay/items/CurrencyDropItem.h"

class DropEffectBase : public BaseComponent {
 public:
  eng::Ref<CurrencyDropItem> currencyDropItemPrefab;
  eng::Ref<DropCurrencyManager> dropManager;  // found on the same object when empty
  std::int32_t minCurrencyItems = 1;
  std::int32_t maxCurrencyItems = 1;
  eng::Vector2 CurrencyValue{0.f, 0.f};
  bool flyUp = true;
  bool CanDrop = false;

  static void Fields(eng::FieldTable<DropEffectBase>& t) {
    t.Base<BaseComponent>();
    ENG_FIELD_LIST(t, currencyDropItemPrefab, dropManager, minCurrencyItems, maxCurrencyItems, CurrencyValue, flyUp,
                   CanDrop);
  }

  bool WantsUpdate() const override { return false; }

  // Drops at the effect's own position.
  virtual void SpawnItem();
  void SpawnCurrency(eng::Vector3 center);
  void SpawnCurrency(eng::Vector3 center, int count);

  virtual CurrencyType DropCurrency() const = 0;
  // Whether a piece may drop right now.
  virtual bool MayDrop() const { return CanDrop; }
  // The count of SpawnItem and SpawnCurrency(center).
  virtual int DefaultCount() { return 1; }
  // The value of launched piece i of `count`, and of pile piece i of three, from the roll.
  virtual float PieceValue(int i, int count, float roll) const;
  virtual float PileValue(int i, float roll) const;
  // Three pieces that do not fly up lie as a pile.
  virtual bool LaysPiles() const { return true; }

  DropCurrencyManager* Spawner();

 private:
  void LayPile(eng::Vector3 center, float roll);
};
