/*
 * Declares a battle-pass row that gets its content through SetupData and shows it in linked engine
 * objects. Each lane has a badge and two cells, of which at most one is shown. The row stores its
 * milestone, so the lock and badge updates can be called on their own later; before the first
 * SetupData they show no lock to a player of level 0 or higher and leave the badges alone.
 */
#pragma once
// One row of the battle-pass track: the level, the free and the premium cell (a gun card for
// gun rewards), the locks of unreached levels and the claim badges.
#include <any>
#include <optional>
#include <string>

#include "data/config/BattlePassConfigSO.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/NotifyScaleAnim.h"
#include "ui/framework/placeholder/IFS_Types.h"
#include "ui/screens/passes/BattlePassRewardCell.h"

class UIBPMilestoneItem : public eng::Component, public IDataLoader {
 public:
  eng::Ref<eng::Text> levelText;
  eng::Ref<UIBasicReward> basicReward;
  eng::Ref<UIBasicRewardCard> basicRewardCard;
  eng::Ref<UIPremiumReward> premiumReward;
  eng::Ref<UIPremiumRewardCard> premiumRewardCard;
  eng::Ref<eng::GameObject> levelLockDim;
  eng::Ref<eng::GameObject> levelLockBar;
  eng::Ref<eng::RectTransform> milestoneRoot;
  eng::Ref<eng::GameObject> levelLock;
  eng::Ref<eng::Image> levelBackground;
  std::string grayMaterial;
  eng::Ref<eng::GameObject> bar;
  eng::Ref<NotifyScaleAnim> basicCardNotify;
  eng::Ref<NotifyScaleAnim> premiumCardNotify;

  static void Fields(eng::FieldTable<UIBPMilestoneItem>& t) {
    ENG_FIELD_LIST(t, levelText, basicReward, basicRewardCard, premiumReward, premiumRewardCard, levelLockDim, levelLockBar,
                   milestoneRoot, levelLock, levelBackground, grayMaterial, bar, basicCardNotify, premiumCardNotify);
  }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  eng::Task<void> SetupData(std::any data) override;
  void SetupBasicReward(const std::optional<RewardItem>& reward);
  void SetupPremiumReward(const std::optional<RewardItem>& reward);
  void UpdateLevelLock();
  void UpdateLockState(int playerLevel);
  // Sets the dim and the bar together without comparing levels, unlike UpdateLockState.
  void SetLockState(bool isLocked);
  void UpdateNotifyAnims();
  void PlayUnlockAnimation();
  const std::optional<BPMilestoneData>& GetCurrentMilestoneData() const { return currentMilestone; }
  // 0 for a row that has been given no data yet.
  int GetMilestoneLevel() const { return currentMilestone ? currentMilestone->Level : 0; }

 private:
  void OnReloadBattlePassContent();
  void Layout();
  // What Layout reads; SetupData sets it before each Layout it starts.
  std::optional<BPMilestoneData> currentMilestone;
  // Emptied when SetupData is handed another type.
  std::any _Data;
};
