/*
 * Turns a content list into live objects under this component and keeps the bookkeeping the other
 * methods read. A level load runs clear, one frame of waiting, then resolve, spawn, override,
 * initialise and record for the entries in list order, pausing now and then so the work spreads
 * over frames. A run counter settles overlapping loads: after each wait a run compares its number
 * with the latest and stops if it is no longer current. The tower positions gathered on the way
 * later turn milestone rows into distances along the road. The tool operations instantiate copies
 * directly instead of using the pools, but end in the same record step.
 */
#include "gameplay/map/MapContentGenerator.h"

#include <algorithm>
#include <cmath>

#include "data/service/DataManager.h"
#include "gameplay/items/ConveyorManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "engine/reflect/Template.h"
#include "engine/tween/Tween.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/components/DropDiamondComponent.h"
#include "gameplay/map/TemplateLibrary.h"

namespace {
// Z, then X, then Y, in degrees, as every rotation in the data.
eng::Quaternion RotationOf(const eng::Vector3& eulerDegrees) { return eng::QuatFromEuler(eulerDegrees); }

// The squared limit 1e-10 equals a length of 0.00001, the same limit Unit uses, so both agree on
// what counts as no direction.
bool IsZero(const eng::Vector3& v) { return eng::Vec3::SqrMagnitude(v) < 1e-10f; }

// Gives the zero vector for a near-zero input instead of dividing by a tiny length.
eng::Vector3 Unit(const eng::Vector3& v) {
  const float len = eng::Vec3::Magnitude(v);
  return len > 0.00001f ? v / len : eng::Vec3::zero;
}
}  // namespace

// Null means the entry can't be spawned; callers skip it. The reason goes to `error` only when the
// caller passed one.
const ItemUnit* MapContentGenerator::ResolveTemplate(const SpawnableObject& s, std::string* error) {
  if (!s.Prefab.IsSet()) {
    if (error) *error = "no template is set";
    return nullptr;
  }
  TemplateLibrary* library = TemplateLibrary::Instance();
  if (library == nullptr) {
    if (error) *error = "cannot create objects now";
    return nullptr;
  }
  return library->Get<ItemUnit>(s.Prefab.Address, error);
}

// When the awaited spawn returns, either this content is fully placed or a newer spawn has taken
// over.
eng::Task<void> MapContentGenerator::GenerateContentData(std::shared_ptr<ContentDataSO> content) {
  contentData = std::move(content);
  co_await SpawnObjectsFromContent(true);
}

// Starts the spawn without waiting for it, so objects are still arriving after this returns.
void MapContentGenerator::SpawnObjectsFromContentData() { eng::StartTask(this, SpawnObjectsFromContent(true)); }

// With no content set it returns before clearing, so whatever is on the road stays.
eng::Task<void> MapContentGenerator::SpawnObjectsFromContent(bool destroyImmediate) {
  if (!contentData) co_return;
  // Held for the whole spawn: a new content handed over meanwhile does not pull this list away.
  std::shared_ptr<ContentDataSO> content = contentData;
  // A newer spawn (a level loaded again before this one finished) takes over the lists.
  const std::uint64_t run = ++spawnRun_;
  // The run number is raised before the clear, so an older run that wakes later stops instead of
  // adding to the emptied lists.
  ClearGeneratedContent(destroyImmediate);
  {
    auto wait = eng::NextFrame();
    co_await wait;
  }
  if (run != spawnRun_) co_return;
  const auto& objects = content->SpawnableObjects;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const SpawnableObject& s = objects[i];
    const ItemUnit* itemTemplate = ResolveTemplate(s);
    if (itemTemplate == nullptr) continue;
    // The key is the bare distance along the road, without the placement offset. The points form a
    // set, so towers sharing one distance make a single milestone row.
    if (itemTemplate->EntityType == EntityType::FinishTower) MilestonePoints.insert(s.PositionOnMap);
    const eng::Vector3 at = Position() + eng::Vec3::forward * s.PositionOnMap + s.PositionOffset;
    ItemUnit* item = Pools::PoolExtensions::Spawn(itemTemplate, at, RotationOf(s.Rotation), transform());
    if (item == nullptr) continue;
    eng::Ref<ItemUnit> alive(item);
    item->transform()->SetLocalScale(s.Scale);
    // The pause falls after entries 0, 15, 30 and so on, between spawning an object and finishing
    // it. That is why the run number and the object itself are both checked again before going on.
    if (i % kObjectsPerFrame == 0) {
      auto wait = eng::NextFrame();
      co_await wait;
      if (run != spawnRun_) co_return;
    }
    // Cleared (or destroyed) while this one waited: it is not ours to finish.
    if (!alive || !alive.SameLife()) continue;
    // Overrides go in before Initialize, so that initialisation starts from the values of this
    // placement rather than the template's.
    s.ApplyPropertyOverrides(item);
    item->Initialize();
    Record(item, itemTemplate);
    if (item->EntityType == EntityType::GateNewEra) GateNewEraTrans.Reset(item->transform());
  }
  // Reached only by a run that placed its whole list; a run that was overtaken leaves this step to
  // the newer one.
  DropDiamondComponent::FinalizeAllRows();
}

