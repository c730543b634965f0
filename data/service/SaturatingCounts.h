#pragma once
// Counts and balances of the player's record stay inside 32 bits: a sum past either edge stays
// at that edge instead of wrapping (a hostile or very old save near the edge must not turn a
// balance negative or a counter back to the start).
#include <algorithm>
#include <cstdint>
#include <limits>

namespace saturating {

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// The 64-bit value held to the 32-bit range.
constexpr std::int32_t Clamp(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, kMin, kMax)); }
// value + amount, held to the 32-bit range.
constexpr std::int32_t Add(std::int32_t value, std::int64_t amount) { return Clamp(static_cast<std::int64_t>(value) + amount); }
// value + amount, floored at 0 (balances) and held below the top.
constexpr std::int32_t AddFloored(std::int32_t value, std::int64_t amount) {
  return static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(value) + amount, std::int64_t{0}, kMax));
}
// One more, staying at the top once there.
constexpr void Increment(std::int32_t& v) {
  if (v < kMax) ++v;
}

}  // namespace saturating
