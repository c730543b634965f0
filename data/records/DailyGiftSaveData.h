/*
 * Keeps the calendar's three integers and one text, and lists them by name in Fields() for generic
 * record code.
 */
#pragma once
// The daily-gift calendar: week, day reached, day claimed and the last claim.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct DailyGiftSaveData {
  std::int32_t WeekId = 0;
  std::int32_t DayProcess = 0;
  std::int32_t DayClaimed = 0;
  // Starts null, not empty. BinaryWriter keeps the two apart, with header -1 for null and 0 for
  // empty, so test for a value before reading the text.
  NullableText LastClaimDailyGiftTimeString;

  static constexpr const char* RecordName = "DailyGiftSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("WeekId", &DailyGiftSaveData::WeekId),
                           Field("DayProcess", &DailyGiftSaveData::DayProcess),
                           Field("DayClaimed", &DailyGiftSaveData::DayClaimed),
                           Field("LastClaimDailyGiftTimeString", &DailyGiftSaveData::LastClaimDailyGiftTimeString));
  }
};
using DailyGiftSaveDataFormatter = RecordFormatter<DailyGiftSaveData>;
