#pragma once
// The order the combat sweep visits its actors in: by the road z each one reaches this frame,
// a few actors to a bucket. The sweep's blocks are claimed in that order, so each block reads
// one stretch of the sorted targets and the threads share few of their cache lines (the sync
// has just rewritten the lines of every target that moved). Every actor still writes only its
// own transform and result, so the results are the same in any order.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "gameplay/collision/CombatActorData.h"

class ActorSweepOrder {
 public:
  // Above this many actors the order costs more than it saves: the sweep's reads of the actor
  // arrays, in road order, no longer stay in the nearest caches, and the build itself grows
  // (the combat step benchmark at 10,000 actors). Index order is kept then.
  static constexpr int kMaxActors = 4096;

  // Orders the actors by where they stand at `time` (the combat job's own formula); actors at
  // the same place, or nowhere in particular, keep their index order.
  void Build(std::span<const CombatActorData> actors, float time);
  // A permutation of the actor indices of the last Build; empty above kMaxActors.
  std::span<const std::int32_t> Order() const { return order_; }

 private:
  std::vector<std::int32_t> order_;
  std::vector<std::int32_t> bucketOf_;
  std::vector<float> z_;
  std::vector<std::int32_t> starts_;
};
