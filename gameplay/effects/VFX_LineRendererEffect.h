#pragma once
// A beam along a line whose texture scrolls: the offset runs at `scrollSpeed` and wraps into
// 0..`loopValue`, written each frame into the line's "_MainTex_ST" through its property block.
#include <span>

#include "engine/render/LineRenderer.h"
#include "gameplay/effects/VisualEffect.h"

class VFX_LineRendererEffect : public VisualEffect {
 public:
  eng::Ref<eng::LineRenderer> line;
  float scrollSpeed = -9.f;
  float loopValue = 1.f;
  float textureScaleY = 1.f;

  static void Fields(eng::FieldTable<VFX_LineRendererEffect>& t) {
    t.Base<VisualEffect>();
    ENG_FIELD_LIST(t, line, scrollSpeed, loopValue, textureScaleY);
  }

  void Awake() override;
  void Update() override;
  bool WantsUpdate() const override { return true; }

  void SetPath(std::span<const eng::Vector3> points);
  void SetSourceAndTarget(const eng::Vector3& start, const eng::Vector3& end);

  // The offset last written, in 0..loopValue.
  float textureOffset() const { return offset_; }

  // offset wrapped into 0..loop; 0 for a loop that is not a positive number.
  static float WrapOffset(float offset, float loop);

 private:
  eng::Vector2 baseScale_{1.f, 1.f};
  float offset_ = 0.f;
};
