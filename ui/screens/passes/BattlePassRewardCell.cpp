/*
 * Shows one battle-pass reward, claims it and, on gun cards, switches the wheel's gun. SetupData
 * stores the reward and its level and redraws through UpdateClaimStatus. A tap that passes the
 * checks in OnButtonClicked goes to ClaimReward, which records the level, hands the reward to
 * DataManager and finishes in the static CompleteClaim. The pass record in DataManager::PlayerData
 * is the shared state, looked up afresh on each use rather than kept by the cell.
 */
#include "ui/screens/passes/BattlePassRewardCell.h"

#include <algorithm>
#include <string>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"

namespace {

BattlePassSaveData* Pass() {
  auto& p = DataManager::PlayerData;
  return p ? p->BattlePassData.get() : nullptr;
}

// Returns the list inside the record by reference, so adding through it changes the data that gets
// saved.
NullableList<std::int32_t>& Lane(BattlePassSaveData& pass, bool premium) {
  return premium ? pass.PremiumRewardList : pass.BasicRewardList;
}

// A list that was never created counts as empty.
bool Holds(const NullableList<std::int32_t>& list, int level) {
  return list && std::find(list->begin(), list->end(), level) != list->end();
}

void AddOnce(NullableList<std::int32_t>& list, int level) {
  if (!list) list.emplace();
  if (!Holds(list, level)) list->push_back(level);
}

// Unassigned references are skipped, which lets plain cells and gun cards share one redraw
// although each has only some of the parts.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.Get()) g->SetActive(on);
}

void Show(const eng::Ref<eng::Button>& b, bool on) {
  if (eng::Button* button = b.Get()) button->gameObject()->SetActive(on);
}

}  // namespace

void BattlePassRewardCell::OnEnable() {
  // Plain cells have no equip buttons to listen to; their handles stay 0.
  if (!IsCard()) return;
  if (eng::Button* b = equipButton.Get()) equipHandle_ = b->onClick.AddListener(this, [this] { OnEquipButtonClicked(); });
  if (eng::Button* b = unequipButton.Get())
    unequipHandle_ = b->onClick.AddListener(this, [this] { OnUnequipButtonClicked(); });
}

void BattlePassRewardCell::OnDisable() {
  if (eng::Button* b = equipButton.Get()) b->onClick.RemoveListener(equipHandle_);
  if (eng::Button* b = unequipButton.Get()) b->onClick.RemoveListener(unequipHandle_);
  // Zeroed so that a later disable without an enable in between does not pass on handles already
  // removed.
  equipHandle_ = unequipHandle_ = 0;
}

void BattlePassRewardCell::SetupData(const RewardItem& data, int level) {
  reward = data;
  milestoneLevel = level;
  if (rewardItem) rewardItem->SetupData(data, RewardItemType::Other);
  UpdateClaimStatus();
}

void BattlePassRewardCell::OnButtonClicked() {
  BattlePassSaveData* pass = Pass();
  if (!reward || reward->RewardType == RewardType::None || !pass) return;
  // Tested before the level, so tapping a premium cell without the pass opens the offer even when
  // its level is still out of reach.
  if (IsPremiumLane() && !pass->IsPremium) {
    if (LayerManager* layers = LayerManager::Existing()) layers->ShowPopupBattlePassActive();
    return;
  }
  // A level equal to the milestone is enough: at pass level 5, milestone 5 can be claimed and
  // milestone 6 cannot.
  if (pass->Level < milestoneLevel || Holds(Lane(*pass, IsPremiumLane()), milestoneLevel)) return;
  ClaimReward();
}

