/*
 * Turns a sprite into a four-vertex quad, built lazily: the setters mark it dirty, and the next
 * request for the mesh or the bounds rebuilds it in the scratch mesh. The texture takes another
 * path, through the property block, as soon as the sprite is set.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Texture.h"

namespace eng {

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(Material::Create("Dovaleth/Sprite", "sprite")); }

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
  sprite_ = std::move(s);
  MaterialPropertyBlock block;
  // Starting from the present block keeps the other properties set on it.
  GetPropertyBlock(block);
  block.SetTexture("_MainTex", sprite_ && sprite_->texture() ? std::make_shared<Texture2D>(sprite_->texture())
                                                            : Texture2D::White());
  SetPropertyBlock(block);
  dirty_ = true;
}

void SpriteRenderer::SetColor(const Color& c) {
  color_ = c;
  dirty_ = true;
  Touch();
}

void SpriteRenderer::SetFlip(bool x, bool y) {
  flipX_ = x;
  flipY_ = y;
  dirty_ = true;
  Touch();
}

Vector2 SpriteRenderer::size() const {
  if (!sprite_) return {1.f, 1.f};
  const float ppu = sprite_->pixelsPerUnit() > 0.f ? sprite_->pixelsPerUnit() : 100.f;
  return {sprite_->rect().width / ppu, sprite_->rect().height / ppu};
}

void SpriteRenderer::Rebuild() const {
  if (!dirty_) return;
  Mesh& m = scratch();
  m.Clear();
  const Vector2 s = size();
  const Vector2 pivot = sprite_ ? sprite_->pivot() : Vector2(0.5f);
  // The pivot is a fraction of the size: width 2 with pivot.x 0.25 gives x0 = -0.5 and x1 = 1.5.
  const float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y, x1 = x0 + s.x, y1 = y0 + s.y;
  Vector4 uv = sprite_ ? sprite_->outerUV() : Vector4(0, 0, 1, 1);
  // Swapping texture edges rather than corners keeps the quad's place and winding.
  if (flipX_) std::swap(uv.x, uv.z);
  if (flipY_) std::swap(uv.y, uv.w);
  m.vertices = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
  m.uv = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
  m.colors.assign(4, color_);
  m.normals.assign(4, Vec3::back);
  m.triangles = {0, 1, 2, 0, 2, 3};
  m.RecalculateBounds();
  m.MarkModified();
  dirty_ = false;
}

const Mesh* SpriteRenderer::MeshForCamera(const Camera&, Matrix4x4&) const {
  Rebuild();
  return &scratch();
}

Bounds SpriteRenderer::localBounds() const {
  Rebuild();
  return scratch().bounds();
}

}  // namespace eng
