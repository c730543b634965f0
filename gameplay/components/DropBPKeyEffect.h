#pragma once
// The drop effect of an item that throws battle-pass keys, only while the battle pass runs when it dies.
#include "gameplay/components/DropEffectBase.h"

class DropBPKeyEffect : public DropEffectBase {
 public:
  static void Fields(eng::FieldTable<DropBPKeyEffect>& t) { t.Base<DropEffectBase>(); }
};
