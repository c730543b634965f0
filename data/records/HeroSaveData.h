#pragma once
// One owned hero, the value under its id in the player record.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct HeroSaveData {
  std::int32_t HeroId = 0;
  std::int32_t Level = 0;

  static constexpr const char* RecordName = "HeroSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("HeroId", &HeroSaveData::HeroId),
                           Field("Level", &HeroSaveData::Level));
  }
};
using HeroSaveDataFormatter = RecordFormatter<HeroSaveData>;
