#pragma once
// The end-of-level layer of a campaign run: settles the run's bookkeeping (the first run's
// tutorial completion and reset, or the level change and achievements; the era's start gems;
// the new-hero boost; a save) and shows the victory panel.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/endgame/UIEndGameData.h"

class VictoryPanel;

class UIEndGameLayer : public LayerBase, public ILayerData<UIEndGameData> {
 public:
  eng::Ref<VictoryPanel> victoryPanel;

  static void Fields(eng::FieldTable<UIEndGameLayer>& t);

  using LayerBase::InitData;
  void InitData(UIEndGameData data) override;

  // Timeline k counts as completed past it, or on it at era 5.
  static bool TimelineCompleted(int k, int timelineId, int eraId);
  // Unlocks the completed-timeline achievements 1..5 in order; stops at the first timeline
  // not completed or the first failed unlock. `unlock` reports success through its callback.
  using Unlocker = std::function<void(const std::string& id, std::function<void(bool)> done)>;
  static void UnlockTimelineChain(int timelineId, int eraId, Unlocker unlock, int k = 1);
  static std::string TimelineAchievement(int k);
};
