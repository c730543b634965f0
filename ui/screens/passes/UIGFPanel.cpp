/*
 * Shows the growth funds of one trigger type and the details of the selected one. SetupData picks
 * the first fund and fills every part from it. Later a tap on a fund entry changes the shared
 * selection, whose event makes the panel store the new id and reload the milestones, level text,
 * offer and claim button. Fund manager updates take a shorter path that touches only the offer,
 * its rewards and the notification.
 */
#include "ui/screens/passes/UIGFPanel.h"

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/passes/GrowthFundManager.h"

void UIGFPanel::Awake() {
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->OnFundUpdated.Register(this, &UIGFPanel::OnFundUpdated);
}

void UIGFPanel::OnDestroy() {
  if (GrowthFundManager* funds = GrowthFundManager::Existing()) funds->OnFundUpdated.UnRegister(this, &UIGFPanel::OnFundUpdated);
}

void UIGFPanel::SetActive(bool isActive) {
  PanelBase::SetActive(isActive);
  // Runs on hide as well as on show; with no fund chosen yet, the load returns at once.
  LoadMilestoneList(selectedFundId);
}

void UIGFPanel::SetupData() {
  // Must come first: it sets selectedFundId, which the loads below pass on.
  LoadFundList();
  LoadMilestoneList(selectedFundId);
  LoadCurrentLevel();
  LoadPurchaseReward(selectedFundId);
  LoadActivePremium(selectedFundId);
  // The claim-all button claims for the fund on show.
  LoadAcceptAll(selectedFundId);
  UpdateNotify();
}

void UIGFPanel::LoadFundList() {
  GrowthFundManager* funds = GrowthFundManager::Existing();
  if (!funds) return;
  std::vector<GrowthFundLayer::FundUIInfo> all = funds->GetFundsUIInfo(TriggerType(), this);
  // With no funds of this type, the earlier selection and list stay as they are.
  if (all.empty()) return;
  selectedFundId = all.front().Config ? all.front().Config->FundID : std::string();
  std::vector<GrowthFundLayer::FundUIInfo> kept;
  for (auto& info : all)
    if (info.IsUnlocked) kept.push_back(info);
  // Locked funds are left out, but when all are locked the first one stands in, so the list is
  // never set empty.
  if (kept.empty()) kept.push_back(all.front());
  selection_.Select(selectedFundId);
  // Keeps a repeated SetupData from adding a second listener. On the first run the selection is
  // made before the panel listens, so it is SetupData's own loads that fill the view.
  if (!subscribed_) {
    selection_.OnSelectionChanged.AddListener(this, [this](const std::string& key) { OnSelectionChanged(key); });
    subscribed_ = true;
  }
  if (fundScrollView) fundScrollView->SetData(std::move(kept));
}

void UIGFPanel::LoadMilestoneList(const std::string& fundID) {
  GrowthFundManager* funds = GrowthFundManager::Existing();
  if (!funds || !milestoneScrollView || fundID.empty()) return;
  milestoneScrollView->SetData(funds->GetMilestonesUIInfo(fundID));
}

void UIGFPanel::LoadCurrentLevel() {
  if (!currentLevelTxt) return;
  const auto& p = DataManager::PlayerData;
  if (!p) return;
  if (TriggerType() == FundTriggerType::EraReached) {
    // Missing level data reads as timeline 1, era 1, and missing currency below as 0 points.
    const int timeline = p->LevelSaveData ? p->LevelSaveData->TimeLineIdDisplay : 1;
    const int era = p->LevelSaveData ? p->LevelSaveData->EraId : 1;
    currentLevelTxt->SetText(TextUtility::GetI2Format("fund_era_require", {eng::FormatArg(timeline), eng::FormatArg(era)}));
  } else {
    const int points = p->Currency ? p->Currency->ChallengePoint : 0;
    currentLevelTxt->SetText(TextUtility::GetI2Format("fund_escape_require", {eng::FormatArg(points)}));
  }
}

void UIGFPanel::LoadPurchaseReward(const std::string& fundID) {
  GrowthFundManager* funds = GrowthFundManager::Existing();
  if (!funds || fundID.empty()) {
    // No fund to sell: the template's empty cells stay out of sight.
    if (eng::GameObject* o = purchaseRewardObject.Get()) o->SetActive(false);
    return;
  }
  const bool unlocked = funds->CheckUnlockPremium(fundID);
  if (eng::GameObject* o = purchaseRewardObject.Get()) o->SetActive(!unlocked);
  // With the lane owned there is nothing left to sell, so the cells are not filled.
  if (unlocked) return;
  const std::vector<RewardItem> rewards = funds->GetAggregatedPremiumRewardsList(fundID);
  std::vector<eng::Component*> shown;
  for (std::size_t i = 0; i < purchaseReward.size(); ++i) {
    UIRewardItem* cell = purchaseReward[i].Get();
    if (!cell) continue;
    // With 3 rewards and 5 cells, cells 0 to 2 are filled and 3 and 4 turned off; rewards past the
    // last cell are not shown.
    const bool on = i < rewards.size();
    cell->gameObject()->SetActive(on);
    if (on) {
      cell->SetupData(rewards[i], RewardItemType::Other);
      shown.push_back(cell);
    }
  }
  GrowthFundLayer::PlaceInRow(shown, itemSpacing);
}

void UIGFPanel::LoadActivePremium(const std::string& fundID) {
  UIGFActivePremiumBtn* button = activePremiumBtn.Get();
  GrowthFundManager* funds = GrowthFundManager::Existing();
  if (!button) return;
  if (!funds || fundID.empty()) {
    button->gameObject()->SetActive(false);
    return;
  }
  // A fund whose product the catalogue lacks shows no offer: the lane stays locked, its
  // rewards still shown.
  const bool offer = !funds->CheckUnlockPremium(fundID) && UIGFActivePremiumBtn::HasProduct(fundID);
  button->gameObject()->SetActive(offer);
  if (offer) button->SetupData(fundID);
}

void UIGFPanel::LoadAcceptAll(const std::string& fundID) {
  if (UIGFAcceptAllBtn* button = acceptBtn.Get()) button->SetupData(fundID);
}

void UIGFPanel::UpdateNotify() {
  GrowthFundManager* funds = GrowthFundManager::Existing();
  // Asks about the whole trigger type, not just the selected fund.
  if (eng::GameObject* o = notifyObject.Get()) o->SetActive(funds && funds->CanClaimAnyRewardByType(TriggerType()));
}

void UIGFPanel::OnSelectionChanged(const std::string& fundID) {
  selectedFundId = fundID;
  GrowthFundManager* funds = GrowthFundManager::Existing();
  if (funds && milestoneScrollView) milestoneScrollView->UpdateData(funds->GetMilestonesUIInfo(fundID));
  LoadCurrentLevel();
  LoadPurchaseReward(fundID);
  LoadActivePremium(fundID);
  LoadAcceptAll(fundID);
}

void UIGFPanel::OnFundUpdated(std::string fundID) {
  // The milestone rows and the claim button need no reload here: the enabled reward cells and the
  // button listen to the same event and refresh themselves.
  if (fundID != selectedFundId) return;
  LoadPurchaseReward(fundID);
  LoadActivePremium(fundID);
  UpdateNotify();
}