// The template is kept under the instance id; a second record for the same id leaves the first
// template in place. The const_cast is there because the map's handle type is non-const.
void MapContentGenerator::Record(ItemUnit* item, const ItemUnit* itemTemplate) {
  generatedObjects.emplace_back(item);
  instanceTemplates.try_emplace(item->GetInstanceID(), const_cast<ItemUnit*>(itemTemplate));
}

// Pools are emptied first, then the lists, and last the objects still alive, such as those the
// tools instantiated outside the pools.
void MapContentGenerator::ClearGeneratedContent(bool) {
  ConveyorManager::ClearLevel();
  Pools::PoolSystem::ClearAllPools();
  DropDiamondComponent::ResetAllTowers();
  // The list is moved to a local first, so code that runs during destruction and looks at
  // generatedObjects finds it empty, and can't disturb the loop below.
  std::vector<eng::Ref<ItemUnit>> copy = std::move(generatedObjects);
  generatedObjects.clear();
  MilestonePoints.clear();
  instanceTemplates.clear();
  // The gate went with its pool: a later reader must not find a freed transform.
  GateNewEraTrans.Reset();
  for (const auto& item : copy)
    if (ItemUnit* i = item.Get()) eng::Object::Destroy(i->gameObject());
}

// Hides all finish towers at once, then grows them back row by row. With the defaults, three rows
// start at about 0, 0.1 and 0.2 seconds and the task ends near 0.3, while the last row is still
// growing until about 0.7.
eng::Task<void> MapContentGenerator::PlayAnimSpawn() {
  std::vector<eng::Ref<ItemUnit>> towers;
  for (const auto& item : generatedObjects)
    if (ItemUnit* i = item.Get(); i && i->EntityType == EntityType::FinishTower) towers.push_back(item);
  if (towers.empty()) co_return;
  std::map<int, eng::Vector3> scales;
  for (const auto& tower : towers) {
    eng::Transform* t = tower->transform();
    // The scale must be read before it is set to zero, as this map is then the only place the
    // tween can take its end value from.
    scales.try_emplace(tower->GetInstanceID(), t->localScale());
    t->SetLocalScale(eng::Vec3::zero);
  }
  // Rows by world z rounded half to even, furthest down the road first.
  std::map<int, std::vector<eng::Ref<ItemUnit>>, std::greater<int>> rows;
  for (const auto& tower : towers)
    rows[eng::Mathf::RoundToInt(tower->transform()->position().z)].push_back(tower);
  for (const auto& [z, row] : rows) {
    for (const auto& tower : row) {
      ItemUnit* item = tower.Get();
      if (item == nullptr) continue;
      // The tween holds a handle rather than a raw pointer, because a tower can be destroyed while
      // its animation is still running.
      eng::Ref<eng::Transform> t(item->transform());
      eng::Tween::FromTo<eng::Vector3>(item->transform(), eng::Vec3::zero, scales[item->GetInstanceID()],
                                       _showTowerDuration,
                                       [t](eng::Vector3 s) {
                                         if (eng::Transform* tr = t.Get()) tr->SetLocalScale(s);
                                       })
          .SetEase(eng::Ease::OutBack, eng::kDefaultBackOvershoot);
    }
    auto wait = eng::Delay(static_cast<float>(_showTowerDelay) / 1000.f);
    co_await wait;
  }
}

