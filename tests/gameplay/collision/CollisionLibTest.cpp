// Golden answers of the hit queries on a small sorted road, each case worked out by hand from
// the shapes: thresholds exactly met and just missed, ties, the box's near-side shift, the
// stop rule and inputs that are not numbers.
#include "gameplay/collision/CollisionLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "data/config/EntityType.h"

namespace {

using eng::Vector2;
using eng::Vector3;

// NaN compares unequal to everything, itself included, so an expected answer of this value is
// checked with std::isnan and never with EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const std::uint32_t kEnemy = EntityTypeBit(EntityType::Enemy);
const std::uint32_t kObstacle = EntityTypeBit(EntityType::Obstacle);
const std::uint32_t kBoss = EntityTypeBit(EntityType::Boss);

// Size is read per shape: a box takes half extents, a cylinder its radius and half its height, a
// sphere its radius and the height of its centre. The target's position is the middle of its base,
// so a cylinder of {1, 0.5, 0} at y 0 fills y 0..1.
ColliderData Shape(ShapeType type, Vector3 size, std::uint32_t bits) { return {type, size, 0.f, bits}; }

// The road, sorted by z:
//   0 sphere   (0,0,5)   r 1, centre 1 up         Enemy
//   1 box      (3,0,8)   half 1 x 1 x 1           Obstacle
//   2 cylinder (-3,0,8)  r 1, 2 tall              Enemy
//   3 sphere   (0,0,12)  r 1                      Boss
//   4 sphere   (0,0,12)  r 1                      Enemy   (same place as 3)
//   5 box      (0,0,20)  half 4 wide, 1, 3 deep   Enemy
struct Road {
  // The expected answers in the tables are indices into these arrays, so adding, removing or
  // moving a target changes them. The z values must stay in ascending order. Slots 3 and 4 share a
  // place and a size and differ only in category, which makes every distance to them a tie.
  std::vector<Vector3> positions{{0, 0, 5}, {3, 0, 8}, {-3, 0, 8}, {0, 0, 12}, {0, 0, 12}, {0, 0, 20}};
  std::vector<ColliderData> colliders{
      Shape(ShapeType::Sphere, {1, 1, 0}, kEnemy),   Shape(ShapeType::Box, {1, 1, 1}, kObstacle),
      Shape(ShapeType::Cylinder, {1, 1, 0}, kEnemy), Shape(ShapeType::Sphere, {1, 1, 0}, kBoss),
      Shape(ShapeType::Sphere, {1, 1, 0}, kEnemy),   Shape(ShapeType::Box, {4, 1, 3}, kEnemy),
  };
  std::vector<std::uint32_t> masks;
  // Copied from the colliders, whose member initialisers have already run, so the two arrays
  // cannot disagree about a target's category.
  Road() {
    for (const auto& c : colliders) masks.push_back(c.CategoryBits);
  }
  // Leaves out the three bounds arrays, so the golden tables exercise the plain walk and not the
  // eight-slot scan.
  SortedTargets View() const { return {positions, masks, colliders}; }
};

// Against a target of radius 1 the side threshold is 1 + 0.5 = 1.5, the figure that the "exactly"
// and "just over" cases sit on.
const Vector2 kUnit{0.5f, 1.f};  // radius 0.5, 2 tall

struct SweepCase {
  std::string name;
  Vector3 start, end;
  std::uint32_t mask;
  // The nearest hit's slot, or -1 when nothing is met.
  int best;
  std::vector<std::int32_t> all;
};

TEST(CollisionLibSweep, GoldenTable) {
  const Road road;
  const SweepCase cases[] = {
      {"first sphere", {0, 0, 0}, {0, 0, 6}, kEnemy, 0, {0}},
      {"mask 0 hits nothing", {0, 0, 0}, {0, 0, 6}, 0u, -1, {}},
      {"all along, box met at its near side", {0, 0, 0}, {0, 0, 14}, kEnemy | kBoss, 0, {0, 3, 4, 5}},
      {"equal distance keeps the lower slot", {0, 0, 9}, {0, 0, 13}, kEnemy | kBoss, 3, {3, 4}},
      {"the same without the boss bit", {0, 0, 9}, {0, 0, 13}, kEnemy, 4, {4}},
      // Standing still: only the start is tested. The box at 20 reaches back to 14 for a sweep.
      {"zero length just reaches the shifted box", {0, 0, 13.6f}, {0, 0, 13.6f}, kEnemy, 5, {5}},
      {"zero length stops before the box", {0, 0, 13.4f}, {0, 0, 13.4f}, kEnemy, -1, {}},
      {"side distance exactly the two radii", {1.5f, 0, 0}, {1.5f, 0, 6}, kEnemy, 0, {0}},
      {"side distance just over", {1.51f, 0, 0}, {1.51f, 0, 6}, kEnemy, -1, {}},
      {"feet level with the sphere's top", {0, 2, 0}, {0, 2, 6}, kEnemy, 0, {0}},
      {"feet just above the sphere", {0, 2.01f, 0}, {0, 2.01f, 6}, kEnemy, -1, {}},
      {"start x not a number", {kNaN, 0, 0}, {0, 0, 6}, kEnemy, -1, {}},
      {"end z not a number", {0, 0, 0}, {0, 0, kNaN}, kEnemy, -1, {}},
  };
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CollisionLib::QueryBestSweptCollision(c.start, c.end, kUnit, c.mask, road.View()), c.best);
    std::vector<std::int32_t> all{99};  // appends after what is there
    CollisionLib::QueryAllSweptCollisions(c.mask, road.View(), c.start, c.end, kUnit, all);
    // Takes the 99 off again. Had the query replaced the contents instead of appending, a real hit
    // would be dropped here and the comparison would fail.
    all.erase(all.begin());
    EXPECT_EQ(all, c.all);
  }
}

