/*
 * Fills the fund entries and milestone rows and keeps them current. Tapping a fund entry only
 * changes the panel's selection, whose event then repaints the entries. A milestone row passes its
 * payload to its reward cells, which fetch their own state from the fund manager again on each
 * update of their fund. A claim goes to the manager for the whole fund; the tapped cell then
 * refreshes itself, while the others rely on the update event.
 */
#include "ui/screens/passes/UIGFItemViews.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/passes/GrowthFundManager.h"
#include "ui/screens/passes/UIGFPanel.h"

namespace {

using RS = GrowthFundLayer::RewardState;

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.Get()) g->SetActive(on);
}

void Pulse(NotifyScaleAnim* n, bool on) {
  if (!n) return;
  n->SetPulsing(on);
}

// Claims all the fund owes and refreshes the claimer.
void ClaimFund(const std::string& fundID) {
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->ClaimAllAvailableRewards(fundID);
}

}  // namespace

// ---- the fund item

std::string UIGFItemView_Fund::FundNumber(const std::string& fundID) {
  // Only the part after the last underscore is searched: "Fund_2_Era13b4" gives "13", as the first
  // non-digit after a digit ends the scan. An id without an underscore is searched whole, and one
  // without digits gives an empty string.
  const std::size_t us = fundID.rfind('_');
  const std::string tail = us == std::string::npos ? fundID : fundID.substr(us + 1);
  std::string digits;
  for (char c : tail) {
    // isdigit is undefined for negative char values, hence the cast.
    if (std::isdigit(static_cast<unsigned char>(c)))
      digits += c;
    else if (!digits.empty())
      break;
  }
  return digits;
}

void UIGFItemView_Fund::Awake() {
  ButtonBase::Awake();
  // Registered from Awake to OnDestroy, not per enable, so the badge keeps up while the entry is
  // inactive.
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->OnFundUpdated.Register(this, &UIGFItemView_Fund::OnFundUpdated);
}

void UIGFItemView_Fund::OnDestroy() {
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->OnFundUpdated.UnRegister(this, &UIGFItemView_Fund::OnFundUpdated);
  // An empty panel reference casts to null, and then there is no listener to remove.
  if (auto* panel = dynamic_cast<UIGFPanel*>(panel_.Get())) panel->Selection().OnSelectionChanged.RemoveListener(selectionHandle_);
  ButtonBase::OnDestroy();
}

void UIGFItemView_Fund::Setup(GrowthFundLayer::FundUIInfo payload) {
  info_ = std::move(payload);
  // A payload without a config leaves an empty id, which never counts as selected, never pulses
  // and ignores taps.
  fundId_ = info_.Config ? info_.Config->FundID : std::string();
  if (passText) {
    const bool challenge = info_.Config && info_.Config->TriggerType == FundTriggerType::ChallengePointReached;
    passText->SetText(TextUtility::GetI2Format(challenge ? "fund_escape_count" : "fund_era_count", {eng::FormatArg(FundNumber(fundId_))}));
  }
  auto* panel = dynamic_cast<UIGFPanel*>(info_.SelectionManager);
  // An entry set up again for the same panel keeps its listener; adding one on each Setup would
  // repaint it several times per selection. When the panel changes, the old listener goes first,
  // while panel_ and the handle still match.
  if (panel != panel_.Get()) {
    if (auto* old = dynamic_cast<UIGFPanel*>(panel_.Get())) old->Selection().OnSelectionChanged.RemoveListener(selectionHandle_);
    panel_ = panel;
    selectionHandle_ = 0;
    if (panel)
      selectionHandle_ = panel->Selection().OnSelectionChanged.AddListener(this, [this](const std::string& key) { ApplySelection(key); });
  }
  // The listener hears later changes only, so the current selection is applied by hand.
  ApplySelection(panel ? panel->Selection().CurrentSelected() : std::string());
}

void UIGFItemView_Fund::ApplySelection(const std::string& selected) {
  const bool on = !fundId_.empty() && selected == fundId_;
  Show(selectBackground, on);
  Show(selectIcon, on);
  Show(unselectBackground, !on);
  Show(unselectIcon, !on);
  RefreshBadge();
}

void UIGFItemView_Fund::RefreshBadge() {
  GrowthFundManager* funds = GrowthFundManager::Existing();
  Pulse(notifyObject.Get(), funds && !fundId_.empty() && funds->CanClaimAnyRewardByFundID(fundId_));
}

void UIGFItemView_Fund::OnFundUpdated(std::string fundID) {
  if (fundID == fundId_) RefreshBadge();
}

void UIGFItemView_Fund::OnButtonClicked() {
  if (auto* panel = dynamic_cast<UIGFPanel*>(panel_.Get()); panel && !fundId_.empty()) panel->Selection().Select(fundId_);
}

// ---- the milestone row