// Accepts either a row number or a road position and returns the distance of the matching row, 0
// for none. Values from 10 units before the first point upwards count as positions. With points
// 50, 100 and 150, a value of 2 is a row and gives 100, while 97 is a position that has reached
// two points and also gives 100.
float MapContentGenerator::GetPositionForMilestoneRow(float value) {
  if (MilestonePoints.empty()) return 0.f;
  const std::vector<float> points(MilestonePoints.begin(), MilestonePoints.end());  // ascending
  if (value >= points.front() - 10.f) {
    // A road position: count the points it has reached.
    int n = 0;
    if (value >= points.front() - 4.f)
      for (float p : points) {
        // A point counts as reached from 4 units before it. The points ascend, so the first one
        // not reached ends the count.
        if (value < p - 4.f) break;
        ++n;
      }
    value = static_cast<float>(n);
    // Only a road position writes to the save; asking by row number changes nothing.
    if (DataManager::PlayerData && DataManager::PlayerData->LevelSaveData)
      DataManager::PlayerData->LevelSaveData->Milestone = value;
  }
  const int k = eng::Mathf::RoundToInt(value);
  if (k <= 0) return 0.f;
  // Rows count from 1 and the array from 0. A row past the end gives the last point: row 9 of
  // three points yields the third.
  return points[static_cast<std::size_t>(std::min(static_cast<int>(points.size()) - 1, k - 1))];
}

MilestoneOnMap* MapContentGenerator::SpawnMilestoneItem(const MilestoneOnMap* milestoneTemplate) {
  if (milestoneTemplate == nullptr) return nullptr;
  float saved = 0.f;
  if (DataManager::PlayerData && DataManager::PlayerData->LevelSaveData)
    saved = DataManager::PlayerData->LevelSaveData->Milestone;
  const float d = GetPositionForMilestoneRow(saved);
  MilestoneOnMap* marker = Pools::PoolExtensions::Spawn(milestoneTemplate);
  if (marker == nullptr) return nullptr;
  // The parent is set first and the world position after it, so the marker ends at the computed
  // spot whatever the parent change did to it.
  marker->transform()->SetParent(transform());
  marker->transform()->SetPosition(Position() + eng::Vec3::forward * d);
  marker->transform()->SetRotation(eng::kIdentityRotation);
  return marker;
}

void MapContentGenerator::SetPositionOnMap(eng::Transform* trans, float milestoneRow) {
  // The lookup comes before the null check, so a road position still updates the saved milestone
  // when there is no transform to move.
  const float d = GetPositionForMilestoneRow(milestoneRow);
  if (trans == nullptr) return;
  trans->SetPosition(Position() + eng::Vec3::forward * d);
  trans->SetRotation(eng::kIdentityRotation);
}

// ---------------------------------------------------------------- authoring

ItemUnit* MapContentGenerator::InstantiateItem(const ItemUnit* itemTemplate, const eng::Vector3& position,
                                               const eng::Quaternion& rotation) {
  // A plain copy outside the pools, parented here. The result can be null, either from a failed
  // copy or because the copy carries no ItemUnit, so callers check it.
  eng::Ref<eng::GameObject> go = eng::Instantiate(itemTemplate->gameObject(), position, rotation, transform());
  if (!go) return nullptr;
  // The template is kept inactive; its copy plays.
  go->SetActive(true);
  return go->GetComponent<ItemUnit>();
}

ItemUnit* MapContentGenerator::AddObject(const ItemUnit* itemTemplate, float positionOnMap, eng::Vector3 offset) {
  if (itemTemplate == nullptr) return nullptr;
  ItemUnit* item =
      InstantiateItem(itemTemplate, Position() + eng::Vec3::forward * positionOnMap + offset, eng::kIdentityRotation);
  if (item == nullptr) return nullptr;
  item->Initialize();
  Record(item, itemTemplate);
  return item;
}

void MapContentGenerator::RemoveObject(MapContentTracker* tracker) {
  if (tracker == nullptr || tracker->gameObject() == nullptr) return;
  eng::GameObject* go = tracker->gameObject();
  // Dead handles are dropped in the same pass; the null test has to come first because the
  // comparison dereferences the handle.
  std::erase_if(generatedObjects, [go](const eng::Ref<ItemUnit>& r) { return !r || r->gameObject() == go; });
  // The id is read from the item, so this entry must go before the object is destroyed.
  if (auto* item = go->GetComponent<ItemUnit>()) instanceTemplates.erase(item->GetInstanceID());
  eng::Object::DestroyImmediate(go);
}

void MapContentGenerator::DuplicateObject(MapContentTracker* source) {
  if (source == nullptr || source->OriginalPrefab() == nullptr) return;
  const ItemUnit* itemTemplate = source->OriginalPrefab()->GetComponent<ItemUnit>();
  if (itemTemplate == nullptr) return;
  const eng::Vector3 at = source->transform()->position();
  // Splits the world position into distance and offset so AddObject can rebuild it. With the
  // generator at z 2 and the source at z 42, the distance is 40 and the copy lands at 45, world z
  // 47, with the same x and y.
  const float a = at.z - Position().z;
  const eng::Vector3 offset = at - (Position() + eng::Vec3::forward * a);
  AddObject(itemTemplate, a + 5.f, offset);
}

