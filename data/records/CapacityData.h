/*
 * Holds three integers that start at 0 and pairs each with its name in Fields(), the list through
 * which generic code reaches them; a member missing from that tuple stays invisible to such code.
 */
#pragma once
// The capacity upgrade of the current era.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct CapacityData {
  std::int32_t Level = 0;
  std::int32_t Progress = 0;
  std::int32_t Capacity = 0;

  static constexpr const char* RecordName = "CapacityData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("Level", &CapacityData::Level),
                           Field("Progress", &CapacityData::Progress),
                           Field("Capacity", &CapacityData::Capacity));
  }
};
using CapacityDataFormatter = RecordFormatter<CapacityData>;
