/*
 * Describes the growth funds and finds them by key, trigger type or purchase category. The getters
 * of GrowthFundConfigSO first call EnsureInitialized, which fills four maps from the era and
 * challenge lists in one pass. The maps share ownership of the funds with the lists.
 */
#pragma once
// The growth funds: milestone tracks with a free and a premium lane, by era or challenge points.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/config/IAPProductSO.h"

ENG_ENUM(FundTriggerType, std::int32_t, EraReached = 0, ChallengePointReached = 1)

struct FundMilestone {
  std::int32_t MilestoneID = 0;
  std::int32_t TargetValue = 0;
  // At most one free reward, while the premium lane can hold several.
  std::optional<RewardItem> FreeReward;
  std::vector<RewardItem> PremiumRewards;
  static void Fields(eng::FieldTable<FundMilestone>& t);
};

struct GrowthFundDataSO {
  static constexpr const char* AssetType = "GrowthFundDataSO";
  std::string FundID;
  ::IAPCategory IAPCategory = ::IAPCategory::None;
  FundTriggerType TriggerType = FundTriggerType::EraReached;
  // An absent list is kept distinct from an empty one.
  std::optional<std::vector<std::int32_t>> TargetTimelineIDs;
  std::vector<FundMilestone> Milestones;
  static void Fields(eng::FieldTable<GrowthFundDataSO>& t);
  // Goes by the trigger type, not by the words in FundID.
  bool IsEra() const { return TriggerType == FundTriggerType::EraReached; }
  // The key names its kind: the screens read "Era" or "Challenge" in it.
  void OnLoaded(const ConfigCheck& c) const;
};

struct GrowthFundConfigSO {
  static constexpr const char* AssetType = "GrowthFundConfigSO";
  std::vector<std::shared_ptr<GrowthFundDataSO>> EraFundData;
  std::vector<std::shared_ptr<GrowthFundDataSO>> ChallengeFundData;
  static void Fields(eng::FieldTable<GrowthFundConfigSO>& t);

  std::shared_ptr<GrowthFundDataSO> GetFundDataByFundID(const std::string& fundID) const {
    EnsureInitialized();
    auto it = _byId.find(fundID);
    return it == _byId.end() ? nullptr : it->second;
  }
  // Returns null for a type without funds. The pointer leads into the index, so it must not be
  // kept past a rebuild or ClearData.
  const std::vector<std::shared_ptr<GrowthFundDataSO>>* GetFundsByType(FundTriggerType type) const {
    EnsureInitialized();
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : &it->second;
  }
  ::IAPCategory GetIAPProductCategoryByFundId(const std::string& fundID) const {
    EnsureInitialized();
    auto it = _categoryById.find(fundID);
    return it == _categoryById.end() ? ::IAPCategory::None : it->second;
  }
  std::optional<std::string> GetFundIdByIAPCategory(::IAPCategory category) const {
    EnsureInitialized();
    auto it = _idByCategory.find(category);
    if (it == _idByCategory.end()) return std::nullopt;
    return it->second;
  }
  // Built on first use, and again when either list was replaced or resized since (downloaded
  // content rewrites the lists).
  void EnsureInitialized() const {
    // Compares the address and size of both lists, not their contents. After a fund's key, type or
    // category is edited in place, ClearData has to be called for the maps to follow.
    if (_initialized && _builtFor == std::make_pair(EraFundData.data(), ChallengeFundData.data()) &&
        _builtSizes == std::make_pair(EraFundData.size(), ChallengeFundData.size()))
      return;
    ClearData();
    // Era funds go in first, so when a key or category repeats, the challenge fund replaces the
    // era fund in the single-value maps. The list by type keeps both.
    for (auto* list : {&EraFundData, &ChallengeFundData})
      for (auto& f : *list) {
        // A null entry or a fund without a key is left out of every map.
        if (!f || f->FundID.empty()) continue;
        _byId[f->FundID] = f;
        _byType[f->TriggerType].push_back(f);
        _categoryById[f->FundID] = f->IAPCategory;
        _idByCategory[f->IAPCategory] = f->FundID;
      }
    _builtFor = {EraFundData.data(), ChallengeFundData.data()};
    _builtSizes = {EraFundData.size(), ChallengeFundData.size()};
    _initialized = true;
  }
  void ClearData() const {
    // Clearing the flag is what forces the next getter to rebuild, because the remembered
    // addresses and sizes are left as they were.
    _initialized = false;
    _byId.clear();
    _byType.clear();
    _categoryById.clear();
    _idByCategory.clear();
  }

 private:
  // The index is mutable because const getters build it on demand.
  mutable bool _initialized = false;
  // Kept for comparison and never dereferenced, so it may outlive the storage it points to.
  mutable std::pair<const std::shared_ptr<GrowthFundDataSO>*, const std::shared_ptr<GrowthFundDataSO>*> _builtFor;
  mutable std::pair<std::size_t, std::size_t> _builtSizes;
  mutable std::map<std::string, std::shared_ptr<GrowthFundDataSO>> _byId;
  mutable std::map<FundTriggerType, std::vector<std::shared_ptr<GrowthFundDataSO>>> _byType;
  mutable std::map<std::string, ::IAPCategory> _categoryById;
  mutable std::map<::IAPCategory, std::string> _idByCategory;
};

DOVALETH_CONFIG_READER_EXTERN(GrowthFundDataSO);
DOVALETH_CONFIG_READER_EXTERN(GrowthFundConfigSO);