TEST(CollisionLibSweep, MaskedTargetDoesNotEndTheWalk) {
  // The mask is looked at before the stop rule: a narrow target of another category beyond
  // the far end does not hide a wide one after it.
  const std::vector<Vector3> positions{{0, 0, 10}, {0, 0, 11}};
  // Taking the near edge as z - Size.x, as RandomRoad does for nearZ, the narrow sphere begins at
  // 10 - 0.5 = 9.5, past the sweep's far reach of 4.8 + 0.5 = 5.3. The box behind it begins at 11
  // - 8 = 3, well within that reach.
  const std::vector<ColliderData> colliders{Shape(ShapeType::Sphere, {0.5f, 0.5f, 0}, kBoss),
                                            Shape(ShapeType::Box, {8, 1, 6}, kEnemy)};
  const std::vector<std::uint32_t> masks{kBoss, kEnemy};
  const SortedTargets t{positions, masks, colliders};
  EXPECT_EQ(CollisionLib::QueryBestSweptCollision({0, 0, 0}, {0, 0, 4.8f}, kUnit, kEnemy, t), 1);
  // With the boss bit in the mask the sphere takes part, is out of reach and ends the walk before
  // the box is looked at, hence -1 for the same path.
  EXPECT_EQ(CollisionLib::QueryBestSweptCollision({0, 0, 0}, {0, 0, 4.8f}, kUnit, kEnemy | kBoss, t), -1);
}

TEST(CollisionLibSweep, SingleTargetIsTestedWhereItStands) {
  const ColliderData box = Shape(ShapeType::Box, {4, 1, 3}, kEnemy);
  const Vector3 at{0, 0, 20};
  // The sorted sweep meets this box from 13.6; tested alone it starts at 17 - 0.5.
  EXPECT_FALSE(CollisionLib::QueryBestSweptCollisionWithSingleTarget(kEnemy, kEnemy, box, {0, 0, 13.6f}, {0, 0, 13.6f}, kUnit, at));
  // Exactly touching: 16.5 + 0.5 = 17 is the box's true near face. The next line backs off by 0.1
  // and must miss.
  EXPECT_TRUE(CollisionLib::QueryBestSweptCollisionWithSingleTarget(kEnemy, kEnemy, box, {0, 0, 16.5f}, {0, 0, 16.5f}, kUnit, at));
  EXPECT_FALSE(CollisionLib::QueryBestSweptCollisionWithSingleTarget(kEnemy, kEnemy, box, {0, 0, 16.4f}, {0, 0, 16.4f}, kUnit, at));
  EXPECT_TRUE(CollisionLib::QueryBestSweptCollisionWithSingleTarget(kEnemy, kEnemy, box, {0, 0, 0}, {0, 0, 30}, kUnit, at));
  // The same path as the line above, which hits. Only the category bits differ, and having none in
  // common is enough to refuse.
  EXPECT_FALSE(CollisionLib::QueryBestSweptCollisionWithSingleTarget(kBoss, kEnemy, box, {0, 0, 0}, {0, 0, 30}, kUnit, at));
}

