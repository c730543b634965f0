/*
 * Stores a season's times, active sessions, claims and progress as one record. Fields() fixes the
 * byte order, and the generic reader and writer follow it member by member.
 */
#pragma once
// The running battle-pass season and its claims.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct BattlePassSaveData {
  // The texts start as null, while the lists below start empty; null and empty lists are stored
  // differently, as counts -1 and 0.
  NullableText StartEventTimeString;
  NullableText EndEventTimeString;
  NullableList<std::int32_t> SessionActiveList = std::vector<std::int32_t>{};
  NullableList<std::int32_t> BasicRewardList = std::vector<std::int32_t>{};
  NullableList<std::int32_t> PremiumRewardList = std::vector<std::int32_t>{};
  bool IsPremium = false;
  std::int32_t Level = 0;
  std::int32_t Exp = 0;
  std::int32_t CurrentSession = 0;

  static constexpr const char* RecordName = "BattlePassSaveData";
  static constexpr auto Fields() {
    // Members are matched by position, so reordering them would misread stored records. Data
    // holding only the first six members leaves Level, Exp and CurrentSession at 0, and a list
    // missing from shorter data reads as null despite its initializer.
    return std::make_tuple(Field("StartEventTimeString", &BattlePassSaveData::StartEventTimeString),
                           Field("EndEventTimeString", &BattlePassSaveData::EndEventTimeString),
                           Field("SessionActiveList", &BattlePassSaveData::SessionActiveList),
                           Field("BasicRewardList", &BattlePassSaveData::BasicRewardList),
                           Field("PremiumRewardList", &BattlePassSaveData::PremiumRewardList),
                           Field("IsPremium", &BattlePassSaveData::IsPremium),
                           Field("Level", &BattlePassSaveData::Level),
                           Field("Exp", &BattlePassSaveData::Exp),
                           Field("CurrentSession", &BattlePassSaveData::CurrentSession));
  }
};
using BattlePassSaveDataFormatter = RecordFormatter<BattlePassSaveData>;
