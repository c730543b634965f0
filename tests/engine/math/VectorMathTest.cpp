/*
 * Checks the vector and quaternion helpers, with angles in degrees except for the turn limit of
 * Vec3::RotateTowards, which is in radians. Vector results go through ExpectNear, and rotations
 * through SameRotation, since one rotation has two quaternions. Many rows use degenerate input
 * such as zero vectors, zero axes and opposite directions, where a plain formula would divide by
 * zero or have no single answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "support/VectorExpect.h"

using namespace eng;
using testing_support::ExpectNear;

namespace {
// q and -q are the same rotation, hence the absolute value. Both inputs must have unit length. The
// dot product is the cosine of half the angle between them, so this threshold accepts a difference
// of about half a degree.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::fabs(glm::dot(a, b)) > 1.f - 1e-5f; }
}  // namespace

TEST(VectorMathTest, NormalizeIsSafeForTinyVectors) {
  ExpectNear(Vec3::Normalize({3, 0, 4}), {0.6f, 0, 0.8f});
  // Below some small length the result is exactly zero instead of a division by almost nothing.
  EXPECT_EQ(Vec3::Normalize(Vector3(1e-6f, 0, 0)), Vector3(0.f));
  EXPECT_EQ(Vec3::Normalize(Vector3(0.f)), Vector3(0.f));
  EXPECT_EQ(Vec2::Normalize(Vector2(0.f)), Vector2(0.f));
  EXPECT_FLOAT_EQ(Vec3::Distance({1, 2, 3}, {4, 6, 3}), 5.f);
  ExpectNear(Vec3::ClampMagnitude({0, 10, 0}, 2.f), {0, 2, 0});
  ExpectNear(Vec3::ClampMagnitude({0, 1, 0}, 2.f), {0, 1, 0});
}

TEST(VectorMathTest, AnglesInDegrees) {
  struct Case {
    Vector3 a, b;
    float angle;
  };
  // The -2 row shows that length does not matter. A zero vector has no direction, and its angle is
  // reported as 0.
  for (const Case& c : std::vector<Case>{{{1, 0, 0}, {0, 1, 0}, 90.f},
                                         {{1, 0, 0}, {1, 0, 0}, 0.f},
                                         {{1, 0, 0}, {-2, 0, 0}, 180.f},
                                         {{1, 0, 0}, {1, 1, 0}, 45.f},
                                         {{0, 0, 0}, {1, 0, 0}, 0.f}}) {
    EXPECT_NEAR(Vec3::Angle(c.a, c.b), c.angle, 1e-3f);
  }
  // Left-handed, y up: turning forward onto right is positive about up.
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.f, 1e-3f);
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::right, Vec3::forward, Vec3::up), -90.f, 1e-3f);
  EXPECT_NEAR(Vec2::SignedAngle({1, 0}, {0, 1}), 90.f, 1e-3f);
  EXPECT_NEAR(Vec2::Angle({1, 0}, {-1, -1}), 135.f, 1e-3f);
}

TEST(VectorMathTest, Projections) {
  // The normal need not have unit length: the part along it is 10 / 25 * (0, 5, 0) = (0, 2, 0),
  // which leaves (1, 0, 3).
  ExpectNear(Vec3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3});
  // With a zero normal nothing is removed, which matches Project returning zero for the same input
  // below.
  ExpectNear(Vec3::ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3});
  ExpectNear(Vec3::Project({1, 2, 3}, {0, 5, 0}), {0, 2, 0});
  ExpectNear(Vec3::Project({1, 2, 3}, {0, 0, 0}), {0, 0, 0});
  ExpectNear(Vec3::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0});
}

TEST(VectorMathTest, MoveTowardsStopsAtTheTarget) {
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.f), {3, 0, 0});
  ExpectNear(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.f), {1, 0, 0});
  // Start and target coincide, so there is no direction to normalize.
  ExpectNear(Vec3::MoveTowards({2, 2, 2}, {2, 2, 2}, 1.f), {2, 2, 2});
  EXPECT_EQ(Vec2::MoveTowards({0, 0}, {0, 4}, 1.f), Vector2(0, 1));
}

TEST(VectorMathTest, SlerpFollowsTheArcAndBlendsLength) {
  ExpectNear(Vec3::Slerp({1, 0, 0}, {0, 0, 1}, 0.5f), {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
  // Direction and length blend separately: the direction is half-way along the arc, and the length
  // is half-way between 2 and 4.
  ExpectNear(Vec3::Slerp({2, 0, 0}, {0, 4, 0}, 0.5f), Vec3::Normalize({1, 1, 0}) * 3.f);
  ExpectNear(Vec3::Slerp({1, 0, 0}, {0, 0, 1}, 2.f), {0, 0, 1});  // clamped
  // Opposite directions still give a unit vector half-way, at right angles to both.
  const Vector3 mid = Vec3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
  // Infinitely many arcs join opposite directions, so only the length and the right angle are
  // checked, not which perpendicular is picked.
  EXPECT_NEAR(glm::length(mid), 1.f, 1e-4f);
  EXPECT_NEAR(mid.x, 0.f, 1e-4f);
  // A zero vector has no arc to follow, so the blend is a straight one.
  ExpectNear(Vec3::Slerp({0, 0, 0}, {2, 0, 0}, 0.5f), {1, 0, 0});
}

TEST(VectorMathTest, RotateTowardsLimitsAngleAndLength) {
  // The vectors are 90 degrees apart with lengths 1 and 3. One call may turn by 45 degrees and add
  // 0.5 in length, and the two limits apply independently.
  const Vector3 r = Vec3::RotateTowards({1, 0, 0}, {0, 0, 3}, 45.f * Mathf::Deg2Rad, 0.5f);
  EXPECT_NEAR(Vec3::Angle(r, {1, 0, 0}), 45.f, 1e-3f);
  EXPECT_NEAR(glm::length(r), 1.5f, 1e-4f);
  // Both limits exceed what is left, so the result lands on the target without passing it.
  ExpectNear(Vec3::RotateTowards({1, 0, 0}, {0, 0, 3}, 10.f, 10.f), {0, 0, 3});
}

TEST(VectorMathTest, VectorSmoothDampConvergesWithoutOvershoot) {
  Vector3 v(0.f), p(0.f);
  const Vector3 target(3, -4, 0);
  for (int i = 0; i < 600; ++i) {
    p = Vec3::SmoothDamp(p, target, v, 0.25f, Mathf::Infinity, 1.f / 60.f);
    // The target is 5 long and the path starts at the origin, so staying within 5 means no
    // overshoot.
    ASSERT_LE(glm::length(p), 5.f + 1e-4f);
  }
  ExpectNear(p, target, 1e-3f);
  Vector3 vel(0.f);
  Vector3 q(0.f);
  // 60 steps make one second, so a cap of 2 units per second allows at most 2 units of travel.
  for (int i = 0; i < 60; ++i) q = Vec3::SmoothDamp(q, {100, 0, 0}, vel, 0.1f, 2.f, 1.f / 60.f);
  EXPECT_LE(q.x, 2.0001f);
}

TEST(QuaternionMathTest, AngleAxisAndBack) {
  ExpectNear(Quat::AngleAxis(90.f, Vec3::up) * Vec3::forward, Vec3::right);
  ExpectNear(Quat::AngleAxis(90.f, {0, 5, 0}) * Vec3::forward, Vec3::right);  // axis length ignored
  EXPECT_TRUE(SameRotation(Quat::AngleAxis(30.f, Vector3(0.f)), Quat::identity()));
  float deg;
  Vector3 axis;
  Quat::ToAngleAxis(Quat::AngleAxis(70.f, {1, 1, 0}), deg, axis);
  EXPECT_NEAR(deg, 70.f, 1e-3f);
  ExpectNear(axis, Vec3::Normalize({1, 1, 0}));
  // The identity has no particular axis, so only the angle is checked.
  Quat::ToAngleAxis(Quat::identity(), deg, axis);
  EXPECT_EQ(deg, 0.f);
  EXPECT_TRUE(SameRotation(Quat::Euler(0, 90, 0), Quat::AngleAxis(90.f, Vec3::up)));
}

TEST(QuaternionMathTest, AngleBetweenRotations) {
  struct Case {
    Quaternion a, b;
    float angle;
  };
  // The tolerance is wider than for vectors because an angle taken from a dot product near 1 is
  // very sensitive: a single float step there is worth about 0.04 degrees.
  for (const Case& c : std::vector<Case>{{Quat::identity(), Quat::Euler(0, 90, 0), 90.f},
                                         {Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0), 20.f},
                                         {Quat::identity(), -Quat::identity(), 0.f},  // same rotation
                                         {Quat::Euler(30, 0, 0), Quat::Euler(30, 0, 0), 0.f}}) {
    EXPECT_NEAR(Quat::Angle(c.a, c.b), c.angle, 0.05f);
  }
}

TEST(QuaternionMathTest, SlerpTakesTheShortArc) {
  // These are 20 degrees apart through 0, so half-way is the identity. The long way round would
  // end at 180.
  const Quaternion a = Quat::Euler(0, 10, 0), b = Quat::Euler(0, 350, 0);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::identity()));
  // Negating b keeps the rotation but flips the sign of the dot product, which must not send the
  // blend the long way.
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, -b, 0.5f), Quat::identity()));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 3.f), b));  // clamped
  EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 0.5f), Quat::identity()));
  const Quaternion q = Quat::Slerp(Quat::identity(), Quat::Euler(0, 90, 0), 0.25f);
  EXPECT_NEAR(Quat::Angle(q, Quat::identity()), 22.5f, 0.05f);
  EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
}

TEST(QuaternionMathTest, RotateTowardsAndFromTo) {
  const Quaternion r = Quat::RotateTowards(Quat::identity(), Quat::Euler(0, 90, 0), 30.f);
  EXPECT_NEAR(Quat::Angle(r, Quat::identity()), 30.f, 0.05f);
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(Quat::identity(), Quat::Euler(0, 90, 0), 120.f), Quat::Euler(0, 90, 0)));
  struct Case {
    Vector3 from, to;
  };
  // Besides a general pair, the rows cover parallel vectors of different length and opposite ones,
  // where the cross product is zero and gives no axis. Both sides are normalized because a
  // rotation cannot change length.
  for (const Case& c : std::vector<Case>{{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 2}, {0, 0, 5}}, {{1, 0, 0}, {-1, 0, 0}},
                                         {{0, 1, 0}, {0, -3, 0}}, {{1, 2, 3}, {-3, 1, 0.5f}}}) {
    ExpectNear(Quat::FromToRotation(c.from, c.to) * Vec3::Normalize(c.from), Vec3::Normalize(c.to));
  }
}
