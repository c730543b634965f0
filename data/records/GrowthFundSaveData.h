/*
 * Records a fund's id, its premium flag and two separate lists of claimed indices, all named in
 * Fields() for generic record code.
 */
#pragma once
// One growth fund, the value under its id in the player record.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct GrowthFundSaveData {
  // Has to be spelled out: the constructor below would otherwise suppress it, and a record could
  // not be made without an id.
  GrowthFundSaveData() = default;
  explicit GrowthFundSaveData(NullableText fundId) : FundID(std::move(fundId)) {}
  NullableText FundID;
  bool IsPremiumUnlocked = false;
  // Both lists start present but empty. The type also allows null, so check before using one.
  NullableList<std::int32_t> ClaimedFreeIndices = std::vector<std::int32_t>{};
  NullableList<std::int32_t> ClaimedPremiumIndices = std::vector<std::int32_t>{};

  static constexpr const char* RecordName = "GrowthFundSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("FundID", &GrowthFundSaveData::FundID),
                           Field("IsPremiumUnlocked", &GrowthFundSaveData::IsPremiumUnlocked),
                           Field("ClaimedFreeIndices", &GrowthFundSaveData::ClaimedFreeIndices),
                           Field("ClaimedPremiumIndices", &GrowthFundSaveData::ClaimedPremiumIndices));
  }
};
using GrowthFundSaveDataFormatter = RecordFormatter<GrowthFundSaveData>;
