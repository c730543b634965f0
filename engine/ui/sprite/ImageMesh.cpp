#include "engine/ui/sprite/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

struct Frame {
  Rect rect;
  Vector4 uv;  // u0, v0, u1, v1
  // A point of the unit square to position and texture coordinate.
  Vector2 Pos(Vector2 n) const { return {rect.x + rect.width * n.x, rect.y + rect.height * n.y}; }
  Vector2 UV(Vector2 n) const { return {uv.x + (uv.z - uv.x) * n.x, uv.y + (uv.w - uv.y) * n.y}; }
};

Vector4 OuterUV(const Sprite* s) { return s ? s->outerUV() : Vector4(0, 0, 1, 1); }

void AddRect(std::vector<ImageQuad>& out, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1) {
  if (p1.x - p0.x <= 0.f || p1.y - p0.y <= 0.f) return;  // nothing to see
  ImageQuad q;
  q.position[0] = {p0.x, p0.y};
  q.position[1] = {p0.x, p1.y};
  q.position[2] = {p1.x, p1.y};
  q.position[3] = {p1.x, p0.y};
  q.uv[0] = {uv0.x, uv0.y};
  q.uv[1] = {uv0.x, uv1.y};
  q.uv[2] = {uv1.x, uv1.y};
  q.uv[3] = {uv1.x, uv0.y};
  out.push_back(q);
}

// A point of the unit square turned so that the corner (0, 0) becomes the given corner:
// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Each is a rotation, so the sense
// of a sweep (clockwise or not) is kept.
Vector2 Turn(Vector2 p, int corner) {
  switch (corner & 3) {
    case 1: return {p.y, 1.f - p.x};
    case 2: return {1.f - p.x, 1.f - p.y};
    case 3: return {1.f - p.y, p.x};
    default: return p;
  }
}

// The part of the unit square swept from its corner `corner` by `amount` of a right angle,
// as a polygon in the square. Counter-clockwise sweeps start along the square's edge that
// leaves the corner counter-clockwise-first (for the bottom-left corner, the bottom edge).
int QuarterSweep(float amount, int corner, bool clockwise, Vector2 (&poly)[4]) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0.f) return 0;
  Vector2 local[4];
  int n;
  if (amount >= 1.f) {
    local[0] = {0, 0}, local[1] = {1, 0}, local[2] = {1, 1}, local[3] = {0, 1};
    n = 4;
  } else {
    const float angle = amount * 1.57079632679f;
    // Counter-clockwise from +x in the bottom-left frame.
    if (amount <= 0.5f) {
      local[0] = {0, 0}, local[1] = {1, 0}, local[2] = {1, std::tan(angle)};
      n = 3;
    } else {
      local[0] = {0, 0}, local[1] = {1, 0}, local[2] = {1, 1}, local[3] = {1.f / std::tan(angle), 1};
      n = 4;
    }
  }
  for (int i = 0; i < n; ++i) {
    Vector2 p = local[i];
    if (clockwise) p = {p.y, p.x};  // mirrored: starts along +y and turns towards +x
    poly[i] = Turn(p, corner);
  }
  return n;
}

// Adds the swept part of a sub-square [lo, hi] of the unit square, turned as a whole by
// `whole` (the origin of a 180 or 360 fill).
void AddSweep(std::vector<ImageQuad>& out, const Frame& f, Vector2 lo, Vector2 hi, int corner, bool clockwise, float amount,
              int whole) {
  Vector2 poly[4];
  const int n = QuarterSweep(amount, corner, clockwise, poly);
  if (n == 0) return;
  ImageQuad q;
  for (int i = 0; i < 4; ++i) {
    const Vector2 local = poly[std::min(i, n - 1)];
    const Vector2 inSquare{lo.x + (hi.x - lo.x) * local.x, lo.y + (hi.y - lo.y) * local.y};
    const Vector2 p = Turn(inSquare, whole);
    q.position[i] = f.Pos(p);
    q.uv[i] = f.UV(p);
  }
  out.push_back(q);
}

