/*
 * Answers collision queries against targets held in arrays sorted by ascending z: swept upright
 * cylinders, line casts, and searches ahead or in a box. A query over the arrays finds its first
 * slot by a lower bound in z, walks upward until the targets lie too far, and drops the rest by
 * mask and x before the exact test. Hits are reported as slots of the sorted arrays. The binary
 * search and the early exits both depend on that order, and the arrays must stay parallel, slot
 * for slot.
 */
#include "gameplay/collision/CollisionLib.h"

#include <algorithm>
#include <cmath>

#include "gameplay/collision/CpuFeatures.h"
#if DOVALETH_HAVE_AVX2_PATHS
#include <immintrin.h>
#endif

namespace {

using eng::Vector2;
using eng::Vector3;

// max(0, min(1, v)): a value that is not a number clamps to 1.
constexpr float Clamp01(float v) { return CollisionLib::Max(0.f, CollisionLib::Min(1.f, v)); }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Where along the sweep the attacker stands when it comes closest to `aim`.
Vector3 ClosestSweepPoint(Vector3 start, Vector3 d, float lenSq, Vector3 aim) {
  // Projects the aim onto the sweep and clamps to its ends: a sweep of 10 along z with the aim 4
  // ahead gives 40 / 100 = 0.4. A sweep shorter than about 0.03 counts as standing at its start,
  // which avoids dividing by almost zero.
  const float s = lenSq < 0.001f ? 0.f : Clamp01(Dot(d, aim - start) / lenSq);
  return start + d * s;
}

}  // namespace

