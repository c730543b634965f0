#pragma once
// A sprite in the world (icons, health bars): a quad of the sprite's size at its pixels per
// unit around its pivot, tinted, optionally flipped, textured from the sprite's atlas through
// the property block (the material stays shared). "_FillAmount" of the sprite shader cuts
// it from the right.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/ui/sprite/Sprite.h"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  const Color& color() const { return color_; }
  void SetColor(const Color& c);
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void SetFlip(bool x, bool y);
  // Size in world units (the sprite's native size; 1 x 1 without a sprite).
  Vector2 size() const;

  const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& model) const override;
  Bounds localBounds() const override;

 private:
  void Rebuild() const;
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false, flipY_ = false;
  mutable bool dirty_ = true;
};

}  // namespace eng
