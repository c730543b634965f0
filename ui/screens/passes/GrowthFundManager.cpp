/*
 * Works out which growth-fund milestones are reached, claimed or still owed, and carries out
 * claims and premium unlocks. The player's progress is reduced to one number per trigger type,
 * which IsReached compares with each milestone's target. Claims are remembered as milestone
 * positions in two lists per fund, free and premium, so reordering a fund's milestones would shift
 * the meaning of existing saves. Initialize has to run before the config-based queries can find a
 * fund; until then they answer with empty or default results. Changes go through StoreAndSave and
 * are then announced by OnFundUpdated.
 */
#include "ui/screens/passes/GrowthFundManager.h"

#include <algorithm>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"
#include "ui/framework/LayerManager.h"

namespace {
// An absent list counts as nothing claimed.
bool Contains(const NullableList<std::int32_t>& list, std::int32_t v) {
  return list && std::find(list->begin(), list->end(), v) != list->end();
}
// Does not check for duplicates. Callers test Contains first, which matters because
// IsFundFullyClaimed compares list sizes with the milestone count.
void Add(NullableList<std::int32_t>& list, std::int32_t v) {
  if (!list) list = std::vector<std::int32_t>{};
  list->push_back(v);
}
std::size_t SizeOf(const NullableList<std::int32_t>& list) { return list ? list->size() : 0; }
// A reward with a quantity of zero or less is treated as no reward at all.
bool Present(const std::optional<RewardItem>& r) { return r && r->Quantity > 0; }
bool AnyPresent(const std::vector<RewardItem>& rewards) {
  return std::any_of(rewards.begin(), rewards.end(), [](const RewardItem& r) { return r.Quantity > 0; });
}
}  // namespace

void GrowthFundManager::Fields(eng::FieldTable<GrowthFundManager>& t) { ENG_FIELD_LIST(t, DeveloperShortcut); }

void GrowthFundManager::Update() {
  // A developer's way in; players reach the funds through the menu, which checks IsShowEraFund.
  if (!DeveloperShortcut || !eng::Input::GetKeyDown(eng::KeyCode::Space)) return;
  LayerManager* layers = LayerManager::Instance();
  if (layers && layers->CanShowLayer(LayerType::GrowthFundLayer)) layers->ShowGrowthFundLayer();
}

void GrowthFundManager::Initialize() {
  if (ConfigHolder* holder = ConfigHolder::Instance()) config = holder->GetGrowthFundConfig();
  const auto& record = DataManager::PlayerData;
  if (record && record->GrowthFundData) {
    // The record's own dictionary: marks made here are part of its next save, whoever starts it.
    saveByFundId_ = std::shared_ptr<SaveDictionary>(record, &*record->GrowthFundData);
  } else {
    saveByFundId_ = std::make_shared<SaveDictionary>();
  }
}

std::shared_ptr<GrowthFundDataSO> GrowthFundManager::Fund(const std::string& fundID) const {
  return config ? config->GetFundDataByFundID(fundID) : nullptr;
}

// Timeline 1 qualifies from era 4 on, and any later timeline qualifies whatever its era: timeline
// 1 era 3 is false, timeline 2 era 1 is true.
bool GrowthFundManager::IsShowEraFund() const {
  const auto& record = DataManager::PlayerData;
  if (!record || !record->LevelSaveData) return false;
  const auto& level = *record->LevelSaveData;
  return level.TimeLineIdDisplay > 1 || (level.TimeLineIdDisplay == 1 && level.EraId > 3);
}

std::int32_t GrowthFundManager::GetPlayerCurrentValueForTrigger(FundTriggerType type) const {
  const auto& record = DataManager::PlayerData;
  if (!record) return 0;
  switch (type) {
    case FundTriggerType::EraReached:
      if (!record->LevelSaveData) return 0;
      // Timeline 2, era 3 gives 3 + 2 * 5 - 5 = 8, which puts eras of successive timelines on one
      // scale.
      return CalculateEraTargetValue(record->LevelSaveData->TimeLineIdDisplay, record->LevelSaveData->EraId);
    case FundTriggerType::ChallengePointReached: return record->Currency ? record->Currency->ChallengePoint : 0;
  }
  return 0;
}

