#pragma once
// The growth-fund popup: the era-fund and challenge-fund tabs, each a panel with the funds, the
// selected fund's milestones, the player's progress, the premium offer and a claim-all button.
// The nested records are what the fund manager answers the screens with.
#include <memory>
#include <optional>
#include <vector>

#include "data/config/GrowthFundConfigSO.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/events/UIEvent.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/ToggleEffector.h"

class UIGFEraPanel;
class UIGFChallengePanel;

class GrowthFundLayer : public LayerBase {
 public:
  enum class RewardState : std::int32_t { Locked = 0, CanClaim = 1, Claimed = 2 };
  struct FundUIInfo {
    std::shared_ptr<GrowthFundDataSO> Config;
    bool IsUnlocked = false;
    bool IsPremiumUnlocked = false;
    bool HasRedDot = false;
    eng::Object* SelectionManager = nullptr;  // the panel whose selection the item follows
  };
  struct MilestoneUIInfo {
    std::string FundID;
    bool IsPremiumUnlocked = false;
    std::int32_t MilestoneId = 0;  // the milestone's position in its fund
    std::int32_t TargetValue = 0;
    std::int32_t CurrentValue = 0;
    RewardState FreeState = RewardState::Locked;
    RewardState PremiumState = RewardState::Locked;
    std::optional<RewardItem> FreeReward;
    std::vector<RewardItem> PremiumRewards;
  };

  eng::Ref<ToggleEffector> eraToggle;
  eng::Ref<ToggleEffector> challengeToggle;
  std::vector<eng::Ref<eng::GameObject>> toggleObjects;
  float itemSpacing = 150.f;
  eng::Ref<UIGFEraPanel> eraPanel;
  eng::Ref<UIGFChallengePanel> challengePanel;
  FundTriggerType currentTriggerType = FundTriggerType::EraReached;
  eng::UIEvent<> OnShowEraPanel;
  eng::UIEvent<> OnShowTowerPanel;

  static void Fields(eng::FieldTable<GrowthFundLayer>& t);
  void Awake() override;
  void OnDestroy() override;
  void InitData() override;
  void ShowLayerAsync() override;
  // One item at 0, two at -0.5 and +0.5 spacings, three at -1, 0 and +1 (horizontally, keeping
  // their heights); `upToThree` false leaves three and more where they are.
  static void PlaceInRow(const std::vector<eng::Component*>& items, float spacing, bool upToThree = false);
  // The active toggles placed at 0, at -0.5 and +0.5, or at -1, 0 and +1 item spacings.
  void LayoutToggles();

 private:
  void OnEraToggle(bool isOn);
  void OnChallengeToggle(bool isOn);
  eng::UIEvent<bool>::Handle eraHandle_ = 0;
  eng::UIEvent<bool>::Handle challengeHandle_ = 0;
};
