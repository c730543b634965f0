#pragma once
// Draws a template's look from the shared look kit when the object wakes. Templates hold no
// renderers: a copy builds its parts under itself, so the pool's template (which never wakes)
// stays bare and every copy gets exactly one set.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"

class KitLook : public eng::Component {
 public:
  // "RoadStretch" (a unit of road along z, scaled by its stretch), "Belt", "Tower", "EraGate",
  // "Wall", "Rock", "Milestone", "Scenery".
  std::string look;
  eng::Color color{0.5f, 0.5f, 0.5f, 1.f};
  float size = 1.f;

  static void Fields(eng::FieldTable<KitLook>& t) { ENG_FIELD_LIST(t, look, color, size); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;

 private:
  bool built_ = false;
};