// With a value of 8, an era target of 8 is not yet reached but 7 is; a challenge target of 8 is
// reached.
bool GrowthFundManager::IsReached(const GrowthFundDataSO& fund, const FundMilestone& milestone, std::int32_t value) {
  // An era target names an era that must be finished: reached once the player stands beyond it.
  return fund.IsEra() ? milestone.TargetValue < value : value >= milestone.TargetValue;
}

// Looking up a fund can insert a record, even for an ID the configuration does not know, which is
// why the queries built on this are not const. A null entry is replaced as well. The insertion
// itself starts no save.
std::shared_ptr<GrowthFundSaveData> GrowthFundManager::GetSaveData(const std::string& fundID) {
  if (auto* found = saveByFundId_->TryGet(fundID); found && *found) return *found;
  // A new record starts with the premium lane locked.
  auto created = std::make_shared<GrowthFundSaveData>(fundID);
  created->IsPremiumUnlocked = false;
  (*saveByFundId_)[fundID] = created;
  return created;
}

bool GrowthFundManager::CheckUnlockPremium(const std::string& fundID) { return GetSaveData(fundID)->IsPremiumUnlocked; }

// Funds other than era funds are open from the start, as are era funds that list no timelines.
// Otherwise the smallest listed timeline decides: {3, 4} opens at timeline 3. With no level data
// the timeline counts as 0.
bool GrowthFundManager::CheckIfFundUnlocked(const GrowthFundDataSO& fund) const {
  if (!fund.IsEra()) return true;
  if (!fund.TargetTimelineIDs || fund.TargetTimelineIDs->empty()) return true;
  const auto& record = DataManager::PlayerData;
  const std::int32_t timeline = record && record->LevelSaveData ? record->LevelSaveData->TimeLineIdDisplay : 0;
  return timeline >= *std::min_element(fund.TargetTimelineIDs->begin(), fund.TargetTimelineIDs->end());
}

// Expects the caller to have checked that the milestone is reached. The lanes are independent: a
// claimed free reward does not hide an open premium one.
bool GrowthFundManager::Owes(const FundMilestone& m, std::int32_t i, const GrowthFundSaveData& save) {
  if (!Contains(save.ClaimedFreeIndices, i) && Present(m.FreeReward)) return true;
  return save.IsPremiumUnlocked && !Contains(save.ClaimedPremiumIndices, i) && AnyPresent(m.PremiumRewards);
}

// A fund that is still locked reports nothing to claim, even if the player's value passes some of
// its targets.
bool GrowthFundManager::CanClaimAnyRewardByFundID(const std::string& fundID) {
  const auto fund = Fund(fundID);
  if (!fund || !CheckIfFundUnlocked(*fund)) return false;
  const auto save = GetSaveData(fundID);
  const std::int32_t value = GetPlayerCurrentValueForTrigger(fund->TriggerType);
  for (std::size_t i = 0; i < fund->Milestones.size(); ++i) {
    const FundMilestone& m = fund->Milestones[i];
    if (IsReached(*fund, m, value) && Owes(m, static_cast<std::int32_t>(i), *save)) return true;
  }
  return false;
}

bool GrowthFundManager::CanClaimAnyRewardByType(FundTriggerType type) {
  const auto* funds = config ? config->GetFundsByType(type) : nullptr;
  if (!funds) return false;
  for (const auto& f : *funds)
    if (CanClaimAnyRewardByFundID(f->FundID)) return true;
  return false;
}

