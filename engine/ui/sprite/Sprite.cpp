/*
 * Converts a sprite's pixel rectangle and borders into fractions of its texture, using the
 * texture's size at the moment of the call.
 */
#include "engine/ui/sprite/Sprite.h"

namespace eng {

// A zero, negative or NaN scale becomes 100, which keeps it a usable divisor.
Sprite::Sprite(std::string name, std::shared_ptr<TextureData> texture, Rect rect, Vector4 border, Vector2 pivot,
               float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      border_(border),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f) {}

Vector4 Sprite::outerUV() const {
  if (!texture_ || texture_->width <= 0 || texture_->height <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture_->width), h = static_cast<float>(texture_->height);
  return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

Vector4 Sprite::innerUV() const {
  if (!texture_ || texture_->width <= 0 || texture_->height <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture_->width), h = static_cast<float>(texture_->height);
  // Far borders come off the far edges: x 10, width 40, borders 4 and 6 in a 100-pixel-wide
  // texture give u 0.14 to 0.44.
  return {(rect_.x + border_.x) / w, (rect_.y + border_.y) / h, (rect_.x + rect_.width - border_.z) / w,
          (rect_.y + rect_.height - border_.w) / h};
}

}  // namespace eng
