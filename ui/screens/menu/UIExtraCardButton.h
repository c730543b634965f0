#pragma once
// The main menu's extra-card button. What is here so far: the class-wide rectangle the
// button remembers when it is created, and the world point in front of the gameplay camera
// where a newly bought wheel card starts its flight. The purchase itself comes with the
// main-menu upgrades.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"

namespace eng {
class RectTransform;
}  // namespace eng

class UIExtraCardButton : public eng::Component {
 public:
  // The button's rectangle (the last button created); reads null once it is destroyed.
  static inline eng::Ref<eng::RectTransform> RectTransform;

  static void Fields(eng::FieldTable<UIExtraCardButton>&) {}
  bool WantsUpdate() const override { return false; }
  void Awake() override;

  // Zero without the rectangle, its canvas or the gameplay camera; else the world point 10
  // units in front of the gameplay camera under the button (its own position on a canvas
  // placed in the world).
  static eng::Vector3 GetTransformPosition();
};
