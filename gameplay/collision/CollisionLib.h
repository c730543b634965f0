#pragma once
// The game's hit questions over the collision system's z-sorted target arrays: pure functions
// that jobs may run at once over the same read-only arrays. Every query answers sorted slots,
// which CollisionSystem::GetTargetBySortedIndex turns into targets.
//
// The attacker is an upright cylinder standing on its point P: radius size.x, from P.y up to
// P.y + 2 * size.y. Targets are shaped by their ColliderData around their foot point. All
// arithmetic is in 32-bit floats; a minimum or maximum keeps its first operand when the second
// is not a number.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/MathTypes.h"
#include "gameplay/components/ColliderData.h"

// The three sorted arrays every query reads.
struct SortedTargets {
  std::span<const eng::Vector3> Positions;
  std::span<const std::uint32_t> Masks;
  std::span<const ColliderData> Colliders;
  // Optional, per slot, the swept queries' quick rejection as the collision system precomputes
  // it: z - Size.x, x - Size.x, x + Size.x. Read only when as long as Positions; the answers are
  // the same with or without them.
  std::span<const float> NearZ{};
  std::span<const float> MinX{};
  std::span<const float> MaxX{};
  // Optional, a coarse index of the slots by z, so that a lower bound searches a few slots:
  // ZCells[c] is the first slot whose cell (CollisionLib::ZCell with ZOrigin and ZCellsPerUnit)
  // is not below c, for every c up to the cell count, and the last entry is the slot count. Only
  // made over positions whose z are all numbers below the sort's padding key, which the sort
  // leaves ascending; the answers are the same with or without it.
  std::span<const std::int32_t> ZCells{};
  float ZOrigin = 0.f;
  float ZCellsPerUnit = 0.f;
};

// A candidate of QueryTargetsAhead.
struct TargetAheadCandidate {
  std::int32_t Index = 0;
  float DistSq = 0.f;
};

class CollisionLib {
 public:
  static constexpr float kFarAway = std::numeric_limits<float>::max();

  // min and max that keep the first operand when the second is not a number.
  static constexpr float Min(float a, float b) { return b < a ? b : a; }
  static constexpr float Max(float a, float b) { return b > a ? b : a; }

  // First sorted slot whose z is not below `threshold`; the count when there is none.
  static int LowerBoundZ(std::span<const eng::Vector3> positions, float threshold);
  // The same answer, through the targets' z index when they have one.
  static int IndexedLowerBoundZ(const SortedTargets& targets, float threshold);
  // The cell of z in a z index of `cells` cells from `origin`: never smaller for a larger z, so
  // every slot below cell c has a z below any z of cell c. Cell 0 for what is not a number.
  static int ZCell(float z, float origin, float perUnit, int cells) {
    const float f = (z - origin) * perUnit;
    if (!(f > 0.f)) return 0;
    return f < static_cast<float>(cells - 1) ? static_cast<int>(f) : cells - 1;
  }

  // Sorted slot of the nearest target the swept cylinder meets, or -1.
  static int QueryBestSweptCollision(eng::Vector3 start, eng::Vector3 end, eng::Vector2 size, std::uint32_t mask,
                                     const SortedTargets& targets);
  // Appends the slot of every target the swept cylinder meets, in sorted order.
  static void QueryAllSweptCollisions(std::uint32_t mask, const SortedTargets& targets, eng::Vector3 start,
                                      eng::Vector3 end, eng::Vector2 size, std::vector<std::int32_t>& hits);
  // The sweep against one target tested at its own position (no near-point shift).
  static bool QueryBestSweptCollisionWithSingleTarget(std::uint32_t mask, std::uint32_t targetBits,
                                                      const ColliderData& collider, eng::Vector3 start,
                                                      eng::Vector3 end, eng::Vector2 size, eng::Vector3 targetPosition);
  // Sorted slot of the target whose surface the segment reaches first, or -1.
  static int QueryLinecastCollision(eng::Vector3 start, eng::Vector3 end, std::uint32_t mask, const SortedTargets& targets);
  // The same answer written to results[jobIndex] (the batch form of pet shots).
  static void QueryAllLinecastCollisions(std::uint32_t mask, const SortedTargets& targets, int jobIndex,
                                         eng::Vector3 start, eng::Vector3 end, std::span<std::int32_t> results);
  // Up to maxCount of the nearest targets ahead of `start` within `range` and a band `width`
  // wide, nearest first (equal distances keep sorted order).
  static void QueryTargetsAhead(std::uint32_t mask, int maxCount, const SortedTargets& targets, eng::Vector3 start,
                                float range, float width, std::vector<std::int32_t>& hits);
  // Every target overlapping the box in x and z (y is ignored), in sorted order.
  static void QueryTargetsInBox(std::uint32_t mask, const SortedTargets& targets, eng::Vector3 center,
                                eng::Vector3 halfExtents, std::vector<std::int32_t>& hits);

  // The attacker cylinder standing at p against the target shape at its foot point.
  static bool CheckCylinderCollision(eng::Vector3 p, eng::Vector2 size, eng::Vector3 targetPosition,
                                     const ColliderData& collider);
  // Whether the segment meets the target shape; t is the parameter of the first contact
  // (0 at start, 1 at end), 1.1 when there is none.
  static bool CheckLineSegmentIntersection(const ColliderData& collider, float& t, eng::Vector3 p0, eng::Vector3 p1,
                                           eng::Vector3 targetPosition);

 private:
  template <typename OnHit>
  static void Sweep(eng::Vector3 start, eng::Vector3 end, eng::Vector2 size, std::uint32_t mask,
                    const SortedTargets& targets, OnHit&& onHit);
  static int Linecast(eng::Vector3 start, eng::Vector3 end, std::uint32_t mask, const SortedTargets& targets,
                      float initialBest);
};
