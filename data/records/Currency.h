/*
 * Groups ten independent 32-bit counters and describes them to generic record code through
 * Fields(), which ties a name to each member pointer.
 */
#pragma once
// The player's spendable resources, a member of the save record.
#include <cstdint>

#include "data/records/BinaryFormat.h"

// The counters are signed and the struct sets no range of its own, so code that spends or adds
// must check the balance first. A new counter needs an entry in Fields() too.
struct Currency {
  std::int32_t Cash = 0;
  std::int32_t Gem = 0;
  std::int32_t Trophy = 0;
  std::int32_t BPKey = 0;
  std::int32_t SkipAds = 0;
  std::int32_t ChallengeToken = 0;
  std::int32_t SkipInterAds = 0;
  std::int32_t PetFeed = 0;
  std::int32_t PetEgg = 0;
  std::int32_t ChallengePoint = 0;

  static constexpr const char* RecordName = "Currency";
  static constexpr auto Fields() {
    return std::make_tuple(Field("Cash", &Currency::Cash), Field("Gem", &Currency::Gem),
                           Field("Trophy", &Currency::Trophy), Field("BPKey", &Currency::BPKey),
                           Field("SkipAds", &Currency::SkipAds), Field("ChallengeToken", &Currency::ChallengeToken),
                           Field("SkipInterAds", &Currency::SkipInterAds), Field("PetFeed", &Currency::PetFeed),
                           Field("PetEgg", &Currency::PetEgg), Field("ChallengePoint", &Currency::ChallengePoint));
  }
};
using CurrencyFormatter = RecordFormatter<Currency>;
