#pragma once
// "menu_meta_demo": the main menu with its upgrades, extra-cards button and hero wheel, and
// three buttons for the effects that no code path starts (the scene decides when they run):
// the capacity button's flight to a stand-in capacity bar, the capacity symbol's show and the
// boost button's particles.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace eng {
class RectTransform;
}
class UICapacityButton;
class UICapacityButtonEffect;
class UIBoostCardButton;

class MenuMetaDemo : public eng::Component {
 public:
  static void Register();
  static void Build();

  void Fly();
  void IconShow();
  void BoostParticles();
  // Where the stand-in capacity bar is.
  eng::Vector3 BarPosition();

  bool WantsUpdate() const override { return false; }
  void Start() override;

  eng::Ref<eng::RectTransform> bar;
};
