/*
 * Stores the campaign position as plain numbers plus one table, and names each member in Fields()
 * for generic record code. The members are independent here: changing the timeline or era does not
 * touch the table, so the code that moves the player must add its entry.
 */
#pragma once
// The campaign position: timeline, era and content, loops and the reached-level table
// (key TimeLineId * 10000 + EraId, value the displayed level at which that era was first reached).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct LevelSaveData {
  std::int32_t TimeLineId = 0;
  std::int32_t EraId = 0;
  std::int32_t ContentId = 0;
  float Milestone = 0.f;
  std::int32_t EraLevelStage = 0;
  std::int32_t EraLoopAmount = 0;
  std::int32_t TimeLineIdDisplay = 0;
  std::int32_t CampaignLoopAmount = 0;
  std::int32_t LastOfferPurchased = 0;
  // Timeline 3, era 2 has key 30002. Keys stay distinct only while EraId is within 0 to 9999:
  // timeline 1 with era 10000 would share 20000 with timeline 2, era 0. The table starts empty,
  // but its type also allows null.
  NullableDict<std::int32_t, std::int32_t> TimelineEraReachedLevelDisplay = eng::OrderedMap<std::int32_t, std::int32_t>{};

  static constexpr const char* RecordName = "LevelSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("TimeLineId", &LevelSaveData::TimeLineId),
                           Field("EraId", &LevelSaveData::EraId),
                           Field("ContentId", &LevelSaveData::ContentId),
                           Field("Milestone", &LevelSaveData::Milestone),
                           Field("EraLevelStage", &LevelSaveData::EraLevelStage),
                           Field("EraLoopAmount", &LevelSaveData::EraLoopAmount),
                           Field("TimeLineIdDisplay", &LevelSaveData::TimeLineIdDisplay),
                           Field("CampaignLoopAmount", &LevelSaveData::CampaignLoopAmount),
                           Field("LastOfferPurchased", &LevelSaveData::LastOfferPurchased),
                           Field("TimelineEraReachedLevelDisplay", &LevelSaveData::TimelineEraReachedLevelDisplay));
  }
};
using LevelSaveDataFormatter = RecordFormatter<LevelSaveData>;
