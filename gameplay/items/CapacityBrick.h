#pragma once
// One brick of a capacity pillar. Knocked off, it falls, bounces and flies to the capacity
// bar (its fall motion); on arrival it reports the capacity it carries, once, and forgets
// who listened.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/Renderer.h"

#include "gameplay/items/BrickFallMotion.h"

class CapacityBrick : public eng::Component {
 public:
  eng::Ref<eng::Renderer> brickMeshRenderer;
  float brickWidth = 0.6f;
  float brickLength = 0.3f;
  float brickHeight = 0.4f;
  eng::Ref<BrickFallMotion> brickFallMotion;
  bool isActivated = false;
  std::int32_t capacityValue = 1;
  std::vector<std::function<void(std::int32_t)>> OnReachedCapacityBar;

  static void Fields(eng::FieldTable<CapacityBrick>& t) {
    ENG_FIELD_LIST(t, brickMeshRenderer, brickWidth, brickLength, brickHeight, brickFallMotion);
  }

  bool WantsUpdate() const override { return false; }
  // An unset motion is the object's own.
  void Awake() override;

  void StartFall(eng::Vector3 outwardDirection);
  void SetCapacityValue(std::int32_t value) { capacityValue = value; }
  // Width, length and height from the renderer's bounds; the stored sizes when they are empty.
  eng::Vector3 GetBrickSize();

 private:
  void Arrived();
};
