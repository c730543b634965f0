#pragma once
// The popup of what was just granted: the merged rewards as cells (at most 12). Its close
// flies every shown reward from its cell to its counter, closes the popup group and then runs
// the claim's completion, holding blocker key 8 from the click until the group is closed.
// The close, the release and the completion happen whatever the flight does.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoPool.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/currency/PopupRewardLayerData.h"

namespace eng {
class Button;
class RectTransform;
class Transform;
}  // namespace eng
class UIRewardItem;

class UIPopupRewardLayer : public LayerBase, public ILayerData<PopupRewardLayerData> {
 public:
  static constexpr std::int32_t kBlockerKey = 8;
  static constexpr std::size_t kMaxCells = 12;

  eng::Ref<UIRewardItem> itemTemplate;
  eng::Ref<eng::Transform> itemParent;
  std::vector<eng::Ref<eng::Button>> closeButtons;

  static void Fields(eng::FieldTable<UIPopupRewardLayer>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  using LayerBase::InitData;
  void InitData(PopupRewardLayerData data) override;
  // Starts the close and returns at once.
  void CloseLayer();
  eng::Task<void> CloseLayerAsyncFlow();

  // Kinds a claim credits but the popup never shows.
  static bool IsHiddenKind(RewardType type);

  const std::optional<PopupRewardLayerData>& layerData() const { return layerData_; }
  const std::vector<std::pair<RewardItem, eng::Ref<eng::RectTransform>>>& flyList() const { return flyList_; }
  bool IsClosing() const { return closing_; }

 private:
  std::unique_ptr<MonoPool<UIRewardItem>> rewardCellPool_;
  std::optional<PopupRewardLayerData> layerData_;
  std::map<std::pair<RewardType, std::int32_t>, eng::Ref<eng::RectTransform>> cellsByReward_;
  std::vector<std::pair<RewardItem, eng::Ref<eng::RectTransform>>> flyList_;
  std::vector<std::pair<eng::Ref<eng::Button>, std::uint64_t>> listeners_;
  bool closing_ = false;
};
