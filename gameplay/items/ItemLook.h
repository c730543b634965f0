#pragma once
// Draws a road item's look from the shared look kit when a copy wakes, and hands the item the
// parts it drives (a gate's panel, value text and armour bar; a tower's column and health
// number; an enemy's health bar). Templates carry no renderers: the pool's template never
// wakes and stays bare, every copy builds exactly one set.
//
// Looks: "StatGate", "SpeedBoard", "CapacityGate", "SoldierBall", "DiamondSpike", "Diamond", "Coin", "CashTower",
// "Enemy", "Weapon", "FinishLine", "CapacityFactory", "CapacityPillar", "Brick".
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"

class ItemLook : public eng::Component {
 public:
  std::string look;
  eng::Color color{0.5f, 0.5f, 0.5f, 1.f};
  float size = 1.f;

  static void Fields(eng::FieldTable<ItemLook>& t) { ENG_FIELD_LIST(t, look, color, size); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;

 private:
  bool built_ = false;
};
