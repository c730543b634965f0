#pragma once
// Breaks an object into a burst of small coloured blocks from the simple pool, placed inside
// the object's hit shape and thrown outwards and up.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/effects/DebrisBlock.h"

class BlockDebrisController : public eng::Component {
 public:
  eng::Ref<HitComponent> hitComponent;
  eng::Ref<DebrisBlock> debrisPrefab;
  std::int32_t minBlocks = 10;
  std::int32_t maxBlocks = 20;
  float explosionForce = 5.f;
  float upwardForce = 3.f;
  float lifetime = 2.f;
  eng::Vector2 blockScaleRange{0.1f, 0.3f};
  eng::Color BaseColor = eng::Color::white();

  static void Fields(eng::FieldTable<BlockDebrisController>& t) {
    ENG_FIELD_LIST(t, hitComponent, debrisPrefab, minBlocks, maxBlocks, explosionForce, upwardForce, lifetime,
                   blockScaleRange, BaseColor);
  }
  bool WantsUpdate() const override { return false; }

  void TriggerDebrisEffect();

  // Where one block appears for a target of `shape` and full size `size` centred at `center`.
  static eng::Vector3 DebrisPosition(ShapeType shape, const eng::Vector3& size, const eng::Vector3& center);
};