// A crowded random road sorted by z, with the quick-rejection arrays the collision system
// adds: the swept queries must answer the same with and without them (the arrays switch on the
// eight-slot scan). Some targets have an x or a size that is not a number, some a narrow shape of
// another category beyond the far end (which must not stop the walk), some wide boxes.
struct RandomRoad {
  std::vector<Vector3> positions;
  std::vector<ColliderData> colliders;
  std::vector<std::uint32_t> masks;
  // One entry per slot, in step with positions. An entry out of step would make the scan reject
  // the wrong target.
  std::vector<float> nearZ, minX, maxX;

  // The seed fixes the road for one standard library, but uniform_real_distribution may give other
  // numbers on another. That is why tests on this road compare two answers with each other and do
  // not list expected slots.
  RandomRoad(int n, float length, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> lane(-6.f, 6.f), road(0.f, length), unit(0.f, 1.f);
    std::vector<float> z(static_cast<std::size_t>(n));
    // For example 7.37 becomes 29.48, then 29, then 7.25. The rounding comes before the sort, and
    // the slots then take the values in order, which gives the ascending z that the queries rely
    // on.
    for (float& v : z) v = std::round(road(rng) * 4.f) / 4.f;  // quarter steps: many equal z
    std::sort(z.begin(), z.end());
    const std::uint32_t kinds[] = {kEnemy, kObstacle, kBoss, kEnemy | kBoss};
    for (int i = 0; i < n; ++i) {
      const float r = unit(rng);
      // The shape repeats every 3 slots and the category every 4, so any 12 slots in a row hold
      // every pairing of the two.
      ColliderData c = Shape(static_cast<ShapeType>(i % 3), {0.2f + unit(rng), 0.5f + unit(rng), 0.3f + unit(rng)},
                             kinds[static_cast<std::size_t>(i) % 4]);
      Vector3 q{lane(rng), r < 0.1f ? 0.5f : 0.f, z[static_cast<std::size_t>(i)]};
      // The one draw r picks at most one oddity per target: above 0.97 x is NaN, from 0.94 to 0.97
      // the size is NaN, from 0.9 to 0.94 the target is very wide whatever its shape. This has to
      // come before the pushes below, so that the bounds are worked out from the altered values.
      if (r > 0.97f) q.x = kNaN;
      else if (r > 0.94f) c.Size.x = kNaN;
      else if (r > 0.9f) c.Size = {6.f, 1.f, 4.f};
      positions.push_back(q);
      colliders.push_back(c);
      masks.push_back(c.CategoryBits);
      // A NaN size makes all three bounds NaN, while a NaN x spoils only minX and maxX and leaves
      // nearZ a number. Comparisons with NaN are false, so the scan has to treat such slots just
      // as the plain walk does.
      nearZ.push_back(q.z - c.Size.x);
      minX.push_back(q.x - c.Size.x);
      maxX.push_back(q.x + c.Size.x);
    }
  }
  SortedTargets Plain() const { return {positions, masks, colliders}; }
  SortedTargets WithBounds() const { return {positions, masks, colliders, nearZ, minX, maxX}; }
};

// The plain walk serves as the reference here: no answer is known beforehand, only that both views
// of one road must agree.
TEST(CollisionLibSweep, QuickRejectionArraysGiveTheSameAnswers) {
  struct Scene {
    int n;
    float length;
  };
  // The counts are chosen around the eight-slot scan: 7 never fills a group, 64 and 2000 divide
  // evenly, and 300 leaves 4 over.
  for (const Scene scene : {Scene{7, 10.f}, Scene{64, 20.f}, Scene{300, 60.f}, Scene{2000, 500.f}}) {
    SCOPED_TRACE(scene.n);
    const RandomRoad road(scene.n, scene.length, 17u + static_cast<unsigned>(scene.n));
    std::mt19937 rng(5u);
    // Starts run 3 past both ends of the road and 1 past its sides, and a step can be negative, so
    // some sweeps go backwards or meet nothing.
    std::uniform_real_distribution<float> lane(-7.f, 7.f), at(-3.f, scene.length + 3.f), step(-0.5f, 3.f);
    const std::uint32_t masks[] = {kEnemy, kBoss, kEnemy | kBoss | kObstacle, 0u};
    int hits = 0, differ = 0;
    for (int q = 0; q < 3000; ++q) {
      Vector3 start{lane(rng), q % 7 == 0 ? 1.5f : 0.f, at(rng)};
      Vector3 end = start + Vector3(0.3f * step(rng), 0.f, step(rng));
      if (q % 101 == 0) end.x = kNaN;
      // Set after end was worked out, so end.z stays a number and only the start is spoiled. At q
      // = 0 both this and the line above apply.
      if (q % 103 == 0) start.z = kNaN;
      const Vector2 size = q % 5 == 0 ? Vector2{1.5f, 1.f} : kUnit;
      // The fourth mask is 0, so a quarter of the queries must come back empty from both views.
      const std::uint32_t mask = masks[q % 4];
      const int a = CollisionLib::QueryBestSweptCollision(start, end, size, mask, road.Plain());
      const int b = CollisionLib::QueryBestSweptCollision(start, end, size, mask, road.WithBounds());
      std::vector<std::int32_t> allA, allB;
      CollisionLib::QueryAllSweptCollisions(mask, road.Plain(), start, end, size, allA);
      CollisionLib::QueryAllSweptCollisions(mask, road.WithBounds(), start, end, size, allB);
      // Counts queries and not failed checks, so a fault shows up as one number per scene instead
      // of thousands of messages.
      differ += a != b || allA != allB;
      hits += a >= 0;
    }
    EXPECT_EQ(differ, 0);
    // Two views that both found nothing would agree as well, so the larger scenes must also show
    // real hits. The scene of 7 targets is too sparse to promise them.
    if (scene.n >= 64) {
      EXPECT_GT(hits, 100) << "the sweeps should meet targets";
    }
  }
}

