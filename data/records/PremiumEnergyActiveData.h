/*
 * Keeps the active flag of the premium energy period beside its end date.
 */
#pragma once
// The premium energy period (end as a "yyyy-MM-dd" date).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct PremiumEnergyActiveData {
  // Not derived from EndTimeString: the flag can be true while the end is null or past, so check
  // both.
  bool IsActive = false;
  NullableText EndTimeString;

  static constexpr const char* RecordName = "PremiumEnergyActiveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("IsActive", &PremiumEnergyActiveData::IsActive),
                           Field("EndTimeString", &PremiumEnergyActiveData::EndTimeString));
  }
};
using PremiumEnergyActiveDataFormatter = RecordFormatter<PremiumEnergyActiveData>;
