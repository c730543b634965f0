#pragma once
// The drop effect of an item that throws battle-pass keys when it dies, only while the battle
// pass runs: initialising the effect outside the pass clears CanDrop.
#include "gameplay/components/DropEffectBase.h"

class DropBPKeyEffect : public DropEffectBase {
 public:
  static void Fields(eng::FieldTable<DropBPKeyEffect>& t) { t.Base<DropEffectBase>(); }

  void Initialize() override;
  CurrencyType DropCurrency() const override { return CurrencyType::BPKey; }

  // The pass has a session the player is in, unlocked, and not past its end.
  static bool IsBattlePassActive();
};