struct CylinderCase {
  std::string name;
  // The middle of the moving cylinder's base. Its head is 2 higher, so at y = -2 it just touches a
  // target standing at 0.
  Vector3 p;
  ColliderData target;
  bool hit;
};

// The box corner cases measure round the corner and not per axis: at (1.5, 2.5) the gap is 0.5 on
// each axis, but about 0.71 along the diagonal, which is more than the radius of 0.5.
TEST(CollisionLibShapes, CylinderAgainstEveryShape) {
  const ColliderData sphere = Shape(ShapeType::Sphere, {1, 1, 0}, kEnemy);     // y 0..2, reach 1.5
  const ColliderData box = Shape(ShapeType::Box, {1, 1, 2}, kEnemy);           // x +-1, z +-2, y 0..2
  const ColliderData cylinder = Shape(ShapeType::Cylinder, {1, 0.5f, 0}, kEnemy);  // y 0..1
  // Large enough to cover the tested point, so only the unknown type can be the reason for the
  // miss.
  const ColliderData unknown = Shape(static_cast<ShapeType>(7), {9, 9, 9}, kEnemy);
  const CylinderCase cases[] = {
      {"sphere side, exactly touching", {1.5f, 0, 0}, sphere, true},
      {"sphere side, just apart", {1.51f, 0, 0}, sphere, false},
      {"sphere, feet on its top", {0, 2, 0}, sphere, true},
      {"sphere, feet above", {0, 2.01f, 0}, sphere, false},
      {"sphere, head at its bottom", {0, -2, 0}, sphere, true},
      {"sphere, head below", {0, -2.01f, 0}, sphere, false},
      {"box corner, exactly touching", {1.5f, 0, 2}, box, true},
      {"box corner, diagonal apart", {1.5f, 0, 2.5f}, box, false},
      {"box face", {0, 0, 2.5f}, box, true},
      {"box inside", {0.2f, 0.5f, -1}, box, true},
      {"cylinder top", {0, 1, 0}, cylinder, true},
      {"cylinder, above", {0, 1.01f, 0}, cylinder, false},
      {"cylinder side", {1.0f, 0, 1.1f}, cylinder, true},
      {"unknown shape", {0, 0, 0}, unknown, false},
      {"x not a number", {kNaN, 0, 0}, sphere, false},
      // A height that is not a number passes both height tests.
      {"y not a number", {0, kNaN, 0}, sphere, true},
  };
  for (const CylinderCase& c : cases)
    EXPECT_EQ(CollisionLib::CheckCylinderCollision(c.p, kUnit, {0, 0, 0}, c.target), c.hit) << c.name;
}

struct SegmentCase {
  std::string name;
  ColliderData target;
  Vector3 p0, p1;
  bool hit;
  // Fraction of the way from p0 to p1 at which the surface is entered, 0 when the segment starts
  // inside. The misses that give a number expect 1.1, which lies beyond the end of any segment.
  float t;  // NaN: the parameter is not a number
};

