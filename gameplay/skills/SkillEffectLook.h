#pragma once
// Draws a skill effect from the shared look kit when the object wakes (the pool's template
// never wakes, so it stays bare): "Beam" (a bar one unit long along +z, for strikes that
// stretch it), "Spark" (a small bright ball), "Ring" (a flat ring on the ground: novas,
// vortices, bleeds), "Wall" (an upright see-through panel across the road), "Fist" (a big
// block above the target), "Slash" (a thin diagonal blade).
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"

class SkillEffectLook : public eng::Component {
 public:
  std::string look;
  eng::Color color{1.f, 1.f, 1.f, 1.f};
  float size = 1.f;

  static void Fields(eng::FieldTable<SkillEffectLook>& t) { ENG_FIELD_LIST(t, look, color, size); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;

 private:
  bool built_ = false;
};
