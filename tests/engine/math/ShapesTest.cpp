/*
 * Checks the small value types for colours, rectangles, boxes and planes, each in tests that build
 * their own values and share no state. Edge rules get the most attention, because they differ
 * between types: a Rect leaves out its max edge, while Bounds includes its faces and counts
 * touching boxes as intersecting. Query methods that report through an output argument are checked
 * for the returned flag as well as for the value written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"

using namespace eng;

TEST(ColorTest, ParsesHtmlText) {
  struct Case {
    std::string text;
    bool ok;
    Color c;
  };
  // Three and four digit forms double each digit, so 8 becomes 0x88 = 136, whereas 80 in the long
  // form is 128. Only 3, 4, 6 or 8 digits are accepted, the # is required for them, and names
  // ignore case.
  const std::vector<Case> cases = {
      {"#FF8000", true, {1.f, 128 / 255.f, 0.f, 1.f}},
      {"#ff800080", true, {1.f, 128 / 255.f, 0.f, 128 / 255.f}},
      {"#f80", true, {1.f, 136 / 255.f, 0.f, 1.f}},
      {"#f808", true, {1.f, 136 / 255.f, 0.f, 136 / 255.f}},
      {"red", true, Color::red()},
      {"Yellow", true, Color::yellow()},
      {"#", false, {}},
      {"FF8000", false, {}},
      {"#FF80", true, {1.f, 1.f, 136 / 255.f, 0.f}},  // #RGBA
      {"#FF800", false, {}},
      {"#GG8000", false, {}},
      {"#FF8000FF00", false, {}},
      {"", false, {}},
      {"purple", false, {}},
  };
  for (const auto& c : cases) {
    // A known start value lets the failure branch prove that a rejected text leaves the output
    // untouched.
    Color out = Color::white();
    EXPECT_EQ(Color::TryParseHtml(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(out.r, c.c.r, 1e-6f) << c.text;
      EXPECT_NEAR(out.g, c.c.g, 1e-6f) << c.text;
      EXPECT_NEAR(out.b, c.c.b, 1e-6f) << c.text;
      EXPECT_NEAR(out.a, c.c.a, 1e-6f) << c.text;
    } else {
      EXPECT_EQ(out, Color::white()) << c.text;
    }
  }
}

TEST(ColorTest, HexTextRoundTripsAndClamps) {
  // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
  EXPECT_EQ(Color(1.f, 0.5f, 0.f, 1.f).ToHexRGB(), "FF8000");
  // 2 and -1 clamp to FF and 00, and 0.2 * 255 = 51 is 33 in hex.
  EXPECT_EQ(Color(2.f, -1.f, 0.2f, 0.5f).ToHexRGBA(), "FF003380");
  auto c = Color::ParseHtml("#12AB9C40");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ToHexRGBA(), "12AB9C40");
}

TEST(ColorTest, BlendsAndHsv) {
  const Color mid = Color::Lerp(Color::black(), Color::white(), 0.25f);
  EXPECT_FLOAT_EQ(mid.r, 0.25f);
  EXPECT_FLOAT_EQ(mid.a, 1.f);
  EXPECT_EQ(Color::Lerp(Color::black(), Color::red(), 4.f), Color::red());
  // Alpha 2 shows that neither t nor the resulting channel is limited to 1.
  EXPECT_FLOAT_EQ(Color::LerpUnclamped(Color::clear(), Color::white(), 2.f).a, 2.f);

  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Hue runs from 0 to 1 for the full circle, not in degrees. For (0.5, 0.25, 0.25) the value is
  // the largest channel, 0.5, and the saturation is (0.5 - 0.25) / 0.5 = 0.5. Gray has no hue, and
  // 0 is reported.
  for (const Case& c : std::vector<Case>{{Color::red(), 0.f, 1.f, 1.f},
                                         {Color::green(), 1.f / 3.f, 1.f, 1.f},
                                         {Color::blue(), 2.f / 3.f, 1.f, 1.f},
                                         {Color(0.5f, 0.25f, 0.25f), 0.f, 0.5f, 0.5f},
                                         {Color::gray(), 0.f, 0.f, 0.5f}}) {
    float h, s, v;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    const Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
  }
}

TEST(RectTest, EdgesContainsAndOverlaps) {
  Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_EQ(r.xMax(), 40.f);
  EXPECT_TRUE(r.Contains({10, 20}));    // min edge inside
  EXPECT_FALSE(r.Contains({40, 30}));   // max edge outside
  EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
  EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // touching edges do not overlap
  // A negative size extends left and down from the origin: x covers 6 to 10, and xMin is the
  // smaller end.
  Rect flipped(10, 10, -4, -4);
  EXPECT_EQ(flipped.xMin(), 6.f);
  EXPECT_TRUE(flipped.Contains({8, 8}));
  // Moving the left edge keeps the right edge at 40, so the width grows from 30 to 40.
  r.SetXMin(0);
  EXPECT_EQ(r.width, 40.f);
  EXPECT_EQ(r.xMax(), 40.f);
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
  // 30 / 20 = 1.5 is clamped to 1.
  EXPECT_EQ(Rect(0, 0, 10, 20).PointToNormalized({5, 30}), Vector2(0.5f, 1.f));
  EXPECT_EQ(Rect(0, 0, 10, 20).NormalizedToPoint({0.5f, 0.25f}), Vector2(5, 5));
}

TEST(BoundsTest, EncapsulateContainsIntersectsClosest) {
  // The second argument is the full size, so the extents are half of it.
  Bounds b(Vector3(0.f), Vector3(2.f));
  EXPECT_EQ(b.extents, Vector3(1.f));
  // x grows from [-1, 1] to [-1, 3], which moves the centre to 1; the other axes stay.
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1.f)));
  EXPECT_EQ(b.max().y, 5.5f);

  const Bounds unit(Vector3(0.f), Vector3(2.f));
  struct Case {
    Vector3 p;
    bool inside;
    Vector3 closest;
  };
  // Each axis is clamped on its own: (-5, 3, 0.5) becomes (-1, 1, 0.5).
  for (const Case& c : std::vector<Case>{{{0, 0, 0}, true, {0, 0, 0}},
                                         {{1, 1, 1}, true, {1, 1, 1}},  // faces count
                                         {{2, 0, 0}, false, {1, 0, 0}},
                                         {{-5, 3, 0.5f}, false, {-1, 1, 0.5f}}}) {
    EXPECT_EQ(unit.Contains(c.p), c.inside);
    EXPECT_EQ(unit.ClosestPoint(c.p), c.closest);
  }
  EXPECT_FLOAT_EQ(unit.SqrDistance({3, 0, 0}), 4.f);
  EXPECT_TRUE(unit.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2.f))));   // touching
  // Its near face is at 2.1 - 1 = 1.1, just past the unit box's face at 1.
  EXPECT_FALSE(unit.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2.f))));
  EXPECT_TRUE(unit.Intersects(Bounds(Vector3(0.f), Vector3(0.1f))));     // inside

  float d = -1;
  EXPECT_TRUE(unit.IntersectRay({-5, 0, 0}, {1, 0, 0}, d));
  EXPECT_FLOAT_EQ(d, 4.f);
  // A ray that starts inside reports 0, not the distance to the exit.
  EXPECT_TRUE(unit.IntersectRay({0, 0, 0}, {0, 1, 0}, d));
  EXPECT_EQ(d, 0.f);
  EXPECT_FALSE(unit.IntersectRay({-5, 2, 0}, {1, 0, 0}, d));
  EXPECT_FALSE(unit.IntersectRay({-5, 0, 0}, {-1, 0, 0}, d));  // behind
}

TEST(PlaneTest, RaycastAndDistances) {
  const Plane ground(Vec3::up, Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 5, 5}), 3.f);
  EXPECT_EQ(ground.ClosestPointOnPlane({5, 5, 5}), Vector3(5, 2, 5));
  float enter = 0;
  // From y = 10 down to the plane at y = 2 is 8.
  EXPECT_TRUE(ground.Raycast({0, 10, 0}, {0, -1, 0}, enter));
  EXPECT_FLOAT_EQ(enter, 8.f);
  EXPECT_FALSE(ground.Raycast({0, 10, 0}, {0, 1, 0}, enter));  // crossing behind
  EXPECT_FALSE(ground.Raycast({0, 10, 0}, {1, 0, 0}, enter));  // parallel
}
