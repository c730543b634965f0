#pragma once
// What an upgrade, hero or item costs. A configuration value, never stored in the save record.
#include <cstdint>

struct Price {
  std::int32_t Cash = 0;
  std::int32_t Gem = 0;
  std::int32_t Ads = 0;
  std::int32_t EventId = 0;
  std::int32_t Trophy = 0;
  std::int32_t ChallengeToken = 0;
  std::int32_t PetFeed = 0;

  friend bool operator==(const Price&, const Price&) = default;
};