// Worked example: the vertical segment falls from y 5 to -5 and meets the cylinder's top at 2, so
// t = 3 / 10 = 0.3. Along z the box's face is at -2, again 3 / 10; along x it is at -1, so 4 / 10.
TEST(CollisionLibShapes, SegmentAgainstEveryShape) {
  const ColliderData sphere = Shape(ShapeType::Sphere, {1, 1, 0}, kEnemy);    // centre (0,1,0)
  const ColliderData cylinder = Shape(ShapeType::Cylinder, {1, 1, 0}, kEnemy);  // y 0..2
  const ColliderData box = Shape(ShapeType::Box, {1, 1, 2}, kEnemy);
  const ColliderData unknown = Shape(static_cast<ShapeType>(3), {1, 1, 1}, kEnemy);
  const SegmentCase cases[] = {
      {"sphere through", sphere, {0, 1, -3}, {0, 1, 3}, true, 1.f / 3.f},
      {"sphere, start inside", sphere, {0, 1, 0}, {0, 1, 3}, true, 0.f},
      {"sphere, ends before", sphere, {0, 1, -3}, {0, 1, -2.5f}, false, 1.1f},
      {"sphere, passes beside", sphere, {2, 1, -3}, {2, 1, 3}, false, 1.1f},
      // A point inside the sphere: 0 / 0 reaches the answer.
      {"sphere, zero length inside", sphere, {0, 1, 0}, {0, 1, 0}, true, kNaN},
      {"cylinder, vertical through: the top cap", cylinder, {0, 5, 0}, {0, -5, 0}, true, 0.3f},
      {"cylinder, vertical from inside", cylinder, {0, 1, 0}, {0, 5, 0}, true, 0.f},
      {"cylinder, vertical outside", cylinder, {1.5f, 5, 0}, {1.5f, -5, 0}, false, 1.1f},
      {"cylinder, through the side", cylinder, {-3, 1, 0}, {3, 1, 0}, true, 1.f / 3.f},
      {"cylinder, above the side", cylinder, {-3, 3, 0}, {3, 3, 0}, false, kNaN},
      {"cylinder, slanting in through the top", cylinder, {0, 4, 0}, {0.5f, 0, 0}, true, 0.5f},
      {"box along z", box, {0, 1, -5}, {0, 1, 5}, true, 0.3f},
      {"box along x", box, {-5, 1, 0}, {5, 1, 0}, true, 0.4f},
      {"box, parallel outside", box, {2, 1, -5}, {2, 1, 5}, false, 1.1f},
      {"box, ends before", box, {0, 1, -5}, {0, 1, -3}, false, 1.1f},
      {"box, start inside", box, {0, 1, 0}, {0, 1, 5}, true, 0.f},
      {"unknown shape", unknown, {0, 1, -5}, {0, 1, 5}, false, 1.1f},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No case expects this value, so a query that never writes t fails wherever a number is
    // expected.
    float t = -7.f;
    EXPECT_EQ(CollisionLib::CheckLineSegmentIntersection(c.target, t, c.p0, c.p1, {0, 0, 0}), c.hit);
    // A NaN is demanded only together with a hit. For a miss marked NaN the value of t is left
    // unchecked.
    if (std::isnan(c.t)) {
      if (c.hit) {
        EXPECT_TRUE(std::isnan(t));
      }
    } else {
      EXPECT_NEAR(t, c.t, 1e-6f);
    }
  }
}

struct LineCase {
  std::string name;
  Vector3 start, end;
  std::uint32_t mask;
  int hit;
};

// The lines run at y = 1, through the centres of the spheres. A start at z 6.5 is already past
// sphere 0, which ends at 6, so the next surface is at 11, shared by slots 3 and 4. At x = 5 a
// line clears both boxes, whose outer edges are at 4.
TEST(CollisionLibLinecast, GoldenTable) {
  const Road road;
  const std::uint32_t all = 0xFFFFFFFFu;
  const LineCase cases[] = {
      {"first surface along the road", {0, 1, 0}, {0, 1, 14}, kEnemy | kBoss, 0},
      {"starting past the first, tie keeps the lower slot", {0, 1, 6.5f}, {0, 1, 14}, kEnemy | kBoss, 3},
      {"same without the boss", {0, 1, 6.5f}, {0, 1, 14}, kEnemy, 4},
      {"into the far box", {0, 1, 15}, {0, 1, 25}, kEnemy, 5},
      {"beside every target", {5, 1, 0}, {5, 1, 30}, all, -1},
      {"height not a number", {0, kNaN, 0}, {0, 1, 14}, all, -1},
  };
  // 77 is neither a slot of this road nor the -1 of a miss, so an entry that its job did not write
  // stands out.
  std::vector<std::int32_t> batch(std::size(cases), 77);
  int job = 0;
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CollisionLib::QueryLinecastCollision(c.start, c.end, c.mask, road.View()), c.hit);
    CollisionLib::QueryAllLinecastCollisions(c.mask, road.View(), job, c.start, c.end, batch);
    EXPECT_EQ(batch[static_cast<std::size_t>(job)], c.hit);
    ++job;
  }
}