std::vector<eng::Ref<MapContentTracker>> MapContentGenerator::GetAllTrackedObjects() {
  std::erase_if(trackedObjects, [](const eng::Ref<MapContentTracker>& t) { return !t; });
  return trackedObjects;
}

void MapContentGenerator::GenerateRandomContent() {
  std::vector<const ItemUnit*> templates;
  TemplateLibrary* library = TemplateLibrary::Instance();
  if (library == nullptr) return;
  if (!spawnablePrefabs.empty()) {
    // A failed lookup leaves a null in the list. It can still be picked below, and that spot then
    // stays empty.
    for (const auto& address : spawnablePrefabs) templates.push_back(library->Get<ItemUnit>(address));
  } else if (contentData) {
    for (const auto& s : contentData->SpawnableObjects) templates.push_back(ResolveTemplate(s));
  }
  MapGenerator* map = mapGenerator.Get();
  if (templates.empty() || map == nullptr) return;
  const std::vector<eng::Ref<RoadSegment>> segments = map->GetActiveSegments();
  if (segments.empty()) return;
  // Cleared only once templates, map and segments are known to exist, so an early return leaves
  // the current content alone.
  ClearGeneratedContent(false);
  const int count = static_cast<int>(segments.size());
  auto directions = [](RoadSegment& segment, eng::Vector3& dir, eng::Vector3& side) {
    const eng::Vector3 d = segment.ExitPoint()->position() - segment.EntryPoint()->position();
    dir = IsZero(d) ? eng::Vec3::forward : Unit(d);
    const eng::Vector3 c = eng::Vec3::Cross(eng::Vec3::up, dir);
    side = IsZero(c) ? eng::Vec3::right : Unit(c);
  };
  // The first and the last segment stay empty.
  for (int i = 1; i <= count - 2; ++i) {
    RoadSegment* segment = segments[static_cast<std::size_t>(i)].Get();
    if (segment == nullptr || !segment->EntryPoint() || !segment->ExitPoint()) continue;
    eng::Vector3 dir;
    eng::Vector3 side;
    directions(*segment, dir, side);
    // With five segments, 1 and 2 get random objects and 3 triggers the grid. Fewer than three
    // segments place nothing.
    if (i < count - 2) {
      const float length = segment->Length();
      // A length of 22 with spacing 5 gives four spots, at 0, 5, 10 and 15 from the entry point.
      const int steps = length > 0.f ? static_cast<int>(std::floor(length / minDistanceBetweenObjects)) : 0;
      for (int j = 0; j < steps; ++j) {
        if (eng::Random::value() > spawnChance) continue;
        const float t = std::clamp(minDistanceBetweenObjects * static_cast<float>(j) / length, 0.f, 1.f);
        const ItemUnit* pick = templates[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(templates.size())))];
        if (pick == nullptr) continue;
        const eng::Vector3 at = eng::Vec3::Lerp(segment->EntryPoint()->position(), segment->ExitPoint()->position(), t) +
                                side * eng::Random::Range(-laneWidth / 2.f, laneWidth / 2.f);
        if (ItemUnit* item = InstantiateItem(pick, at, eng::Quat::LookRotation(dir))) {
          item->Initialize();
          Record(item, pick);
        }
      }
    } else if (!gridPrefab.empty()) {
      const ItemUnit* grid = library->Get<ItemUnit>(gridPrefab);
      RoadSegment* lastSegment = segments.back().Get();
      if (grid == nullptr || lastSegment == nullptr || !lastSegment->ExitPoint()) continue;
      const eng::Vector3 base = lastSegment->ExitPoint()->position();
      // Rows run backwards from the last segment's exit, three columns each. With the default
      // spacing, row 1 lies 5 units before the exit at -2, 0 and 2 sideways, along the direction
      // of the segment before the last.
      for (int r = 0; r < gridRows; ++r)
        for (int c = -1; c <= 1; ++c) {
          const eng::Vector3 at = base - dir * (gridSpacingY * static_cast<float>(r)) + side * (gridSpacingX * static_cast<float>(c));
          if (ItemUnit* item = InstantiateItem(grid, at, eng::Quat::LookRotation(dir))) {
            item->Initialize();
            Record(item, grid);
          }
        }
    }
  }
}
