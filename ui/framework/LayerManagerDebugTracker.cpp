/*
 * Turns the layer manager's current state into a log by polling it. Update runs a group pass and a
 * layer pass; each compares a fresh snapshot with the one saved last time, records the differences
 * and then saves the new snapshot. A change that is undone between two updates therefore leaves no
 * trace.
 */
#include "ui/framework/LayerManagerDebugTracker.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/LayerBase.h"

namespace UIManager::Editor {

void LayerManagerDebugTracker::Fields(eng::FieldTable<LayerManagerDebugTracker>& t) { ENG_FIELD_LIST(t, layerManager); }

void LayerManagerDebugTracker::OnValidate() {
  if (!layerManager) layerManager = eng::FindFirstObjectByType<LayerManager>(true);
}

void LayerManagerDebugTracker::Update() {
  if (!layerManager) return;
  TrackGroupChanges();
  TrackLayerChanges();
}

// The snapshots go too, so the next Update records whatever is still up as a new "Show".
void LayerManagerDebugTracker::ClearHistory() {
  groupHistory_.clear();
  layerHistory_.clear();
  previousLayerTypes_.clear();
  previousGroups_.clear();
}

std::int32_t LayerManagerDebugTracker::GetLayerSortingOrder(const LayerManager* manager, LayerType layerType) {
  if (manager == nullptr) return 0;
  const LayerBase* layer = manager->GetLayerBase(layerType);
  return layer ? layer->GetSortingOrder() : 0;
}

void LayerManagerDebugTracker::TrackGroupChanges() {
  const std::vector<ShowLayerGroupDataPtr> current = layerManager->GroupStack();
  auto holds = [](const std::vector<ShowLayerGroupDataPtr>& list, std::int32_t id) {
    // Matched by ID, not by pointer.
    return std::any_of(list.begin(), list.end(), [id](const ShowLayerGroupDataPtr& g) { return g->ID == id; });
  };
  for (const auto& g : current)
    if (!holds(previousGroups_, g->ID)) AddGroupEntry("Show", *g);
  // The old snapshot shares ownership of its requests, so a closed group's data can still be read
  // here.
  for (const auto& g : previousGroups_)
    if (!holds(current, g->ID)) AddGroupEntry("Close", *g);
  previousGroups_ = current;
}

void LayerManagerDebugTracker::TrackLayerChanges() {
  const std::set<LayerType> current = layerManager->GetShowingLayerTypes();
  for (LayerType type : current) {
    const std::int32_t order = GetLayerSortingOrder(layerManager, type);
    const LayerBase* layer = layerManager->GetLayerBase(type);
    const bool visible = layer && layer->canvasGroup && layer->canvasGroup->alpha() > 0.f;
    auto it = layerHistory_.find(type);
    // The second test also guards the branches below, which dereference it. A new layer is logged
    // as "Show" even while transparent; the next frame then adds "Hide".
    if (!previousLayerTypes_.count(type) || it == layerHistory_.end()) {
      AddLayerEntry(type, "Show", order);
    } else if (!visible && it->second.LastAction != "Hide") {
      AddLayerEntry(type, "Hide", order);  // hidden under a full-screen group, still stacked
    } else if (visible && it->second.LastAction == "Hide") {
      AddLayerEntry(type, "Show", order);
    } else if (order != it->second.CurrentSortingOrder) {
      AddLayerEntry(type, "Sort", order);
    }
  }
  for (LayerType type : previousLayerTypes_)
    if (!current.count(type)) AddLayerEntry(type, "Close", LayerBase::kClosedOrder);
  previousLayerTypes_ = current;
}

void LayerManagerDebugTracker::AddGroupEntry(const std::string& action, const ShowLayerGroupData& request) {
  // The layer list is copied, so later changes to the request leave the entry alone.
  groupHistory_.push_back(GroupActionInfo{eng::Time::frameCount(), action, request.LayerGroupType, request.LayerTypes, request.ID});
  // Drops the oldest entries: with 11 stored and a limit of 10, the first one goes.
  if (groupHistory_.size() > maxHistory)
    groupHistory_.erase(groupHistory_.begin(), groupHistory_.begin() + static_cast<std::ptrdiff_t>(groupHistory_.size() - maxHistory));
}

void LayerManagerDebugTracker::AddLayerEntry(LayerType type, const std::string& action, std::int32_t order) {
  LayerActionInfo& info = layerHistory_[type];
  info.CurrentSortingOrder = order;
  info.LastAction = action;
  info.LastFrameCount = eng::Time::frameCount();
  // Skips repeats in a row only: orders 5, 5, 7, 5 are kept as 5, 7, 5.
  if (info.SortingHistory.empty() || info.SortingHistory.back() != order) info.SortingHistory.push_back(order);
  if (info.SortingHistory.size() > maxHistory)
    info.SortingHistory.erase(info.SortingHistory.begin(),
                              info.SortingHistory.begin() + static_cast<std::ptrdiff_t>(info.SortingHistory.size() - maxHistory));
}

}  // namespace UIManager::Editor
