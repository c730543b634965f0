#pragma once
// The lightning skill's spreading sparks: a plain pooled effect under its own type name.
#include "gameplay/effects/VisualEffect.h"

class VFX_LightningSpreads : public VisualEffect {
 public:
  static void Fields(eng::FieldTable<VFX_LightningSpreads>& t) { t.Base<VisualEffect>(); }
};
