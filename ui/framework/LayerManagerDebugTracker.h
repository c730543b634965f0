#pragma once
// A developer aid: each frame it compares the layer manager's stacked groups and showing
// layer types with the previous frame's and keeps a short history of what was shown,
// hidden and closed, for a debug view. Nothing in the game reads it.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/MonoSingleton.h"
#include "ui/framework/LayerManager.h"

namespace UIManager::Editor {

struct GroupActionInfo {
  std::int32_t FrameCount = 0;
  std::string Action;
  LayerGroupType GroupType = LayerGroupType::Custom;
  std::vector<LayerType> LayerTypes;
  std::int32_t GroupId = 0;
};

struct LayerActionInfo {
  std::int32_t CurrentSortingOrder = 0;
  std::string LastAction;
  std::int32_t LastFrameCount = 0;
  std::vector<std::int32_t> SortingHistory;
};

class LayerManagerDebugTracker : public MonoSingleton<LayerManagerDebugTracker> {
 public:
  static constexpr std::size_t maxHistory = 10;

  eng::Ref<LayerManager> layerManager;

  static void Fields(eng::FieldTable<LayerManagerDebugTracker>& t);
  void OnValidate() override;
  void Update() override;

  std::vector<GroupActionInfo> GetGroupHistory() const { return groupHistory_; }
  std::map<LayerType, LayerActionInfo> GetLayerHistory() const { return layerHistory_; }
  void ClearHistory();
  // The layer's saved order (the top of its stack), 0 when it has none.
  static std::int32_t GetLayerSortingOrder(const LayerManager* manager, LayerType layerType);

 private:
  void TrackGroupChanges();
  void TrackLayerChanges();
  void AddGroupEntry(const std::string& action, const ShowLayerGroupData& request);
  void AddLayerEntry(LayerType type, const std::string& action, std::int32_t order);

  std::vector<GroupActionInfo> groupHistory_;
  std::map<LayerType, LayerActionInfo> layerHistory_;
  std::set<LayerType> previousLayerTypes_;
  std::vector<ShowLayerGroupDataPtr> previousGroups_;
};

}  // namespace UIManager::Editor
