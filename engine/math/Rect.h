#pragma once
// An axis-aligned 2D rectangle by position (its minimum corner) and size.
#include "engine/math/MathTypes.h"

namespace eng {

struct Rect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  // A negative width or height makes min and max swap (the rectangle is "flipped").
  constexpr float xMin() const { return width < 0.f ? x + width : x; }
  constexpr float xMax() const { return width < 0.f ? x : x + width; }
  constexpr float yMin() const { return height < 0.f ? y + height : y; }
  constexpr float yMax() const { return height < 0.f ? y : y + height; }

  void SetCenter(const Vector2& c) {
    x = c.x - width * 0.5f;
    y = c.y - height * 0.5f;
  }
  // Moves one edge, keeping the opposite edge where it is.
  void SetXMin(float v) {
    const float mx = x + width;
    x = v;
    width = mx - v;
  }
  void SetXMax(float v) { width = v - x; }
  void SetYMin(float v) {
    const float my = y + height;
    y = v;
    height = my - v;
  }
  void SetYMax(float v) { height = v - y; }

  // Min edges inclusive, max edges exclusive (so tiled rectangles do not share points).
  constexpr bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  // (0,0) is the min corner and (1,1) the max corner.
  constexpr Vector2 NormalizedToPoint(const Vector2& n) const {
    return {x + width * n.x, y + height * n.y};
  }
  Vector2 PointToNormalized(const Vector2& p) const;

  bool operator==(const Rect&) const = default;
};

inline Vector2 Rect::PointToNormalized(const Vector2& p) const {
  auto inv = [](float a, float b, float v) {
    if (a == b) return 0.f;
    float t = (v - a) / (b - a);
    return t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
  };
  return {inv(x, x + width, p.x), inv(y, y + height, p.y)};
}

}  // namespace eng
