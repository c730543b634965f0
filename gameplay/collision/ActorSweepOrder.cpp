#include "gameplay/collision/ActorSweepOrder.h"

#include <algorithm>

#include "gameplay/collision/CollisionLib.h"

void ActorSweepOrder::Build(std::span<const CombatActorData> actors, float time) {
  const int n = static_cast<int>(actors.size());
  if (n > kMaxActors) {
    order_.clear();
    return;
  }
  order_.resize(static_cast<std::size_t>(n));
  bucketOf_.resize(static_cast<std::size_t>(n));
  z_.resize(static_cast<std::size_t>(n));
  if (n == 0) return;
  // Where each actor ends this frame (the combat job's formula); a dead one, or one whose z is
  // not a number or is infinite, stands nowhere (not a number) and goes first.
  constexpr float kNowhere = std::numeric_limits<float>::quiet_NaN();
  float lo = CollisionLib::kFarAway;
  float hi = -CollisionLib::kFarAway;
  for (int i = 0; i < n; ++i) {
    const CombatActorData& a = actors[static_cast<std::size_t>(i)];
    const float t = CollisionLib::Min(time - a.StartTime, a.Duration);
    float z = a.StartPosition.z + a.Direction.z * a.Speed * t;
    // z - z is 0 for a finite z only.
    if (a.Flags == CapabilityFlags::None || !(z - z == 0.f)) z = kNowhere;
    z_[static_cast<std::size_t>(i)] = z;
    lo = CollisionLib::Min(lo, z);
    hi = CollisionLib::Max(hi, z);
  }
  // About four actors a bucket: a sweep block of sixteen then spans a few buckets.
  const int buckets = std::clamp(n / 4, 1, 4096);
  const float span = hi - lo;
  const float perUnit = span > 0.f && span - span == 0.f ? static_cast<float>(buckets) / span : 0.f;
  starts_.assign(static_cast<std::size_t>(buckets) + 2, 0);
  for (int i = 0; i < n; ++i) {
    const float z = z_[static_cast<std::size_t>(i)];
    // Bucket 0 for nowhere, 1 .. buckets along the road (the cells of a z index from lo).
    const int b = z == z ? 1 + CollisionLib::ZCell(z, lo, perUnit, buckets) : 0;
    bucketOf_[static_cast<std::size_t>(i)] = b;
    ++starts_[static_cast<std::size_t>(b) + 1];
  }
  for (std::size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
  for (int i = 0; i < n; ++i) order_[static_cast<std::size_t>(starts_[static_cast<std::size_t>(bucketOf_[static_cast<std::size_t>(i)])]++)] = i;
}
