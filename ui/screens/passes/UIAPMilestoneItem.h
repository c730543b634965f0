/*
 * Declares a list row that takes its content through SetupData as a std::any and keeps it as a
 * typed milestone. Fields hands the linked objects and the material name to the engine; the lane,
 * lock and badge updates then work on those and on the stored milestone, with no per-frame update.
 */
#pragma once
// One row of the arena-pass track: the floor, the free and the premium lane, the locks of
// floors not reached yet.
#include <any>
#include <optional>
#include <string>

#include "data/config/BattlePassConfigSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/placeholder/IFS_Types.h"
#include "ui/screens/passes/ArenaPassRewardCell.h"

class UIAPMilestoneItem : public eng::Component, public IDataLoader {
 public:
  eng::Ref<eng::Text> levelText;
  eng::Ref<UIArenaPassBasicReward> basicReward;
  eng::Ref<UIArenaPassPremiumReward> premiumReward;
  eng::Ref<eng::GameObject> levelLockDim;
  eng::Ref<eng::GameObject> levelLockBar;
  eng::Ref<eng::GameObject> levelLock;
  eng::Ref<eng::Image> levelBackground;
  std::string grayMaterial;
  eng::Ref<eng::GameObject> bar;
  eng::Ref<eng::RectTransform> milestoneRoot;

  static void Fields(eng::FieldTable<UIAPMilestoneItem>& t) {
    ENG_FIELD_LIST(t, levelText, basicReward, premiumReward, levelLockDim, levelLockBar, levelLock, levelBackground,
                   grayMaterial, bar, milestoneRoot);
  }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  eng::Task<void> SetupData(std::any data) override;
  void SetupBasicReward(const std::vector<RewardItem>& rewards);
  void SetupPremiumReward(const std::vector<RewardItem>& rewards);
  void UpdateLevelLock();
  void UpdateLockState(int playerLevel);
  void UpdateNotifyAnims();
  // 0 until a milestone is set, so neither the dim nor the bar shows for a player on floor 0 or
  // higher.
  int FloorLevel() const { return milestone ? milestone->FloorLevel : 0; }

 private:
  void OnReloadArenaPassContent();
  // The argument as it came, kept so that a reload can pass it to SetupData again.
  std::any _Data;
  std::optional<ArenaPassMilestone> milestone;
};
