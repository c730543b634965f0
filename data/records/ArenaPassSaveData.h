/*
 * Stores the claimed rewards of both pass tracks and the premium flag as one record, in the order
 * Fields() gives.
 */
#pragma once
// Claims of the arena pass of the tower-attack challenge.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct ArenaPassSaveData {
  // A new record starts with empty lists, but one read from data that lacks them gets null, so
  // check before use.
  NullableList<std::int32_t> BasicRewardList = std::vector<std::int32_t>{};
  NullableList<std::int32_t> PremiumRewardList = std::vector<std::int32_t>{};
  bool IsPremium = false;

  static constexpr const char* RecordName = "ArenaPassSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("BasicRewardList", &ArenaPassSaveData::BasicRewardList),
                           Field("PremiumRewardList", &ArenaPassSaveData::PremiumRewardList),
                           Field("IsPremium", &ArenaPassSaveData::IsPremium));
  }
};
using ArenaPassSaveDataFormatter = RecordFormatter<ArenaPassSaveData>;
