#pragma once
// The growth funds: milestone tracks with a free and a premium lane, following the campaign
// (era funds) or the challenge points (challenge funds). Knows the configuration, keeps the
// per-fund save records (shared with the player record), answers the screens' questions,
// grants claims and unlocks a premium lane after a purchase. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/config/GrowthFundConfigSO.h"
#include "data/records/GrowthFundSaveData.h"
#include "data/records/PlayerData.h"
#include "framework/core/ActionSealed.h"
#include "framework/core/MonoSingleton.h"
#include "ui/screens/passes/GrowthFundLayer.h"

class GrowthFundManager : public MonoSingleton<GrowthFundManager> {
 public:
  using SaveDictionary = eng::OrderedMap<std::string, RecordRef<GrowthFundSaveData>>;

  // Opens the fund screen on the Space key: a developer shortcut, off in released builds.
  bool DeveloperShortcut = false;

  ActionSealed<> OnAnyFundHasNotification;
  ActionSealed<std::string> OnFundUpdated;

  static void Fields(eng::FieldTable<GrowthFundManager>& t);
  void Update() override;
  bool WantsUpdate() const override { return true; }

  // Takes the configuration and the player record's fund dictionary (a new one when the record
  // has none). Start-up calls it after its one-second wait.
  void Initialize();

  bool IsShowEraFund() const;
  bool IsShowTowerFund() const { return false; }

  // Era progress: era + timeline * 5 - 5; challenge funds follow the challenge points.
  std::int32_t GetPlayerCurrentValueForTrigger(FundTriggerType type) const;
  static std::int32_t CalculateEraTargetValue(std::int32_t timeline, std::int32_t era) { return era + timeline * 5 - 5; }
  // An era milestone is reached once the player stands in a later era (target strictly below);
  // a challenge milestone at equality.
  static bool IsReached(const GrowthFundDataSO& fund, const FundMilestone& milestone, std::int32_t value);

  // The fund's record, created (lanes locked, lists empty) when missing.
  std::shared_ptr<GrowthFundSaveData> GetSaveData(const std::string& fundID);
  bool CheckUnlockPremium(const std::string& fundID);
  bool CheckIfFundUnlocked(const GrowthFundDataSO& config) const;
  bool CanClaimAnyRewardByFundID(const std::string& fundID);
  bool CheckIfFundHasRedDot(const std::string& fundID) { return CanClaimAnyRewardByFundID(fundID); }
  bool CanClaimAnyRewardByType(FundTriggerType type);
  // Claims everything the fund owes as one summed grant through the data service.
  void ClaimAllAvailableRewards(const std::string& fundID);
  void ProcessIAPPurchase(const std::string& fundID);
  ::IAPCategory GetIAPProductCategoryByFundId(const std::string& fundID) const;
  std::string GetFundIdByIAPCategory(::IAPCategory category) const;

  std::vector<GrowthFundLayer::FundUIInfo> GetFundsUIInfo(FundTriggerType type, eng::Object* selectionManager);
  std::vector<GrowthFundLayer::MilestoneUIInfo> GetMilestonesUIInfo(const std::string& fundID);
  GrowthFundLayer::MilestoneUIInfo GetSingleMilestoneUIInfo(const std::string& fundID, std::int32_t milestoneID);
  std::vector<RewardItem> GetAggregatedPremiumRewardsList(const std::string& fundID) const;
  bool IsFundFullyClaimed(const std::string& fundID);
  std::string GetBestFundIdToShow(FundTriggerType type);
  std::int32_t GetCurrentFocusMilestoneIndex(const std::string& fundID);

  // Rewards summed by (kind, item), in the order kinds first appear.
  static std::vector<RewardItem> SumByKind(const std::vector<RewardItem>& rewards);

  std::shared_ptr<GrowthFundConfigSO> config;
  std::shared_ptr<SaveDictionary> saveByFundId() const { return saveByFundId_; }

 private:
  void UnlockPremium(const std::string& fundID);
  void CheckFundProgress(FundTriggerType type, std::int32_t value);
  // Writes the dictionary into the player record and starts a save.
  void StoreAndSave();
  std::shared_ptr<GrowthFundDataSO> Fund(const std::string& fundID) const;
  // True when a reached milestone still owes a present reward (free, or premium when unlocked).
  static bool Owes(const FundMilestone& m, std::int32_t position, const GrowthFundSaveData& save);

  std::shared_ptr<SaveDictionary> saveByFundId_ = std::make_shared<SaveDictionary>();
};