// Finds the first slot whose z is not below the threshold, or the size when there is none. For z
// values 1, 3, 3, 7 and threshold 3 the answer is 1, the first of the equal ones.
int CollisionLib::LowerBoundZ(std::span<const Vector3> positions, float threshold) {
  int lo = 0;
  int hi = static_cast<int>(positions.size());
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (positions[static_cast<std::size_t>(mid)].z < threshold) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// Gives the same answer as LowerBoundZ, but searches only the slots of the cell that the threshold
// falls in. Cell c covers the slots from ZCells[c] up to ZCells[c + 1], so one cell needs two
// entries; with fewer, the whole array is searched.
int CollisionLib::IndexedLowerBoundZ(const SortedTargets& targets, float threshold) {
  const std::size_t entries = targets.ZCells.size();
  if (entries < 2) return LowerBoundZ(targets.Positions, threshold);
  // Slots of lower cells have a z below the threshold, slots of higher cells one above it.
  const int c = ZCell(threshold, targets.ZOrigin, targets.ZCellsPerUnit, static_cast<int>(entries) - 1);
  const int n = static_cast<int>(targets.Positions.size());
  // Both bounds are held within the slot count, so the search can't read past Positions. If all
  // slots of the cell are below the threshold, the result is hi, where the next cell begins.
  int hi = std::min(n, static_cast<int>(targets.ZCells[static_cast<std::size_t>(c) + 1]));
  int lo = std::clamp(static_cast<int>(targets.ZCells[static_cast<std::size_t>(c)]), 0, hi);
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (targets.Positions[static_cast<std::size_t>(mid)].z < threshold) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

#if DOVALETH_HAVE_AVX2_PATHS
namespace {

// The sweep's scan over eight slots from `i`: bit l is set for a slot that passes the mask and
// the quick x test, and lies before the first slot that passes the mask beyond farZ (its lane
// goes to *stop, 8 when there is none). The compares are the scalar loop's: "not below" and
// "not above" hold for a value that is not a number, "above" does not.
DOVALETH_TARGET_AVX2 unsigned SweepBlock8(const float* nearZ, const float* minX, const float* maxX,
                                          const std::uint32_t* masks, std::uint32_t mask, float farZ, float loX,
                                          float hiX, int* stop) {
  const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(masks));
  // The compare marks lanes that share no bit with the mask, and the xor with all ones flips this
  // to the lanes that do.
  const __m256 pass = _mm256_castsi256_ps(
      _mm256_xor_si256(_mm256_cmpeq_epi32(_mm256_and_si256(m, _mm256_set1_epi32(static_cast<int>(mask))), _mm256_setzero_si256()),
                       _mm256_set1_epi32(-1)));
  // Only a slot that passes the mask may end the scan, because the scalar loop skips the others
  // before it looks at their z.
  const __m256 beyond = _mm256_and_ps(pass, _mm256_cmp_ps(_mm256_loadu_ps(nearZ), _mm256_set1_ps(farZ), _CMP_GT_OQ));
  const __m256 inX = _mm256_and_ps(_mm256_cmp_ps(_mm256_loadu_ps(maxX), _mm256_set1_ps(loX), _CMP_NLT_UQ),
                                   _mm256_cmp_ps(_mm256_loadu_ps(minX), _mm256_set1_ps(hiX), _CMP_NGT_UQ));
  unsigned bits = static_cast<unsigned>(_mm256_movemask_ps(_mm256_and_ps(pass, inX)));
  const unsigned stops = static_cast<unsigned>(_mm256_movemask_ps(beyond));
  *stop = stops ? __builtin_ctz(stops) : 8;
  // Keeps the lanes before the stop: for a stop at lane 3 the mask is 7, which leaves lanes 0 to
  // 2. A stop at lane 0 leaves none.
  if (stops) bits &= (1u << *stop) - 1u;
  return bits;
}

}  // namespace
#endif

// Shared core of the swept queries. Each slot that survives the quick tests is checked once, with
// the attacker placed where its sweep comes closest to the target. onHit receives the slot and the
// squared distance, in ascending slot order, and ends the sweep by returning false.
template <typename OnHit>
void CollisionLib::Sweep(Vector3 start, Vector3 end, Vector2 size, std::uint32_t mask, const SortedTargets& targets,
                         OnHit&& onHit) {
  const Vector3 d = end - start;
  const float lenSq = Dot(d, d);
  const float minX = Min(start.x, end.x);
  const float maxX = Max(start.x, end.x);
  const float maxZ = Max(start.z, end.z);
  const float farZ = maxZ + size.x + 2.f;
  const float loX = minX - size.x;
  const float hiX = maxX + size.x;
  const int n = static_cast<int>(targets.Positions.size());
  // The full test of a slot that passed the quick ones; false ends the sweep.
  auto test = [&](int i) {
    const auto k = static_cast<std::size_t>(i);
    const Vector3 q = targets.Positions[k];
    const ColliderData& c = targets.Colliders[k];
    // The target is tested as placed at its near side: a box is met Size.z earlier.
    const float e = c.Type == ShapeType::Box ? c.Size.z : c.Size.x;
    const Vector3 nearPoint(q.x, q.y, q.z - e);
    // Size.y above the base is the middle height of every shape, so the sweep is aimed at the
    // target's centre rather than its foot.
    const Vector3 p = ClosestSweepPoint(start, d, lenSq, Vector3(nearPoint.x, nearPoint.y + c.Size.y, nearPoint.z));
    if (!CheckCylinderCollision(p, size, nearPoint, c)) return true;
    // Measured from the attacker's base point to the base of the shifted target, so a difference
    // in height counts too.
    const Vector3 gap = nearPoint - p;
    return onHit(i, Dot(gap, gap));
  };
  // Shifted to its near side, a target ends at its own z. One that lies more than the attacker's
  // radius before the sweep therefore can't touch it, and the further 2 is margin.
  int i = IndexedLowerBoundZ(targets, Min(start.z, end.z) - size.x - 2.f);
#if DOVALETH_HAVE_AVX2_PATHS
  const auto len = static_cast<std::size_t>(n);
  // The eight-wide path needs all four extra arrays at full length. To agree with the scalar loop,
  // NearZ must hold z - Size.x, and MinX and MaxX must hold x - Size.x and x + Size.x.
  if (targets.NearZ.size() == len && targets.MinX.size() == len && targets.MaxX.size() == len &&
      targets.Masks.size() == len && collision_cpu::HaveAvx2()) {
    for (; i + 8 <= n; i += 8) {
      const auto k = static_cast<std::size_t>(i);
      int stop = 8;
      unsigned bits = SweepBlock8(&targets.NearZ[k], &targets.MinX[k], &targets.MaxX[k], &targets.Masks[k], mask, farZ,
                                  loX, hiX, &stop);
      // Clearing the lowest set bit each time visits the lanes in ascending order, as the scalar
      // loop would, which the tie rule of the best-hit query relies on.
      for (; bits != 0; bits &= bits - 1)
        if (!test(i + __builtin_ctz(bits))) return;
      if (stop < 8) return;
    }
  }
#endif
  // Handles every slot when the wide path is not taken, and otherwise the up to seven left over:
  // from slot 0 of 21, blocks cover 0 to 15 and this loop 16 to 20.
  for (; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if ((targets.Masks[k] & mask) == 0) continue;
    const Vector3 q = targets.Positions[k];
    const float sx = targets.Colliders[k].Size.x;
    if (q.z - sx > farZ) break;
    // Every shape counts Size.x as its half-width for this cheap rejection.
    if (q.x + sx < loX || q.x - sx > hiX) continue;
    if (!test(i)) return;
  }
}

// Returns the slot with the smallest squared distance, or -1 without a hit. The callback never
// ends the sweep early, because a later slot in z can still be nearer.
int CollisionLib::QueryBestSweptCollision(Vector3 start, Vector3 end, Vector2 size, std::uint32_t mask,
                                          const SortedTargets& targets) {
  int best = -1;
  float bestDistSq = kFarAway;
  Sweep(start, end, size, mask, targets, [&](int slot, float distSq) {
    // Ties keep the earlier sorted slot.
    if (distSq < bestDistSq) {
      bestDistSq = distSq;
      best = slot;
    }
    return true;
  });
  return best;
}

// Appends to hits in slot order and does not clear what the caller already has there.
void CollisionLib::QueryAllSweptCollisions(std::uint32_t mask, const SortedTargets& targets, Vector3 start, Vector3 end,
                                           Vector2 size, std::vector<std::int32_t>& hits) {
  Sweep(start, end, size, mask, targets, [&](int slot, float) {
    hits.push_back(slot);
    return true;
  });
}

// Checks one known target without the sorted arrays. The target is tested at its own position
// here, not moved to its near side as in Sweep, so the two can differ for the same pair.
bool CollisionLib::QueryBestSweptCollisionWithSingleTarget(std::uint32_t mask, std::uint32_t targetBits,
                                                           const ColliderData& collider, Vector3 start, Vector3 end,
                                                           Vector2 size, Vector3 targetPosition) {
  if ((mask & targetBits) == 0) return false;
  const Vector3 d = end - start;
  const Vector3 aim(targetPosition.x, targetPosition.y + collider.Size.y, targetPosition.z);
  const Vector3 p = ClosestSweepPoint(start, d, Dot(d, d), aim);
  return CheckCylinderCollision(p, size, targetPosition, collider);
}

// Returns the slot that the segment meets first, or -1. Only a t below initialBest counts, and of
// equal ones the earlier slot stays.
int CollisionLib::Linecast(Vector3 start, Vector3 end, std::uint32_t mask, const SortedTargets& targets,
                           float initialBest) {
  const float minX = Min(start.x, end.x);
  const float maxX = Max(start.x, end.x);
  const float maxZ = Max(start.z, end.z);
  const int n = static_cast<int>(targets.Positions.size());
  int best = -1;
  float bestT = initialBest;
  // A target can reach past its own z, so the scan begins 5 before the segment. This relies on
  // targets that extend no further than that along z.
  for (int i = IndexedLowerBoundZ(targets, Min(start.z, end.z) - 5.f); i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if ((targets.Masks[k] & mask) == 0) continue;
    const Vector3 q = targets.Positions[k];
    const ColliderData& c = targets.Colliders[k];
    // The larger half side serves for both x and z, so the quick rejection is never tighter than
    // the box itself.
    const float e = c.Type == ShapeType::Box ? Max(c.Size.x, c.Size.z) : c.Size.x;
    if (q.z - e > maxZ) break;
    if (q.x + e < minX || q.x - e > maxX) continue;
    float t = 0.f;
    if (CheckLineSegmentIntersection(c, t, start, end, q) && t < bestT) {
      bestT = t;
      best = i;
    }
  }
  return best;
}

int CollisionLib::QueryLinecastCollision(Vector3 start, Vector3 end, std::uint32_t mask, const SortedTargets& targets) {
  return Linecast(start, end, mask, targets, kFarAway);
}

// Writes just the entry at jobIndex, which must exist in results, and stores -1 there when nothing
// is hit.
void CollisionLib::QueryAllLinecastCollisions(std::uint32_t mask, const SortedTargets& targets, int jobIndex,
                                              Vector3 start, Vector3 end, std::span<std::int32_t> results) {
  // t of a hit never exceeds 1, so starting from 2 gives the single query's answer.
  results[static_cast<std::size_t>(jobIndex)] = Linecast(start, end, mask, targets, 2.f);
}

// Collects targets in a strip in front of start, sorts them by distance and appends the nearest
// maxCount. Distance is taken in the ground plane between centres, so height plays no part.
void CollisionLib::QueryTargetsAhead(std::uint32_t mask, int maxCount, const SortedTargets& targets, Vector3 start,
                                     float range, float width, std::vector<std::int32_t>& hits) {
  std::vector<TargetAheadCandidate> candidates;
  candidates.reserve(64);
  const float half = width / 2.f;
  const float farZ = start.z + range;
  const float rangeSq = range * range;
  const int n = static_cast<int>(targets.Positions.size());
  for (int i = IndexedLowerBoundZ(targets, start.z - 0.1f); i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Vector3 q = targets.Positions[k];
    // Written as a negation so that a z that is not a number also ends the scan.
    if (!(q.z <= farZ)) break;
    if ((targets.Masks[k] & mask) == 0) continue;
    const float sx = targets.Colliders[k].Size.x;
    // A target counts when its width overlaps the strip, even if its centre lies outside.
    if (!(q.x + sx >= start.x - half && q.x - sx <= start.x + half)) continue;
    const float dx = q.x - start.x;
    const float dz = q.z - start.z;
    const float distSq = dx * dx + dz * dz;
    // Rounds off the strip's far corners: with range 10, a target 3 aside and 9.8 ahead has a
    // squared distance of about 105 and is dropped, although its z is in range.
    if (!(distSq <= rangeSq)) continue;
    candidates.push_back({i, distSq});
  }
  // Neighbours swap only when the first is strictly farther: equal distances keep slot order.
  const std::size_t count = candidates.size();
  // Each pass moves the farthest remaining candidate to the end, so the next pass can stop one
  // earlier.
  for (std::size_t pass = 0; pass + 1 < count; ++pass)
    for (std::size_t j = 0; j + 1 < count - pass; ++j)
      if (candidates[j].DistSq > candidates[j + 1].DistSq) std::swap(candidates[j], candidates[j + 1]);
  // A maxCount of zero or less makes the loop below append nothing.
  const int take = maxCount < static_cast<int>(count) ? maxCount : static_cast<int>(count);
  for (int i = 0; i < take; ++i) hits.push_back(candidates[static_cast<std::size_t>(i)].Index);
}

// Looks only at x and z: the box's height and the targets' heights are ignored. Each shape counts
// as a square with half side Size.x, and touching edges are a hit.
void CollisionLib::QueryTargetsInBox(std::uint32_t mask, const SortedTargets& targets, Vector3 center,
                                     Vector3 halfExtents, std::vector<std::int32_t>& hits) {
  const float nearZ = center.z - halfExtents.z;
  const float farZ = center.z + halfExtents.z;
  const int n = static_cast<int>(targets.Positions.size());
  // The 5 on either side allows for the targets' own extent, and the overlap test below decides.
  // Targets are expected to reach no further than that.
  for (int i = IndexedLowerBoundZ(targets, nearZ - 5.f); i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Vector3 q = targets.Positions[k];
    if (!(farZ >= q.z - 5.f)) break;
    if ((targets.Masks[k] & mask) == 0) continue;
    const float sx = targets.Colliders[k].Size.x;
    if (farZ >= q.z - sx && nearZ <= q.z + sx && center.x - halfExtents.x <= q.x + sx &&
        center.x + halfExtents.x >= q.x - sx)
      hits.push_back(i);
  }
}

// Tests an upright cylinder standing on p, with radius size.x and half height size.y, against a
// shape whose base is at c. The height ranges must overlap first; then the outlines are compared
// in the ground plane.
bool CollisionLib::CheckCylinderCollision(Vector3 p, Vector2 size, Vector3 c, const ColliderData& collider) {
  const float r = size.x;
  const float h = size.y;
  float bottom = 0.f;
  float top = 0.f;
  switch (collider.Type) {
    case ShapeType::Sphere:
      // The sphere's centre is Size.y above its base point: with Size.y 1 and radius 1 at height 0
      // it spans 0 to 2.
      bottom = c.y + collider.Size.y - collider.Size.x;
      top = c.y + collider.Size.y + collider.Size.x;
      break;
    case ShapeType::Box:
    case ShapeType::Cylinder:
      bottom = c.y;
      top = c.y + 2.f * collider.Size.y;
      break;
  }
  // Both compares are strict, so shapes that just touch in height go on to the next test.
  if (p.y > top || p.y + 2.f * h < bottom) return false;
  switch (collider.Type) {
    case ShapeType::Box: {
      // The point of the rectangle nearest to p. When p is inside, it is p itself and the distance
      // is 0.
      const float cx = Max(c.x - collider.Size.x, Min(c.x + collider.Size.x, p.x));
      const float cz = Max(c.z - collider.Size.z, Min(c.z + collider.Size.z, p.z));
      const float dx = p.x - cx;
      const float dz = p.z - cz;
      return dx * dx + dz * dz <= r * r;
    }
    case ShapeType::Sphere:
    case ShapeType::Cylinder: {
      const float dx = p.x - c.x;
      const float dz = p.z - c.z;
      // Two circles meet when their centres are no further apart than both radii: for 0.5 and 1,
      // an offset of 1 on both axes gives 2 against 2.25, a hit. A sphere is treated here as a
      // cylinder of its full radius.
      const float reach = r + collider.Size.x;
      return dx * dx + dz * dz <= reach * reach;
    }
  }
  return false;
}

// On a hit, t is the share of the way from p0 to p1, between 0 and 1, where the shape is met.
// After a miss, t must not be used as a position.
bool CollisionLib::CheckLineSegmentIntersection(const ColliderData& collider, float& t, Vector3 p0, Vector3 p1,
                                                Vector3 q) {
  t = 1.1f;
  const Vector3 d = p1 - p0;
  switch (collider.Type) {
    case ShapeType::Sphere: {
      const float r = collider.Size.x;
      const Vector3 m = p0 - Vector3(q.x, q.y + collider.Size.y, q.z);
      // Solves a*t^2 + 2*b*t + c = 0 for the distance r from the centre. For a segment of 10 along
      // z and a sphere of radius 1 centred 5 ahead, a is 100, b -50 and c 24, so the roots are 0.4
      // and 0.6.
      const float b = Dot(d, m);
      const float a = Dot(d, d);
      const float c = Dot(m, m) - r * r;
      const float disc = b * b - a * c;
      if (disc < 0.f) return false;
      const float sq = std::sqrt(disc);
      const float t1 = (-b - sq) / a;
      const float t2 = (-b + sq) / a;
      if (Min(t1, t2) > 1.f || Max(t1, t2) < 0.f) return false;
      // A segment that begins inside the sphere has a negative first root and is met at its start.
      t = Max(Min(t1, t2), 0.f);
      return true;
    }
    case ShapeType::Cylinder: {
      const float r = collider.Size.x;
      const float bottom = q.y;
      const float top = q.y + 2.f * collider.Size.y;
      // Where the segment's line crosses the two cap heights. These are meaningful only when it
      // rises or falls.
      const float tTop = (top - p0.y) / d.y;
      const float tBottom = (bottom - p0.y) / d.y;
      const float fx = p0.x - q.x;
      const float fz = p0.z - q.z;
      const float a = d.x * d.x + d.z * d.z;
      if (a < 0.00001f) {
        // Almost vertical: inside the circle it meets the nearer cap.
        if (fx * fx + fz * fz > r * r) return false;
        t = Min(tBottom, tTop);
        if (t > 1.f || Max(tBottom, tTop) < 0.f) return false;
        // A start between the caps gives a negative value, which becomes a hit at the start.
        if (!(t >= 0.f)) t = 0.f;
        return true;
      }
      const float b = d.x * fx + d.z * fz;
      const float disc = b * b - a * (fx * fx + fz * fz - r * r);
      if (disc < 0.f) return false;
      const float sq = std::sqrt(disc);
      t = kFarAway;
      for (const float root : {(-b - sq) / a, (-b + sq) / a}) {
        if (root < 0.f || root > 1.f) continue;
        const float y = p0.y + root * d.y;
        // The roots belong to a side wall without ends, so the height at each must lie between the
        // caps.
        if (y >= bottom && y <= top && root < t) t = root;
      }
      // A level segment would have divided by nearly zero above, so its cap values are not looked
      // at.
      if (std::fabs(d.y) > 0.00001f) {
        for (const float cap : {tBottom, tTop}) {
          if (cap < 0.f || cap > 1.f) continue;
          const float cx = p0.x + cap * d.x - q.x;
          const float cz = p0.z + cap * d.z - q.z;
          // A cap is hit only inside its circle, and it replaces a side hit that comes later along
          // the segment.
          if (cx * cx + cz * cz <= r * r && cap <= t) t = cap;
        }
      }
      // With neither side nor cap hit, t is still kFarAway and this reports a miss.
      return !(t > 1.f);
    }
    // Cuts the segment's range 0 to 1 down to the part between each pair of faces. For a segment
    // from z 0 to 10 and faces at z 4 and 6, z leaves 0.4 to 0.6, and t is 0.4 if x and y are
    // inside throughout.
    case ShapeType::Box: {
      const float lo[3] = {q.x - collider.Size.x, q.y, q.z - collider.Size.z};
      const float hi[3] = {q.x + collider.Size.x, q.y + 2.f * collider.Size.y, q.z + collider.Size.z};
      const float o[3] = {p0.x, p0.y, p0.z};
      const float dir[3] = {d.x, d.y, d.z};
      float tmin = 0.f;
      float tmax = 1.f;
      for (int axis = 0; axis < 3; ++axis) {
        // A segment parallel to a pair of faces never crosses them: it misses when it runs outside
        // them, and otherwise the axis sets no limit.
        if (std::fabs(dir[axis]) < 0.00001f) {
          if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
          continue;  // x: tmin 0, tmax 1 as they start
        }
        const float s1 = (lo[axis] - o[axis]) / dir[axis];
        const float s2 = (hi[axis] - o[axis]) / dir[axis];
        if (axis == 0) {
          tmin = Max(Min(s1, s2), 0.f);
          tmax = Min(Max(s1, s2), 1.f);
        } else {
          tmin = Max(tmin, Min(s1, s2));
          tmax = Min(tmax, Max(s1, s2));
        }
      }
      // The axes have no common stretch, so the segment is never between all three pairs of faces
      // at once.
      if (tmin > tmax) return false;
      t = tmin;
      return true;
    }
  }
  return false;
}
