#pragma once
// The cash drop of an item. In the campaign it drops three pieces, the whole roll on the
// first; in the challenges its death throws one challenge-token pickup instead. Its
// SpawnItemByHit throws such a pickup on every health change, in every mode.
#include <cstdint>
#include <map>

#include "engine/core/Ref.h"
#include "gameplay/components/DropEffectBase.h"
#include "gameplay/items/Item_Curency.h"

class DropCurrencyEffect : public DropEffectBase {
 public:
  // The plain currency pickups; the ChallengeToken entry is the one thrown.
  std::map<CurrencyType, eng::Ref<Item_Curency>> currencyDropItems;

  static void Fields(eng::FieldTable<DropCurrencyEffect>& t) {
    t.Base<DropEffectBase>();
    ENG_FIELD_LIST(t, currencyDropItems);
  }

  void SpawnItem() override;
  void SpawnItemByHit(std::int32_t currentHealth, std::int32_t maxHealth);
  // The same for a binding that passes nothing (the health values are not read).
  void SpawnItemOnHealthChange() { SpawnItemByHit(0, 0); }

  // The currency of the piece template (cash unless the template says otherwise).
  CurrencyType DropCurrency() const override;
  bool MayDrop() const override { return true; }
  int DefaultCount() override { return 3; }
  float PieceValue(int i, int count, float roll) const override;
  float PileValue(int i, float roll) const override { return i == 0 ? roll : 0.f; }

  // The amount of the challenge-token pickup thrown by a hit.
  std::int32_t TokenAmountByHit() const;

 private:
  void ThrowChallengeToken(std::int32_t amount);
};
