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
  // Entries change by copy on write (see Writable): a save may hold this table and its entries.
  NullableDict<std::string, RecordRef<const PackAppearanceData>> Data =
      eng::OrderedMap<std::string, RecordRef<const PackAppearanceData>>{};

  // The stored entry of the category; a category never shown gets a new entry that is NOT
  // added (a caller that changes a copy adds it). A missing dictionary is created and kept.
  RecordRef<const PackAppearanceData> GetPackAppearanceData(const std::string& category);

  static constexpr const char* RecordName = "PackAppearanceSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("Data", &PackAppearanceSaveData::Data));
  }
};
using PackAppearanceSaveDataFormatter = RecordFormatter<PackAppearanceSaveData>;
