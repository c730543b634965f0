#pragma once
// Draws the wheel and its parts from the shared look kit when the object wakes (the pool's
// template never wakes, so it stays bare; each copy builds one set). The parts go under the
// template's own nodes, so the wheel's references stay what the template names:
// "Wheel" (the drum under FullBody, a frame under every slot's Outline, a peg under every
// Anchor, the attack arrow's body, bonus line, head and limit line, the range label and the
// default gun), "Card" and "HeroCard" (a card whose mesh and outline the sibling CardUnit
// gets), "Gun" (a mounted gun) and "Aura" (the glow of a hero card).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"

namespace eng {
class Material;
class Transform;
}  // namespace eng

class WheelLook : public eng::Component {
 public:
  std::string look;
  eng::Color color{0.55f, 0.35f, 0.2f, 1.f};
  float size = 1.f;

  static void Fields(eng::FieldTable<WheelLook>& t) { ENG_FIELD_LIST(t, look, color, size); }
  // The wheel's drum rolls while the wheel turns its cards round; the other looks stand still.
  bool WantsUpdate() const override { return look == "Wheel"; }
  void Awake() override;
  void LateUpdate() override;
  // The drum this look built (the wheel look only).
  eng::Transform* Drum() const { return drum_.Get(); }

  // The shared material a card face address names ("materials/cards/Soldier_L3"): one hue per
  // address, the same every run; null for an empty address.
  static std::shared_ptr<eng::Material> CardMaterial(const std::string& address);

 private:
  void BuildWheel();
  void BuildCard(bool hero);
  bool built_ = false;
  eng::Ref<eng::Transform> drum_;
  float drumAngle_ = 0.f;
};