void BattlePassRewardCell::ClaimReward() {
  BattlePassSaveData* pass = Pass();
  if (!pass || !reward) return;
  // Marked first: the grant's save below carries the mark with the reward.
  AddOnce(Lane(*pass, IsPremiumLane()), milestoneLevel);
  UpdateClaimStatus();
  const std::string source =
      std::string(IsPremiumLane() ? "BattlePass_Premium_Level_" : "BattlePass_Basic_Level_") + std::to_string(milestoneLevel);
  eng::Ref<BattlePassRewardCell> self(this);
  const int level = milestoneLevel;
  const bool premium = IsPremiumLane();
  const bool card = IsCard();
  const RewardItem granted = *reward;
  std::vector<RewardItem> rewards{granted};
  // The completion keeps what was claimed: a recycled row may show another milestone by then.
  DataManager::ClaimReward(rewards, [self, level, premium, card, granted] {
    // Static and fed with copies, so the claim is finished even when the cell is gone.
    CompleteClaim(level, premium, card, granted);
    if (BattlePassRewardCell* cell = self.Get()) cell->UpdateClaimStatus();
  }, source, RewardItemType::Other, "", 1.f);
}

void BattlePassRewardCell::OnClaimComplete() {
  if (!reward) return;
  CompleteClaim(milestoneLevel, IsPremiumLane(), IsCard(), *reward);
  UpdateClaimStatus();
}

void BattlePassRewardCell::CompleteClaim(int level, bool premium, bool card, const RewardItem& granted) {
  // Adds nothing after ClaimReward, which has already marked the level; it matters when
  // OnClaimComplete is called on its own.
  if (BattlePassSaveData* pass = Pass()) AddOnce(Lane(*pass, premium), level);
  DataManager::SavePlayerData().Forget();
  // Only a card puts its gun on the wheel at once; a gun claimed from a plain cell is granted
  // without being equipped here.
  if (card && granted.RewardType == RewardType::Gun) DataManager::ChangeGun(granted.ItemId, true, true);
  GameEventBus::OnClaimPassRewardSuccess.Invoke();
}

void BattlePassRewardCell::UpdateClaimStatus() {
  const BattlePassSaveData* pass = Pass();
  if (!pass) {
    // Without a pass record the cell falls back to its locked look, with no claimed mark and no
    // equip buttons.
    Show(premiumLock, true);
    Show(rewardedLock, false);
    Show(equipButton, false);
    Show(unequipButton, false);
    Show(levelLock, false);
    return;
  }
  const bool premiumLane = IsPremiumLane();
  const bool claimed = Holds(premiumLane ? pass->PremiumRewardList : pass->BasicRewardList, milestoneLevel);
  const bool locked = pass->Level < milestoneLevel;
  // PlayerData needs no null check here, because Pass() returns a record only when the player
  // exists.
  const auto& wheel = DataManager::PlayerData->WheelData;
  // IsGun comes first because it also proves that `reward` holds a value before ItemId is read.
  const bool equipped = IsGun() && wheel && wheel->GunID == reward->ItemId;
  const bool open = !premiumLane || pass->IsPremium;
  if (premiumLane) Show(premiumLock, !pass->IsPremium);
  if (IsCard()) {
    // At most one of the two buttons shows. For a claimed gun 7, a wheel holding gun 7 gives
    // unequip and a wheel holding gun 4 gives equip; an unclaimed card gives neither.
    Show(equipButton, open && claimed && !equipped);
    Show(unequipButton, open && claimed && equipped);
  } else {
    Show(rewardedLock, open && claimed);
  }
  // Depends on the level alone, so a premium cell can show this lock and the premium lock
  // together.
  Show(levelLock, locked);
}

void BattlePassRewardCell::OnEquipButtonClicked() {
  if (!IsGun()) return;
  DataManager::ChangeGun(reward->ItemId, true, true);
  // Redraws this cell only, swapping its equip button for the unequip one once the wheel holds the
  // gun.
  UpdateClaimStatus();
}

void BattlePassRewardCell::OnUnequipButtonClicked() {
  // Any id below 1 puts the wheel back on its default gun.
  if (IsGun()) DataManager::ChangeGun(-1, true, true);
  UpdateClaimStatus();
}
