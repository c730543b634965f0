/*
 * Holds the challenge's progress as data only; DataManager::ValidatePlayerData() repairs it and
 * Fields() lists its members for RecordFormatter.
 */
#pragma once
// The tower-attack challenge: position in its level loop, its own wheel and today's ad counts.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"
#include "data/records/WheelData.h"

struct TowerAttackChallengeSaveData {
  std::int32_t LevelLoop = 0;
  // The leading :: is needed because the member hides the type of the same name. Can be null until
  // ValidatePlayerData() fills it in.
  RecordRef<::WheelData> WheelData;
  // ValidateLastLogin() zeroes this and DailyAdsPlay on a later UTC day, but keeps both if the
  // clock went back.
  std::int32_t DailyAdsTowerAttackX2CardCount = 0;
  std::int32_t DailyAdsPlay = 0;
  std::int32_t LevelDisplay = 0;
  std::int32_t LevelOver = 0;

  static constexpr const char* RecordName = "TowerAttackChallengeSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("LevelLoop", &TowerAttackChallengeSaveData::LevelLoop),
                           Field("WheelData", &TowerAttackChallengeSaveData::WheelData),
                           Field("DailyAdsTowerAttackX2CardCount", &TowerAttackChallengeSaveData::DailyAdsTowerAttackX2CardCount),
                           Field("DailyAdsPlay", &TowerAttackChallengeSaveData::DailyAdsPlay),
                           Field("LevelDisplay", &TowerAttackChallengeSaveData::LevelDisplay),
                           Field("LevelOver", &TowerAttackChallengeSaveData::LevelOver));
  }
};
using TowerAttackChallengeSaveDataFormatter = RecordFormatter<TowerAttackChallengeSaveData>;
