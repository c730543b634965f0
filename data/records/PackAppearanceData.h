#pragma once
// How often one offer pack was shown, keyed by its category name.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct PackAppearanceData {
  // The reader constructs with the product id it read; the default only serves that reader.
  explicit PackAppearanceData(NullableText productId = std::nullopt) : ProductId(std::move(productId)) {}
  NullableText ProductId;
  std::int32_t DisplayCount = 0;
  NullableText LastDisplayTime = std::string();
  bool IsIgnoredLastTime = false;
  NullableText CooldownStartTime = std::string();
  std::int32_t LastSkipCount = 0;

  static constexpr const char* RecordName = "PackAppearanceData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("ProductId", &PackAppearanceData::ProductId),
                           Field("DisplayCount", &PackAppearanceData::DisplayCount),
                           Field("LastDisplayTime", &PackAppearanceData::LastDisplayTime),
                           Field("IsIgnoredLastTime", &PackAppearanceData::IsIgnoredLastTime),
                           Field("CooldownStartTime", &PackAppearanceData::CooldownStartTime),
                           Field("LastSkipCount", &PackAppearanceData::LastSkipCount));
  }
};
using PackAppearanceDataFormatter = RecordFormatter<PackAppearanceData>;
