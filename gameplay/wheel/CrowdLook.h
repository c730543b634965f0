#pragma once
// Draws a crowd unit, hero, pet, their weapons and shots from the shared look kit when the
// object wakes (the pool's template never wakes, so it stays bare; each copy builds one set):
// "Soldier" (a capsule), "Hero" (a third larger, with a cone crown), "Blade", "Shield", "Pet"
// (a small round body with ears), "PetShot" (a glowing ball). `color` tints the main part and
// `size` scales the whole look.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"

class CrowdLook : public eng::Component {
 public:
  std::string look;
  eng::Color color{0.2f, 0.5f, 1.f, 1.f};
  float size = 1.f;

  static void Fields(eng::FieldTable<CrowdLook>& t) { ENG_FIELD_LIST(t, look, color, size); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;

 private:
  bool built_ = false;
};