std::string UIGFItemView_Milestone::TargetText(const std::string& fundID, int target) {
  if (fundID.find("Era") != std::string::npos) {
    // Five eras to a timeline, both counted from 1: target 7 gives timeline (7 + 4) / 5 = 2 and
    // era 2, while target 10 gives timeline 14 / 5 = 2 and era 5, where a bare remainder would say
    // era 0.
    const int timeline = (target + 4) / 5;
    const int era = target % 5 == 0 ? 5 : target % 5;
    return TextUtility::GetI2Format("fund_era_require", {eng::FormatArg(timeline), eng::FormatArg(era)});
  }
  if (fundID.find("Challenge") != std::string::npos)
    return TextUtility::GetI2Format("fund_escape_require", {eng::FormatArg(target + 1)});
  return "Chưa xác định loại Milestone.TargetValue";
}

void UIGFItemView_Milestone::Setup(GrowthFundLayer::MilestoneUIInfo payload) {
  if (reachTargetText) reachTargetText->SetText(TargetText(payload.FundID, payload.TargetValue));
  if (freeReward) freeReward->SetupData(payload);
  std::vector<eng::Component*> shown;
  // Cells beyond the payload are hidden, and rewards beyond the cells are not drawn: 2 rewards and
  // 3 cells give n = 2, so the third cell is turned off.
  const std::size_t n = std::min(payload.PremiumRewards.size(), premiumRewards.size());
  for (std::size_t i = 0; i < premiumRewards.size(); ++i) {
    UIGFPremiumReward* cell = premiumRewards[i].Get();
    if (!cell) continue;
    cell->gameObject()->SetActive(i < n);
    if (i < n) {
      cell->SetupData(payload, static_cast<int>(i));
      shown.push_back(cell);
    }
  }
  GrowthFundLayer::PlaceInRow(shown, itemSpacing);
}

// ---- the free cell

void UIGFBasicReward::OnEnable() {
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->OnFundUpdated.Register(this, &UIGFBasicReward::OnFundUpdated);
}

void UIGFBasicReward::OnDisable() {
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->OnFundUpdated.UnRegister(this, &UIGFBasicReward::OnFundUpdated);
}

void UIGFBasicReward::SetupData(const GrowthFundLayer::MilestoneUIInfo& info) {
  info_ = info;
  if (rewardItem && info_.FreeReward) rewardItem->SetupData(*info_.FreeReward, RewardItemType::Other);
  Refresh();
}

void UIGFBasicReward::Refresh() {
  // The stored copy may be stale, so it is fetched again by fund and milestone id; without a
  // manager the last copy stays. Only the locks and the pulse are redrawn, since SetupData has
  // already filled the reward item.
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) info_ = funds->GetSingleMilestoneUIInfo(info_.FundID, info_.MilestoneId);
  Show(rewardedLock, info_.FreeState == RS::Claimed);
  Show(levelLock, info_.FreeState == RS::Locked);
  Pulse(notify.Get(), info_.FreeState == RS::CanClaim);
}

void UIGFBasicReward::OnButtonClicked() {
  if (!info_.FreeReward || info_.FreeReward->RewardType == RewardType::None || info_.FreeState != RS::CanClaim) return;
  ClaimFund(info_.FundID);
  Refresh();
}

void UIGFBasicReward::OnFundUpdated(std::string fundID) {
  if (fundID == info_.FundID) Refresh();
}

// ---- the premium cell

void UIGFPremiumReward::OnEnable() {
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->OnFundUpdated.Register(this, &UIGFPremiumReward::OnFundUpdated);
}

void UIGFPremiumReward::OnDisable() {
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->OnFundUpdated.UnRegister(this, &UIGFPremiumReward::OnFundUpdated);
}

void UIGFPremiumReward::SetupData(const GrowthFundLayer::MilestoneUIInfo& info, int index) {
  info_ = info;
  index_ = index;
  // An index outside the rewards draws nothing, so the vector is never read past its end.
  if (index_ >= 0 && index_ < static_cast<int>(info_.PremiumRewards.size())) {
    if (rewardItem) rewardItem->SetupData(info_.PremiumRewards[static_cast<std::size_t>(index_)], RewardItemType::Other);
    Refresh();
  }
}

void UIGFPremiumReward::Refresh() {
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) info_ = funds->GetSingleMilestoneUIInfo(info_.FundID, info_.MilestoneId);
  // The lane's own lock wins: without premium the cell shows as locked even when its state is
  // CanClaim. Once the lane is unlocked, the state alone decides.
  Show(lockedObject, !info_.IsPremiumUnlocked || info_.PremiumState == RS::Locked);
  Show(rewardedObject, info_.IsPremiumUnlocked && info_.PremiumState == RS::Claimed);
  if (NotifyScaleAnim* n = notify.Get()) {
    n->gameObject()->SetActive(info_.IsPremiumUnlocked);
    if (info_.IsPremiumUnlocked) Pulse(n, info_.PremiumState == RS::CanClaim);
  }
}

void UIGFPremiumReward::OnButtonClicked() {
  // The milestone's first premium reward decides, whichever cell was tapped.
  if (info_.PremiumRewards.empty() || info_.PremiumRewards.front().RewardType == RewardType::None) return;
  if (info_.PremiumState != RS::CanClaim) return;
  ClaimFund(info_.FundID);
  Refresh();
}

void UIGFPremiumReward::OnFundUpdated(std::string fundID) {
  if (fundID == info_.FundID) Refresh();
}
