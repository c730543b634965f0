#pragma once
// One road map: the segment the road is built from, its lengths and scenery.
#include <string>
#include <vector>

#include "data/config/ConfigLoader.h"

// Per-content road lengths (the name is spelled so in stored content).
struct MapLenghtData {
  std::int32_t ContentID = 0;
  float ContentLength = 300.f;
  float FinishLength = 50.f;

  static void Fields(eng::FieldTable<MapLenghtData>& t);
};

struct MapDataSO {
  static constexpr const char* AssetType = "MapDataSO";
  std::string MapName;
  std::string Description;
  AssetAddress RoadSegment;
  float ContentLength = 300.f;
  float FinishLength = 50.f;
  AssetAddress BackGround;
  std::vector<MapLenghtData> MapLengthDataList;

  static void Fields(eng::FieldTable<MapDataSO>& t);
  void OnLoaded(const ConfigCheck& c) const {
    // The road generator divides the lengths into segments.
    c.Above0("ContentLength", ContentLength);
    c.NotNegative("FinishLength", FinishLength);
    for (std::size_t i = 0; i < MapLengthDataList.size(); ++i) {
      const std::string at = "MapLengthDataList[" + std::to_string(i) + "]";
      c.Above0(at + ".ContentLength", MapLengthDataList[i].ContentLength);
      c.NotNegative(at + ".FinishLength", MapLengthDataList[i].FinishLength);
    }
  }
};

DOVALETH_CONFIG_READER_EXTERN(MapDataSO);
