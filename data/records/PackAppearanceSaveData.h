#pragma once
// The offer-pack appearance history.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"
#include "data/records/PackAppearanceData.h"

struct PackAppearanceSaveData {
  NullableDict<std::string, RecordRef<PackAppearanceData>> Data = eng::OrderedMap<std::string, RecordRef<PackAppearanceData>>{};

  // The stored entry of the category; a category never shown gets a new entry that is NOT
  // added (a caller that changes it adds it). A missing dictionary is created and kept.
  RecordRef<PackAppearanceData> GetPackAppearanceData(const std::string& category);

  static constexpr const char* RecordName = "PackAppearanceSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("Data", &PackAppearanceSaveData::Data));
  }
};
using PackAppearanceSaveDataFormatter = RecordFormatter<PackAppearanceSaveData>;
