/*
 * Progress of the challenge as a plain record, whose members Fields() lists by name for
 * RecordFormatter.
 */
#pragma once
// The wave-defence challenge: stage, level, its own wheel and today's ad counts.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"
#include "data/records/WheelData.h"

struct WaveDefenseChallengeSaveData {
  // ValidatePlayerData() raises Stage, Level and LevelDisplay to at least 1: a new record's 0
  // becomes 1, a 5 stays 5.
  std::int32_t Stage = 0;
  std::int32_t Level = 0;
  // Can be null until ValidatePlayerData() creates it; CompleteWheel() then sets the floors of its
  // card values.
  RecordRef<::WheelData> WheelData;
  // Goes back to 0 together with DailyAdsPlay in ValidateLastLogin(), once the UTC date has moved
  // forward.
  std::int32_t DailyAdsWaveDefenseX2CardCount = 0;
  std::int32_t DailyAdsPlay = 0;
  std::int32_t LevelDisplay = 0;

  static constexpr const char* RecordName = "WaveDefenseChallengeSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("Stage", &WaveDefenseChallengeSaveData::Stage),
                           Field("Level", &WaveDefenseChallengeSaveData::Level),
                           Field("WheelData", &WaveDefenseChallengeSaveData::WheelData),
                           Field("DailyAdsWaveDefenseX2CardCount", &WaveDefenseChallengeSaveData::DailyAdsWaveDefenseX2CardCount),
                           Field("DailyAdsPlay", &WaveDefenseChallengeSaveData::DailyAdsPlay),
                           Field("LevelDisplay", &WaveDefenseChallengeSaveData::LevelDisplay));
  }
};
using WaveDefenseChallengeSaveDataFormatter = RecordFormatter<WaveDefenseChallengeSaveData>;
