/*
 * Moves a texture offset a little each frame, by direction, speed and frame time, and writes it to
 * one material. SetupMaterial has to find that material first; until it does, scrolling and
 * resetting write to no material. The offset stays within one texture repeat, so it keeps its
 * precision however long the scroll runs.
 */
#include "gameplay/map/TextureScroller.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
eng::Vector2 NormalisedOrZero(eng::Vector2 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 0.00001f ? v / len : eng::Vector2(0.f, 0.f);
}
}  // namespace

void TextureScroller::SetupMaterial() {
  if (!targetRenderer && autoGetMaterial && gameObject()) targetRenderer = gameObject()->GetComponent<eng::MeshRenderer>();
  eng::MeshRenderer* r = targetRenderer.Get();
  if (r == nullptr) return;
  material = createMaterialInstance ? r->material() : r->sharedMaterial();
}

void TextureScroller::ScrollTexture() {
  if (!material) return;
  const eng::Vector2 v = GetScrollVector();
  const float dt = eng::Time::deltaTime();
  // fmod keeps the dividend's sign: a backward scroll stays in (-1, 0].
  offset.x = std::fmod(offset.x + dt * (v.x * scrollSpeed), 1.f);
  // At speed 2 going up with a frame of 0.1 s, an offset of 0.9 becomes 1.1 and wraps to 0.1.
  offset.y = std::fmod(offset.y + dt * (v.y * scrollSpeed), 1.f);
  material->SetTextureOffset(texturePropertyName, offset);
}

void TextureScroller::CleanupMaterial() {
  // Only a private copy is let go here; a shared material stays referenced until the component
  // itself goes.
  if (createMaterialInstance && material) material.reset();
}

void TextureScroller::ResetOffset() {
  offset = {0.f, 0.f};
  if (material) material->SetTextureOffset(texturePropertyName, offset);
}

void TextureScroller::SyncWithWorldSpeed(float worldSpeed, float multiplier, bool reverse) {
  // Overwrites any speed set before: 10 with multiplier 0.5 stores 5, or -5 when reversed.
  scrollSpeed = worldSpeed * multiplier;
  if (reverse) scrollSpeed = -scrollSpeed;
}

eng::Vector2 TextureScroller::GetScrollVector() const {
  switch (direction) {
    case ::ScrollDirection::Up: return {0.f, 1.f};
    case ::ScrollDirection::Down: return {0.f, -1.f};
    case ::ScrollDirection::Left: return {-1.f, 0.f};
    case ::ScrollDirection::Right: return {1.f, 0.f};
    // Each axis gets about 0.707, so a diagonal scrolls as fast as a straight direction.
    case ::ScrollDirection::UpRight: return NormalisedOrZero({1.f, 1.f});
    case ::ScrollDirection::UpLeft: return NormalisedOrZero({-1.f, 1.f});
    case ::ScrollDirection::DownRight: return NormalisedOrZero({1.f, -1.f});
    case ::ScrollDirection::DownLeft: return NormalisedOrZero({-1.f, -1.f});
  }
  return {0.f, 0.f};
}