// Merges by linear search: quantities 5 and 3 of the same kind and item become one entry of 8,
// while another item of that kind keeps its own entry.
std::vector<RewardItem> GrowthFundManager::SumByKind(const std::vector<RewardItem>& rewards) {
  std::vector<RewardItem> out;
  for (const RewardItem& r : rewards) {
    auto it = std::find_if(out.begin(), out.end(),
                           [&](const RewardItem& o) { return o.RewardType == r.RewardType && o.ItemId == r.ItemId; });
    if (it != out.end()) it->Quantity += r.Quantity;
    else out.push_back(RewardItem{r.RewardType, r.ItemId, r.Quantity});
  }
  return out;
}

// Gathers the owed rewards and marks their positions in one pass, then hands the total to the data
// service. Saving and the update events wait for its callback.
void GrowthFundManager::ClaimAllAvailableRewards(const std::string& fundID) {
  const auto fund = Fund(fundID);
  if (!fund) return;
  const auto save = GetSaveData(fundID);
  const std::int32_t value = GetPlayerCurrentValueForTrigger(fund->TriggerType);
  std::vector<RewardItem> claim;
  bool marked = false;
  for (std::size_t n = 0; n < fund->Milestones.size(); ++n) {
    const FundMilestone& m = fund->Milestones[n];
    const auto i = static_cast<std::int32_t>(n);
    if (!IsReached(*fund, m, value)) continue;
    if (!Contains(save->ClaimedFreeIndices, i) && Present(m.FreeReward)) {
      claim.push_back(*m.FreeReward);
      // Marked before the grant is requested, so a second call made before the callback finds this
      // position already claimed.
      Add(save->ClaimedFreeIndices, i);
      marked = true;
    }
    if (save->IsPremiumUnlocked && !Contains(save->ClaimedPremiumIndices, i)) {
      // The premium lane has one mark per milestone, however many rewards it holds, and gets it
      // only if at least one of them has a positive quantity.
      bool added = false;
      for (const RewardItem& r : m.PremiumRewards)
        if (r.Quantity >= 1) {
          claim.push_back(r);
          added = true;
        }
      if (added) {
        Add(save->ClaimedPremiumIndices, i);
        marked = true;
      }
    }
  }
  // Nothing owed means no grant, no save and no event.
  if (!marked || claim.empty()) return;
  const FundTriggerType type = fund->TriggerType;
  // The callback may run after the manager is gone, so it holds a Ref and checks it instead of
  // capturing this.
  eng::Ref<GrowthFundManager> self(this);
  DataManager::ClaimReward(
      SumByKind(claim),
      [self, fundID, type, value] {
        GrowthFundManager* manager = self.Get();
        if (!manager) return;
        manager->StoreAndSave();
        manager->OnFundUpdated.Invoke(fundID);
        manager->CheckFundProgress(type, value);
      },
      "GrowthFund_AcceptAll_" + fundID, RewardItemType::Other, "");
}

// An empty ID must stop here: GetFundIdByIAPCategory returns one for a category without a fund,
// and GetSaveData would create a record under it.
void GrowthFundManager::ProcessIAPPurchase(const std::string& fundID) {
  if (fundID.empty()) return;
  UnlockPremium(fundID);
}

void GrowthFundManager::UnlockPremium(const std::string& fundID) {
  const auto save = GetSaveData(fundID);
  // A repeated purchase notice for an unlocked fund ends here, without another save or event.
  if (save->IsPremiumUnlocked) return;
  save->IsPremiumUnlocked = true;
  // The flag is already set at this point, so premium positions of milestones reached earlier
  // count as news right away.
  if (const auto fund = Fund(fundID)) CheckFundProgress(fund->TriggerType, GetPlayerCurrentValueForTrigger(fund->TriggerType));
  StoreAndSave();
  OnFundUpdated.Invoke(fundID);
}

