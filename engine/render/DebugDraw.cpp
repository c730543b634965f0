/*
 * Keeps one shared list of world-space segments and turns it into screen-space triangles. Boxes
 * and cylinders are broken into segments that go through Line, and nothing is stored while drawing
 * is off. Build reads the list without changing it and Age removes what has run out, so Build has
 * to come before Age in a frame or one-frame shapes are lost undrawn.
 */
#include "engine/render/DebugDraw.h"

#include <cmath>

#include "engine/core/Camera.h"

namespace eng {
namespace {
struct Segment {
  Vector3 a, b;
  Color color;
  float secondsLeft;
};
struct State {
  bool enabled = false;
  std::vector<Segment> segments;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool DebugDraw::enabled() { return S().enabled; }
void DebugDraw::SetEnabled(bool on) {
  S().enabled = on;
  // Dropping the segments here keeps old shapes from reappearing when drawing is switched on
  // again.
  if (!on) S().segments.clear();
}
int DebugDraw::segmentCount() { return static_cast<int>(S().segments.size()); }
void DebugDraw::Clear() { S().segments.clear(); }

void DebugDraw::Line(const Vector3& a, const Vector3& b, const Color& c, float seconds) {
  if (!S().enabled) return;
  S().segments.push_back({a, b, c, seconds});
}

void DebugDraw::WireBox(const Bounds& box, const Color& c, float seconds) {
  if (!S().enabled) return;
  const Vector3 lo = box.min(), hi = box.max();
  auto corner = [&](int i) { return Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z); };
  // Joining each corner to those with one more bit set gives every edge once: corner 0 goes to 1,
  // 2 and 4, corner 7 to none, 12 edges in all.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) Line(corner(i), corner(i | bit), c, seconds);
}

void DebugDraw::WireCylinder(const Vector3& base, float radius, float height, const Color& c, float seconds) {
  if (!S().enabled) return;
  const int n = 16;
  const Vector3 up(0.f, height, 0.f);
  for (int i = 0; i < n; ++i) {
    float a0 = 6.2831853f * static_cast<float>(i) / n, a1 = 6.2831853f * static_cast<float>(i + 1) / n;
    Vector3 p0 = base + Vector3(std::sin(a0), 0.f, std::cos(a0)) * radius;
    Vector3 p1 = base + Vector3(std::sin(a1), 0.f, std::cos(a1)) * radius;
    Line(p0, p1, c, seconds);
    Line(p0 + up, p1 + up, c, seconds);
    if (i % 4 == 0) Line(p0, p0 + up, c, seconds);
  }
}

void DebugDraw::Build(const Camera& camera, std::vector<UiVertex>& out) {
  for (const auto& s : S().segments) {
    Vector3 a = camera.WorldToScreenPoint(s.a), b = camera.WorldToScreenPoint(s.b);
    if (a.z <= 0.f || b.z <= 0.f) continue;  // behind the camera
    Vector2 d(b.x - a.x, b.y - a.y);
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A segment seen end-on has almost no length on screen, and the division below needs one.
    if (len < 1e-4f) continue;
    Vector2 n(-d.y / len, d.x / len);  // one pixel either side
    const Color& c = s.color;
    UiVertex q[4] = {{a.x - n.x, a.y - n.y, 0, 0, c.r, c.g, c.b, c.a},
                     {a.x + n.x, a.y + n.y, 0, 0, c.r, c.g, c.b, c.a},
                     {b.x + n.x, b.y + n.y, 0, 0, c.r, c.g, c.b, c.a},
                     {b.x - n.x, b.y - n.y, 0, 0, c.r, c.g, c.b, c.a}};
    out.insert(out.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  }
}

void DebugDraw::Age(float seconds) {
  auto& v = S().segments;
  // A zero-second segment goes at the first positive step; one of 0.05 s aged by 0.02 goes at the
  // third (0.03, 0.01, -0.01).
  std::erase_if(v, [&](Segment& s) {
    s.secondsLeft -= seconds;
    return s.secondsLeft < 0.f;
  });
}

}  // namespace eng