void Filled(const Frame& f, const ImageMeshSettings& s, std::vector<ImageQuad>& out) {
  const float amount = std::clamp(s.fillAmount, 0.f, 1.f);
  if (amount <= 0.f) return;
  const Rect& r = f.rect;
  switch (s.fillMethod) {
    case FillMethod::Horizontal: {
      Vector2 n0{0, 0}, n1{amount, 1};
      if (s.fillOrigin == static_cast<int>(OriginHorizontal::Right)) n0.x = 1.f - amount, n1.x = 1.f;
      AddRect(out, f.Pos(n0), f.Pos(n1), f.UV(n0), f.UV(n1));
      return;
    }
    case FillMethod::Vertical: {
      Vector2 n0{0, 0}, n1{1, amount};
      if (s.fillOrigin == static_cast<int>(OriginVertical::Top)) n0.y = 1.f - amount, n1.y = 1.f;
      AddRect(out, f.Pos(n0), f.Pos(n1), f.UV(n0), f.UV(n1));
      return;
    }
    case FillMethod::Radial90:
      // The square itself turned to the origin corner, swept from its bottom-left.
      AddSweep(out, f, {0, 0}, {1, 1}, 0, s.fillClockwise, amount, s.fillOrigin);
      return;
    case FillMethod::Radial180: {
      // From the middle of the bottom edge; clockwise fills the left half first.
      const float a0 = amount * 2.f, a1 = amount * 2.f - 1.f;
      if (s.fillClockwise) {
        AddSweep(out, f, {0, 0}, {0.5f, 1}, 3, true, a0, s.fillOrigin);
        AddSweep(out, f, {0.5f, 0}, {1, 1}, 0, true, a1, s.fillOrigin);
      } else {
        AddSweep(out, f, {0.5f, 0}, {1, 1}, 0, false, a0, s.fillOrigin);
        AddSweep(out, f, {0, 0}, {0.5f, 1}, 3, false, a1, s.fillOrigin);
      }
      return;
    }
    case FillMethod::Radial360: {
      // From the centre pointing down; clockwise goes left, up, right, down again.
      struct Quarter {
        Vector2 lo, hi;
        int corner;
      };
      static constexpr Quarter kClockwise[4] = {
          {{0, 0}, {0.5f, 0.5f}, 2}, {{0, 0.5f}, {0.5f, 1}, 3}, {{0.5f, 0.5f}, {1, 1}, 0}, {{0.5f, 0}, {1, 0.5f}, 1}};
      static constexpr Quarter kCounter[4] = {
          {{0.5f, 0}, {1, 0.5f}, 1}, {{0.5f, 0.5f}, {1, 1}, 0}, {{0, 0.5f}, {0.5f, 1}, 3}, {{0, 0}, {0.5f, 0.5f}, 2}};
      const Quarter* order = s.fillClockwise ? kClockwise : kCounter;
      // The origin turns the picture: Bottom, Right, Top, Left are corners 0, 3, 2, 1 of Turn.
      static constexpr int kWhole[4] = {0, 3, 2, 1};
      const int whole = kWhole[s.fillOrigin & 3];
      for (int i = 0; i < 4; ++i)
        AddSweep(out, f, order[i].lo, order[i].hi, order[i].corner, s.fillClockwise, amount * 4.f - i, whole);
      return;
    }
  }
  (void)r;
}

}  // namespace

Rect ImageMesh::PreservedAspectRect(const Rect& rect, const Sprite* sprite, Vector2 pivot) {
  if (!sprite || sprite->rect().width <= 0.f || sprite->rect().height <= 0.f || rect.width <= 0.f || rect.height <= 0.f)
    return rect;
  const float spriteAspect = sprite->rect().width / sprite->rect().height;
  const float rectAspect = rect.width / rect.height;
  Rect r = rect;
  if (spriteAspect > rectAspect) {
    r.height = rect.width / spriteAspect;
    r.y = rect.y + (rect.height - r.height) * pivot.y;
  } else {
    r.width = rect.height * spriteAspect;
    r.x = rect.x + (rect.width - r.width) * pivot.x;
  }
  return r;
}

Vector2 ImageMesh::NativeSize(const Sprite& sprite, float referencePixelsPerUnit) {
  const float k = referencePixelsPerUnit / sprite.pixelsPerUnit();
  return {sprite.rect().width * k, sprite.rect().height * k};
}

void ImageMesh::Generate(const Rect& rect, const Sprite* sprite, const ImageMeshSettings& s, std::vector<ImageQuad>& out) {
  Frame f{rect, OuterUV(sprite)};
  if ((s.type == ImageType::Simple || s.type == ImageType::Filled) && s.preserveAspect)
    f.rect = PreservedAspectRect(rect, sprite, s.pivot);
  if (s.type == ImageType::Filled) {
    Filled(f, s, out);
    return;
  }
  if (s.type == ImageType::Simple || !sprite || !sprite->hasBorder()) {
    AddRect(out, f.Pos({0, 0}), f.Pos({1, 1}), f.UV({0, 0}), f.UV({1, 1}));
    return;
  }
  // Sliced: borders in units, shrunk together when the rectangle is smaller than they are.
  const float ppu = sprite->pixelsPerUnit() / std::max(1e-6f, s.referencePixelsPerUnit) * std::max(1e-6f, s.pixelsPerUnitMultiplier);
  Vector4 b = sprite->border() / ppu;
  const float w = rect.width, h = rect.height;
  if (b.x + b.z > w && b.x + b.z > 0.f) {
    const float k = w / (b.x + b.z);
    b.x *= k, b.z *= k;
  }
  if (b.y + b.w > h && b.y + b.w > 0.f) {
    const float k = h / (b.y + b.w);
    b.y *= k, b.w *= k;
  }
  const Vector4 outer = sprite->outerUV(), inner = sprite->innerUV();
  const float xs[4] = {rect.x, rect.x + b.x, rect.x + w - b.z, rect.x + w};
  const float ys[4] = {rect.y, rect.y + b.y, rect.y + h - b.w, rect.y + h};
  const float us[4] = {outer.x, inner.x, inner.z, outer.z};
  const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !s.fillCenter) continue;
      AddRect(out, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
    }
}

}  // namespace eng
