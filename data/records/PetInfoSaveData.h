#pragma once
// One owned pet, the value under its id in the pet record.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct PetInfoSaveData {
  std::int32_t Id = 0;
  std::int32_t Level = 0;

  static constexpr const char* RecordName = "PetInfoSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("Id", &PetInfoSaveData::Id),
                           Field("Level", &PetInfoSaveData::Level));
  }
};
using PetInfoSaveDataFormatter = RecordFormatter<PetInfoSaveData>;
