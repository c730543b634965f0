/*
 * Awake takes the x tiling from the shared material, and Update combines it with the running
 * offset each frame. The path calls only replace the line's points and leave the scroll alone.
 */
#include "gameplay/effects/VFX_LineRendererEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"

namespace {
int MainTexST() {
  static const int id = eng::ShaderProperty::PropertyToID("_MainTex_ST");
  return id;
}
}  // namespace

void VFX_LineRendererEffect::Awake() {
  baseScale_ = {1.f, 1.f};
  eng::LineRenderer* l = line.Get();
  if (l == nullptr) return;
  std::shared_ptr<eng::Material> m = l->sharedMaterial();
  if (m && m->HasProperty(MainTexST())) baseScale_ = m->GetTextureScale("_MainTex");
}

float VFX_LineRendererEffect::WrapOffset(float offset, float loop) {
  // Written as a negation so that a NaN loop is turned away too.
  if (!(loop > 0.f) || !std::isfinite(offset)) return 0.f;
  // Floor makes negative scrolling wrap upwards: offset -0.15 with loop 1 gives -0.15 + 1 = 0.85.
  const float wrapped = offset - loop * std::floor(offset / loop);
  return std::clamp(wrapped, 0.f, loop);
}

void VFX_LineRendererEffect::Update() {
  eng::LineRenderer* l = line.Get();
  if (l == nullptr) return;
  // Kept wrapped, so a beam that plays for minutes keeps the precision of the first second.
  offset_ = WrapOffset(offset_ + eng::Time::deltaTime() * scrollSpeed, loopValue);
  eng::MaterialPropertyBlock block;
  // Starting from the line's current block keeps the other properties set on it.
  l->GetPropertyBlock(block);
  // The vector holds tiling in x and y, then offset in z and w.
  block.SetVector(MainTexST(), eng::Vector4(baseScale_.x, textureScaleY, offset_, 0.f));
  l->SetPropertyBlock(block);
}

void VFX_LineRendererEffect::SetPath(std::span<const eng::Vector3> points) {
  eng::LineRenderer* l = line.Get();
  if (l == nullptr) return;
  l->SetPositions(std::vector<eng::Vector3>(points.begin(), points.end()));
}

void VFX_LineRendererEffect::SetSourceAndTarget(const eng::Vector3& start, const eng::Vector3& end) {
  const eng::Vector3 points[2] = {start, end};
  SetPath(points);
}
