#pragma once
// A picture in a sprite atlas: its rectangle in the atlas texture, the borders that nine-slice
// drawing keeps unstretched, its pivot, and how many pixels make one unit (native size is the
// rectangle at 100 pixels per unit, so a 100-pixel-per-unit sprite's native size is its
// pixel size).
#include <memory>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/ui/sprite/TextureData.h"

namespace eng {

class Sprite {
 public:
  Sprite() = default;
  Sprite(std::string name, std::shared_ptr<TextureData> texture, Rect rect, Vector4 border = {0, 0, 0, 0},
         Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

  const std::string& name() const { return name_; }
  const std::shared_ptr<TextureData>& texture() const { return texture_; }
  // Pixels in the texture, y up from its bottom-left corner.
  const Rect& rect() const { return rect_; }
  // Left, bottom, right, top, in pixels.
  const Vector4& border() const { return border_; }
  const Vector2& pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Texture coordinates of the whole rectangle (u0, v0, u1, v1) and of its inside the borders.
  Vector4 outerUV() const;
  Vector4 innerUV() const;
  bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }

 private:
  std::string name_;
  std::shared_ptr<TextureData> texture_;
  Rect rect_;
  Vector4 border_{0, 0, 0, 0};
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.f;
};

}  // namespace eng
