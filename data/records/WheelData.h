/*
 * A small record shared in shape by the player's main wheel and both challenge wheels.
 */
#pragma once
// One wheel's cards and gun.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct WheelData {
  // CompleteWheel() floors only CardCount and CardLevel, so new card values 0, 0, 0 become 1, 1,
  // 0.
  std::int32_t CardCount = 0;
  std::int32_t CardLevel = 0;
  std::int32_t CardStar = 0;
  // ValidateBattlePass() clears this on the main wheel alone after a season ends.
  std::int32_t GunID = 0;

  static constexpr const char* RecordName = "WheelData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("CardCount", &WheelData::CardCount),
                           Field("CardLevel", &WheelData::CardLevel),
                           Field("CardStar", &WheelData::CardStar),
                           Field("GunID", &WheelData::GunID));
  }
};
using WheelDataFormatter = RecordFormatter<WheelData>;