struct AheadCase {
  std::string name;
  Vector3 start;
  // The width is the whole band, half of it on each side of start.x. The range is a straight
  // distance in the ground plane.
  float range, width;
  int max;
  std::vector<std::int32_t> hits;
};

// With a range of 4.5, slots 1 and 2 lie within the band but at a distance of sqrt(9 + 16) = 5, so
// they drop out. From (3, 0, 7) the distances are 1 for slot 1, about 5.83 for slots 3 and 4 and
// about 6.08 for slot 2, while slot 0 at z 5 is behind the start.
TEST(CollisionLibAhead, GoldenTable) {
  const Road road;
  const std::uint32_t mask = kEnemy | kObstacle | kBoss;
  const AheadCase cases[] = {
      // Band x -2..2 just reaches the two targets at x = +-3 (half-width 1).
      {"nearest three", {0, 0, 4}, 10, 4, 3, {0, 1, 2}},
      {"no more than there are", {0, 0, 4}, 10, 4, 10, {0, 1, 2, 3, 4}},
      {"count 0", {0, 0, 4}, 10, 4, 0, {}},
      {"beyond the range in the plane, inside the band", {0, 0, 4}, 4.5f, 4, 10, {0}},
      {"sorted by distance, equal ones in slot order", {3, 0, 7}, 10, 14, 10, {1, 3, 4, 2}},
      {"band too narrow", {0, 0, 4}, 10, 1.9f, 10, {0, 3, 4}},
  };
  for (const AheadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int32_t> hits;
    CollisionLib::QueryTargetsAhead(mask, c.max, road.View(), c.start, c.range, c.width, hits);
    EXPECT_EQ(hits, c.hits);
  }
}

struct BoxCase {
  std::string name;
  Vector3 center, half;
  std::uint32_t mask;
  std::vector<std::int32_t> hits;
};

// Touching counts as inside: a half depth of 2 puts the near edge at 8 - 2 = 6, just where sphere
// 0 ends. In x the targets at +-3 begin at +-2, so a half width of 1.9 finds neither.
TEST(CollisionLibBox, GoldenTable) {
  const Road road;
  const std::uint32_t mask = kEnemy | kObstacle | kBoss;
  const BoxCase cases[] = {
      {"the two beside", {0, 0, 8}, {3.5f, 9, 1}, mask, {1, 2}},
      {"height is ignored", {0, 100, 8}, {3.5f, 0, 1}, mask, {1, 2}},
      {"x just short of both", {0, 0, 8}, {1.9f, 9, 1}, mask, {}},
      {"z edge exactly reaches the first", {0, 0, 8}, {3.5f, 9, 2}, mask, {0, 1, 2}},
      {"mask", {0, 0, 8}, {3.5f, 9, 1}, kObstacle, {1}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int32_t> hits;
    CollisionLib::QueryTargetsInBox(c.mask, road.View(), c.center, c.half, hits);
    EXPECT_EQ(hits, c.hits);
  }
}

TEST(CollisionLibBounds, LowerBoundFindsTheFirstSlotNotBelow) {
  const std::vector<Vector3> p{{0, 0, 1}, {0, 0, 2}, {0, 0, 2}, {0, 0, 5}};
  EXPECT_EQ(CollisionLib::LowerBoundZ(p, -10), 0);
  EXPECT_EQ(CollisionLib::LowerBoundZ(p, 2), 1);
  EXPECT_EQ(CollisionLib::LowerBoundZ(p, 2.5f), 3);
  // When every z is below the bound the answer is the count, one past the last slot, so it must be
  // checked before it is used as an index.
  EXPECT_EQ(CollisionLib::LowerBoundZ(p, 6), 4);
  EXPECT_EQ(CollisionLib::LowerBoundZ({}, 0), 0);
  // Pinned only for NaN as the second argument, where the number wins. Nothing here covers the
  // arguments the other way round.
  EXPECT_EQ(CollisionLib::Min(1.f, kNaN), 1.f);
  EXPECT_EQ(CollisionLib::Max(1.f, kNaN), 1.f);
}

}  // namespace
