#pragma once
// Puts a level's content on the road: every placed object is taken from its template's pool
// at its distance along +z from this object, turned and scaled as placed, given its
// placement overrides and initialised, about 15 a frame. It records the milestone points
// (the finish towers) and the new-era gate, plays the tower reveal and places the milestone
// marker. The authoring operations (add, remove, duplicate, random fill) serve tools.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/config/ContentDataSO.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldTable.h"
#include "gameplay/items/ItemUnit.h"
#include "gameplay/map/MapContentTracker.h"
#include "gameplay/map/MapGenerator.h"
#include "gameplay/map/MilestoneOnMap.h"

class MapContentGenerator : public eng::Component {
 public:
  static constexpr int kObjectsPerFrame = 15;

  std::shared_ptr<ContentDataSO> contentData;
  std::vector<eng::Ref<ItemUnit>> generatedObjects;
  // Each spawned object (by instance id) with the template it came from.
  std::map<int, eng::Ref<ItemUnit>> instanceTemplates;
  std::set<float> MilestonePoints;
  eng::Ref<eng::Transform> GateNewEraTrans;
  float _showTowerDuration = 0.5f;
  std::int32_t _showTowerDelay = 100;  // milliseconds of game time between tower rows

  // Authoring.
  eng::Ref<MapGenerator> mapGenerator;
  std::vector<std::string> spawnablePrefabs;  // template addresses
  float laneWidth = 4.f;
  float spawnChance = 0.3f;
  float minDistanceBetweenObjects = 5.f;
  std::vector<eng::Ref<MapContentTracker>> trackedObjects;
  std::string gridPrefab;  // template address
  float gridSpacingX = 2.f;
  float gridSpacingY = 5.f;
  std::int32_t gridRows = 5;

  static void Fields(eng::FieldTable<MapContentGenerator>& t) {
    ENG_FIELD_LIST(t, _showTowerDuration, _showTowerDelay, mapGenerator, spawnablePrefabs, laneWidth, spawnChance,
                   minDistanceBetweenObjects, trackedObjects, gridPrefab, gridSpacingX, gridSpacingY, gridRows);
  }
  bool WantsUpdate() const override { return false; }

  eng::Transform* Transform() const { return transform(); }
  eng::Vector3 Position() const { return transform()->position(); }

  eng::Task<void> GenerateContentData(std::shared_ptr<ContentDataSO> content);
  eng::Task<void> SpawnObjectsFromContent(bool destroyImmediate);
  void SpawnObjectsFromContentData();
  void ClearGeneratedContent(bool destroyImmediate);
  void ClearContent() { ClearGeneratedContent(false); }
  eng::Task<void> PlayAnimSpawn();

  float GetPositionForMilestoneRow(float milestoneRowIndex);
  MilestoneOnMap* SpawnMilestoneItem(const MilestoneOnMap* milestoneTemplate);
  void SetPositionOnMap(eng::Transform* trans, float milestoneRow);

  ItemUnit* AddObject(const ItemUnit* itemTemplate, float positionOnMap, eng::Vector3 offset);
  void RemoveObject(MapContentTracker* tracker);
  void DuplicateObject(MapContentTracker* source);
  std::vector<eng::Ref<MapContentTracker>> GetAllTrackedObjects();
  void GenerateRandomContent();
  void CacheAllChildrenToGenerated() {}
  void BakeCurrentContentToData() {}

  // The template object of a placement, or null (its address does not resolve).
  static const ItemUnit* ResolveTemplate(const SpawnableObject& s, std::string* error = nullptr);

 private:
  std::uint64_t spawnRun_ = 0;
  void Record(ItemUnit* item, const ItemUnit* itemTemplate);
  ItemUnit* InstantiateItem(const ItemUnit* itemTemplate, const eng::Vector3& position, const eng::Quaternion& rotation);
};
