/*
 * Builds the road by clearing the old one, instantiating a segment template, sizing it and
 * shifting it so its entry meets the anchor, then adding the scenery. The anchor then moves to the
 * new exit, so a further segment would continue from there. The content id must be set before
 * building, since it selects the lengths.
 */
#include "gameplay/map/MapGenerator.h"

#include "engine/reflect/Template.h"
#include "gameplay/map/TemplateLibrary.h"

eng::Task<void> MapGenerator::GenerateMap(std::shared_ptr<MapDataSO> map, int contentId) {
  mapData = std::move(map);
  ContentId = contentId;
  co_await GenerateAllSegmentsFromData();
}

eng::Task<void> MapGenerator::GenerateAllSegmentsFromData() {
  // The clear comes before the null check, so a null map leaves an empty road.
  ClearMap();
  if (!mapData) co_return;
  // One segment per map, sized by the content's length row.
  co_await SpawnSegment();
  eng::Transform* parent = backGroundParent.Get();
  if (parent && mapData->BackGround.IsSet()) {
    if (auto t = TemplateLibrary::LoadTemplate(mapData->BackGround.Address)) backgroundInstance = eng::Instantiate(*t, parent);
  }
}

eng::Task<RoadSegment*> MapGenerator::SpawnSegment() { co_return BuildSegment(); }

eng::Task<RoadSegment*> MapGenerator::SpawnRandomSegment() {
  RoadSegment* s = co_await SpawnSegment();
  co_return s;
}

RoadSegment* MapGenerator::BuildSegment() {
  if (!mapData) return nullptr;
  // The map's own lengths serve as the fallback when no row matches the content id.
  float contentLength = mapData->ContentLength;
  float finishLength = mapData->FinishLength;
  for (const MapLenghtData& row : mapData->MapLengthDataList) {
    if (row.ContentID != ContentId) continue;
    contentLength = row.ContentLength;
    finishLength = row.FinishLength;
    break;  // the first matching row wins
  }
  if (!mapData->RoadSegment.IsSet()) return nullptr;
  auto t = TemplateLibrary::LoadTemplate(mapData->RoadSegment.Address);
  if (!t) return nullptr;
  eng::Ref<eng::GameObject> go = eng::Instantiate(*t, transform());
  if (!go) return nullptr;
  RoadSegment* segment = go->GetComponent<RoadSegment>();
  if (segment == nullptr) {
    // A copy without a RoadSegment is destroyed at once, or it would stay behind as a stray child.
    eng::Object::DestroyImmediate(go.Get());
    return nullptr;
  }
  segment->SetLength(contentLength, finishLength);
  eng::Transform* anchor = chainAnchor.Get();
  eng::Transform* entry = segment->EntryPoint();
  if (anchor && entry) {
    eng::Transform* root = segment->transform();
    // Moves the root by the gap between the two points. With the anchor at z 0 and the entry at z
    // -3, the root moves 3 forward.
    root->SetPosition(root->position() + (anchor->position() - entry->position()));
  }
  chainAnchor.Reset(segment->ExitPoint());
  activeSegments.emplace_back(segment);
  segmentTemplates[segment->GetInstanceID()] = mapData->RoadSegment.Address;
  return segment;
}

void MapGenerator::ClearMap() {
  std::vector<eng::GameObject*> children;
  // The children are collected first because destroying one changes the list being walked.
  for (eng::Transform* child : transform()->children()) children.push_back(child->gameObject());
  for (eng::GameObject* go : children) eng::Object::DestroyImmediate(go);
  // The scenery hangs under its own parent, so the loop over the children may not have reached it.
  if (eng::GameObject* bg = backgroundInstance.Get()) eng::Object::DestroyImmediate(bg);
  backgroundInstance.Reset();
  activeSegments.clear();
  segmentTemplates.clear();
  chainAnchor.Reset(transform());
}

const std::vector<eng::Ref<RoadSegment>>& MapGenerator::GetActiveSegments() {
  // Dead handles (a segment destroyed by someone else) are not active.
  std::erase_if(activeSegments, [](const eng::Ref<RoadSegment>& s) { return !s; });
  // With no handles left, the list is rebuilt from live child segments.
  if (activeSegments.empty()) {
    for (eng::Transform* child : transform()->children())
      if (auto* s = child->gameObject()->GetComponent<RoadSegment>(); s && s->gameObject()->IsAlive())
        activeSegments.emplace_back(s);
  }
  return activeSegments;
}

eng::Transform* MapGenerator::GetSpawnPlayerTransform() {
  const auto& segments = GetActiveSegments();
  return segments.empty() ? nullptr : segments.front()->EntryPoint();
}
