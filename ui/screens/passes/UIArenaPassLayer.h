#pragma once
// The arena-pass screen: the track by tower-attack floor, the bar beside it and, built once on
// its first frame, the preview of every premium reward summed by kind.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "framework/core/MonoPool.h"
#include "ui/framework/ImageSlider.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/UIFunctionLockElement.h"
#include "ui/screens/currency/UIRewardItem.h"
#include "ui/screens/passes/ArenaPassScrollData.h"

class UIArenaPassLayer : public LayerBase {
 public:
  eng::Ref<ArenaPassScrollData> scrollData;
  eng::Ref<UIFunctionLockElement> functionLock;
  eng::Ref<ImageSlider> progressBar;
  eng::Ref<UIRewardItem> premiumRewardItem;
  eng::Ref<eng::Transform> rewardItemParent;

  static void Fields(eng::FieldTable<UIArenaPassLayer>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, scrollData, functionLock, progressBar, premiumRewardItem, rewardItemParent);
  }
  bool WantsUpdate() const override { return false; }
  void Start() override { SetPremiumReward(); }
  void InitData() override;
  void SetPremiumReward();
  std::vector<UIRewardItem*> PreviewCells() const;

 private:
  std::unique_ptr<MonoPool<UIRewardItem>> premiumRewardPool;
};