void GrowthFundManager::StoreAndSave() {
  const auto& record = DataManager::PlayerData;
  if (!record) return;
  // The shared dictionary is already the record's; a fresh one is copied in.
  if (!record->GrowthFundData || &*record->GrowthFundData != saveByFundId_.get()) {
    record->GrowthFundData = *saveByFundId_;
    // Rebinds to the record's own dictionary after the copy, so later marks go straight into the
    // record and the next call skips the copy.
    saveByFundId_ = std::shared_ptr<SaveDictionary>(record, &*record->GrowthFundData);
  }
  DataManager::SavePlayerData().Forget();
}

// Raises the notification at most once per call, at the first open position found among the funds
// of this type.
void GrowthFundManager::CheckFundProgress(FundTriggerType type, std::int32_t value) {
  const auto* funds = config ? config->GetFundsByType(type) : nullptr;
  if (!funds) return;
  for (const auto& fund : *funds) {
    const auto save = GetSaveData(fund->FundID);
    for (std::size_t n = 0; n < fund->Milestones.size(); ++n) {
      const auto i = static_cast<std::int32_t>(n);
      if (!IsReached(*fund, fund->Milestones[n], value)) continue;
      // News is any open position, whatever the rewards hold.
      if (!Contains(save->ClaimedFreeIndices, i) || (save->IsPremiumUnlocked && !Contains(save->ClaimedPremiumIndices, i))) {
        OnAnyFundHasNotification.Invoke();
        return;
      }
    }
  }
}

::IAPCategory GrowthFundManager::GetIAPProductCategoryByFundId(const std::string& fundID) const {
  return config ? config->GetIAPProductCategoryByFundId(fundID) : ::IAPCategory::None;
}

// Answers an empty string when there is no configuration or the category maps to no fund.
std::string GrowthFundManager::GetFundIdByIAPCategory(::IAPCategory category) const {
  if (!config) return {};
  return config->GetFundIdByIAPCategory(category).value_or(std::string());
}

std::vector<GrowthFundLayer::FundUIInfo> GrowthFundManager::GetFundsUIInfo(FundTriggerType type,
                                                                          eng::Object* selectionManager) {
  std::vector<GrowthFundLayer::FundUIInfo> out;
  const auto* funds = config ? config->GetFundsByType(type) : nullptr;
  if (!funds) return out;
  for (const auto& fund : *funds) {
    GrowthFundLayer::FundUIInfo info;
    info.Config = fund;
    info.IsUnlocked = CheckIfFundUnlocked(*fund);
    info.IsPremiumUnlocked = CheckUnlockPremium(fund->FundID);
    info.HasRedDot = CanClaimAnyRewardByFundID(fund->FundID);
    info.SelectionManager = selectionManager;
    out.push_back(std::move(info));
  }
  return out;
}

// Produces one entry per milestone in configuration order, or an empty list for an unknown fund.
// The value is read once, so the entries agree with each other.
std::vector<GrowthFundLayer::MilestoneUIInfo> GrowthFundManager::GetMilestonesUIInfo(const std::string& fundID) {
  using State = GrowthFundLayer::RewardState;
  std::vector<GrowthFundLayer::MilestoneUIInfo> out;
  const auto fund = Fund(fundID);
  if (!fund) return out;
  const auto save = GetSaveData(fundID);
  const std::int32_t value = GetPlayerCurrentValueForTrigger(fund->TriggerType);
  for (std::size_t n = 0; n < fund->Milestones.size(); ++n) {
    const FundMilestone& m = fund->Milestones[n];
    const auto i = static_cast<std::int32_t>(n);
    const bool reached = IsReached(*fund, m, value);
    GrowthFundLayer::MilestoneUIInfo info;
    info.FundID = fundID;
    info.IsPremiumUnlocked = save->IsPremiumUnlocked;
    info.MilestoneId = i;
    info.TargetValue = m.TargetValue;
    info.CurrentValue = value;
    // Follows reach and claim marks alone; whether the reward holds anything is not considered
    // here.
    info.FreeState = !reached ? State::Locked : Contains(save->ClaimedFreeIndices, i) ? State::Claimed : State::CanClaim;
    // Premium stays Locked until the milestone is reached and the lane is unlocked, so buying the
    // lane turns reached, unclaimed entries into CanClaim.
    info.PremiumState = !reached || !save->IsPremiumUnlocked ? State::Locked
                        : Contains(save->ClaimedPremiumIndices, i) ? State::Claimed
                                                                    : State::CanClaim;
    info.FreeReward = m.FreeReward;
    info.PremiumRewards = m.PremiumRewards;
    out.push_back(std::move(info));
  }
  return out;
}

