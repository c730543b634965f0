#pragma once
// Builds a level's road from the era's map: one segment sized to the content's lengths,
// chained with its entry point onto the anchor, and the map's scenery.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/config/MapDataSO.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "gameplay/map/RoadSegment.h"

class MapGenerator : public eng::Component {
 public:
  std::shared_ptr<MapDataSO> mapData;
  eng::Ref<eng::Transform> backGroundParent;
  std::int32_t ContentId = 0;
  std::vector<eng::Ref<RoadSegment>> activeSegments;
  // Where the next segment's entry point goes: the generator after a clear, then the last exit.
  eng::Ref<eng::Transform> chainAnchor;
  // Each built segment (by instance id) with the address of the template it came from.
  std::map<int, std::string> segmentTemplates;
  eng::Ref<eng::GameObject> backgroundInstance;

  static void Fields(eng::FieldTable<MapGenerator>& t) { ENG_FIELD_LIST(t, backGroundParent); }
  bool WantsUpdate() const override { return false; }

  eng::Task<void> GenerateMap(std::shared_ptr<MapDataSO> map, int contentId);
  eng::Task<void> GenerateAllSegmentsFromData();
  eng::Task<RoadSegment*> SpawnSegment();
  eng::Task<RoadSegment*> SpawnRandomSegment();
  void ClearMap();
  const std::vector<eng::Ref<RoadSegment>>& GetActiveSegments();
  eng::Transform* GetSpawnPlayerTransform();
  void BakeCurrentMapToData() {}

 private:
  RoadSegment* BuildSegment();
};
