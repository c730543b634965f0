#pragma once
// Draws a belt strip: a flat ribbon along points (straight, or through its children) at the
// component's x + offsetX whatever the points' x, with a two-band texture that scrolls so the
// strip reads as moving. Purely visual.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ColorCodec.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

class ConveyorGenerator : public eng::Component {
 public:
  float offsetX = 3.f;
  float width = 1.5f;
  float scrollSpeed = 1.f;     // texture repeats per second
  float segmentDensity = 1.f;  // texture repeats per unit of length along z
  eng::Color color1{0.2f, 0.2f, 0.2f, 1.f};
  eng::Color color2{0.1f, 0.1f, 0.1f, 1.f};
  // A straight belt this long is built at start when above 0 (set on scene objects).
  float buildLength = 0.f;

  eng::Ref<eng::MeshFilter> meshFilter;
  eng::Ref<eng::MeshRenderer> meshRenderer;
  std::shared_ptr<eng::Mesh> mesh;

  static void Fields(eng::FieldTable<ConveyorGenerator>& t) {
    ENG_FIELD_LIST(t, offsetX, width, scrollSpeed, segmentDensity, color1, color2, buildLength);
  }

  void Awake() override;
  void Start() override {
    if (buildLength > 0.f) BuildStraight(buildLength);
  }
  void Update() override;

  void BuildStraight(float length);
  void BuildFromChildren();
  void BuildFromPoints(const std::vector<eng::Vector3>& points);
  void SetVisualSpeedFromWorldSpeed(float worldSpeed) { scrollSpeed = segmentDensity * -worldSpeed; }
  void SetupAutoMaterial();
};