// Builds the fund's full list to pick one entry. An unknown fund or position yields a default
// entry with an empty FundID.
GrowthFundLayer::MilestoneUIInfo GrowthFundManager::GetSingleMilestoneUIInfo(const std::string& fundID,
                                                                           std::int32_t milestoneID) {
  for (auto& info : GetMilestonesUIInfo(fundID))
    if (info.MilestoneId == milestoneID) return info;
  return {};
}

// Totals the premium lane over the whole fund, regardless of what is reached or already claimed.
std::vector<RewardItem> GrowthFundManager::GetAggregatedPremiumRewardsList(const std::string& fundID) const {
  const auto fund = Fund(fundID);
  if (!fund) return {};
  std::vector<RewardItem> all;
  for (const FundMilestone& m : fund->Milestones)
    for (const RewardItem& r : m.PremiumRewards)
      if (r.Quantity > 0) all.push_back(r);
  return SumByKind(all);
}

// Compares counts, not positions: with ten milestones the free list needs ten entries, and the
// premium list needs ten too once that lane is unlocked.
bool GrowthFundManager::IsFundFullyClaimed(const std::string& fundID) {
  const auto fund = Fund(fundID);
  if (!fund) return false;
  const auto save = GetSaveData(fundID);
  const std::size_t count = fund->Milestones.size();
  if (SizeOf(save->ClaimedFreeIndices) < count) return false;
  return !save->IsPremiumUnlocked || SizeOf(save->ClaimedPremiumIndices) >= count;
}

// Order of preference: the first unlocked fund with something to claim, then the first unlocked
// one not fully claimed, then the last unlocked one. If none is unlocked, the first configured
// fund is returned; with no funds, an empty string.
std::string GrowthFundManager::GetBestFundIdToShow(FundTriggerType type) {
  const auto* funds = config ? config->GetFundsByType(type) : nullptr;
  if (!funds || funds->empty()) return {};
  std::string remembered = funds->front()->FundID;
  for (const auto& f : *funds) {
    if (!CheckIfFundUnlocked(*f)) continue;
    remembered = f->FundID;
    if (CanClaimAnyRewardByFundID(f->FundID)) return f->FundID;
  }
  for (const auto& f : *funds)
    if (CheckIfFundUnlocked(*f) && !IsFundFullyClaimed(f->FundID)) return f->FundID;
  return remembered;
}

// Picks the first milestone that is unreached or still owes a reward. With five milestones, two
// claimed and the third reached but unclaimed, the answer is 2; with nothing left open it is the
// last index, 4. An unknown or empty fund gives 0.
std::int32_t GrowthFundManager::GetCurrentFocusMilestoneIndex(const std::string& fundID) {
  const auto fund = Fund(fundID);
  if (!fund || fund->Milestones.empty()) return 0;
  const auto save = GetSaveData(fundID);
  const std::int32_t value = GetPlayerCurrentValueForTrigger(fund->TriggerType);
  for (std::size_t n = 0; n < fund->Milestones.size(); ++n) {
    const FundMilestone& m = fund->Milestones[n];
    const auto i = static_cast<std::int32_t>(n);
    if (!IsReached(*fund, m, value) || Owes(m, i, *save)) return i;
  }
  return static_cast<std::int32_t>(fund->Milestones.size()) - 1;
}
