/*
 * Lays out one battle-pass row and keeps its locks and badges matched to the save data. SetupData
 * and a content reload both end in Layout, which fills the two lanes, then the locks, then the
 * badges from currentMilestone and the pass level. A claim event touches only the badges.
 * PlayUnlockAnimation scales the row up and back and takes the locks off at the end.
 */
#include "ui/screens/passes/UIBPMilestoneItem.h"

#include <algorithm>

#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/shell/GameEventBus.h"

namespace {

const BattlePassSaveData* Pass() {
  const auto& p = DataManager::PlayerData;
  return p ? p->BattlePassData.get() : nullptr;
}

bool Holds(const NullableList<std::int32_t>& list, int level) {
  return list && std::find(list->begin(), list->end(), level) != list->end();
}

// An optional may hold a reward of type None, so having a value is not enough; both cases count as
// an empty cell.
bool Present(const std::optional<RewardItem>& r) { return r && r->RewardType != RewardType::None; }

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.Get()) g->SetActive(on);
}

template <typename Cell>
void ShowCell(const eng::Ref<Cell>& cell, bool on) {
  if (Cell* c = cell.Get()) c->gameObject()->SetActive(on);
}

// One lane: a gun goes to the card, any other present reward to the plain cell.
template <typename Plain, typename Card>
void SetupLane(const eng::Ref<Plain>& plain, const eng::Ref<Card>& card, const std::optional<RewardItem>& reward, int level) {
  const bool gun = Present(reward) && reward->RewardType == RewardType::Gun;
  const bool other = Present(reward) && !gun;
  // Both cells are switched on each call, because a row can be given new data: when a gun gives
  // way to another reward, the card must be hidden again.
  ShowCell(card, gun);
  ShowCell(plain, other);
  if (gun && card) card->SetupData(*reward, level);
  if (other && plain) plain->SetupData(*reward, level);
}

void Drive(const eng::Ref<NotifyScaleAnim>& badge, bool on) {
  NotifyScaleAnim* b = badge.Get();
  if (!b) return;
  b->SetPulsing(on);
}

}  // namespace

void UIBPMilestoneItem::Awake() {
  GameEventBus::OnReloadBattlePassContent.Add(this, &UIBPMilestoneItem::OnReloadBattlePassContent);
  GameEventBus::OnClaimPassRewardSuccess.Add(this, &UIBPMilestoneItem::UpdateNotifyAnims);
}

void UIBPMilestoneItem::OnDestroy() {
  GameEventBus::OnReloadBattlePassContent.Remove(this, &UIBPMilestoneItem::OnReloadBattlePassContent);
  GameEventBus::OnClaimPassRewardSuccess.Remove(this, &UIBPMilestoneItem::UpdateNotifyAnims);
}

// The row lays itself out again in place: the layout finishes within the call, so a reload
// needs no task of its own (the key flight reloads the visible rows at every level).
void UIBPMilestoneItem::OnReloadBattlePassContent() {
  if (currentMilestone && gameObject()->activeInHierarchy()) Layout();
}

eng::Task<void> UIBPMilestoneItem::SetupData(std::any data) {
  const BPMilestoneData* m = std::any_cast<BPMilestoneData>(&data);
  if (!m) {
    _Data.reset();
    co_return;
  }
  _Data = data;
  currentMilestone = *m;
  Layout();
  co_return;
}

void UIBPMilestoneItem::Layout() {
  // currentMilestone must be set here. SetupData fills it just before the call and the reload
  // checks it, as dereferencing an empty optional is undefined.
  const BPMilestoneData& row = *currentMilestone;
  Show(bar, row.Level != 1);
  if (levelText) levelText->SetText(std::to_string(row.Level));
  SetupLane(basicReward, basicRewardCard, row.BasicReward, row.Level);
  SetupLane(premiumReward, premiumRewardCard, row.PremiumReward, row.Level);
  UpdateLevelLock();
  const BattlePassSaveData* pass = Pass();
  // Without save data the player counts as level 1, so row 1 is open and row 2 carries the lock
  // bar.
  UpdateLockState(pass ? pass->Level : 1);
  UpdateNotifyAnims();
}

void UIBPMilestoneItem::SetupBasicReward(const std::optional<RewardItem>& reward) {
  SetupLane(basicReward, basicRewardCard, reward, GetMilestoneLevel());
}

void UIBPMilestoneItem::SetupPremiumReward(const std::optional<RewardItem>& reward) {
  SetupLane(premiumReward, premiumRewardCard, reward, GetMilestoneLevel());
}

void UIBPMilestoneItem::UpdateLevelLock() {
  const BattlePassSaveData* pass = Pass();
  const bool locked = pass && currentMilestone && pass->Level < currentMilestone->Level;
  Show(levelLock, locked);
  if (levelBackground) levelBackground->SetMaterial(locked ? grayMaterial : std::string());
}

void UIBPMilestoneItem::UpdateLockState(int playerLevel) {
  const int level = GetMilestoneLevel();
  // At player level 4, row 5 gets the dim and the bar, row 6 the dim alone.
  Show(levelLockDim, playerLevel < level);
  Show(levelLockBar, level == playerLevel + 1);
}

void UIBPMilestoneItem::SetLockState(bool isLocked) {
  Show(levelLockDim, isLocked);
  Show(levelLockBar, isLocked);
}

void UIBPMilestoneItem::UpdateNotifyAnims() {
  const BattlePassSaveData* pass = Pass();
  if (!pass || !currentMilestone) return;
  const BPMilestoneData& row = *currentMilestone;
  // A badge needs the level reached, something to claim and no entry for this level in the claimed
  // list. The premium badge needs the premium pass as well.
  const bool reached = pass->Level >= row.Level;
  Drive(basicCardNotify, reached && !Holds(pass->BasicRewardList, row.Level) && Present(row.BasicReward));
  Drive(premiumCardNotify,
        pass->IsPremium && reached && !Holds(pass->PremiumRewardList, row.Level) && Present(row.PremiumReward));
}

void UIBPMilestoneItem::PlayUnlockAnimation() {
  eng::Transform* target = milestoneRoot ? static_cast<eng::Transform*>(milestoneRoot.Get()) : transform();
  eng::Ref<eng::Transform> ref(target);
  const auto scaleTo = [ref](float s) {
    if (eng::Transform* t = ref.Get()) t->SetLocalScale(eng::Vector3(s));
  };
  // The callbacks run after this method has returned, so they test a Ref to the row before
  // touching it.
  eng::Ref<UIBPMilestoneItem> self(this);
  eng::Tween::FromTo<float>(this, 1.f, 1.2f, 0.1f, scaleTo)
      .SetEase(eng::Ease::OutQuad)
      .OnComplete([this, scaleTo, self] {
        if (!self) return;
        eng::Tween::FromTo<float>(this, 1.2f, 1.f, 0.15f, scaleTo).SetEase(eng::Ease::InOutQuad).OnComplete([self] {
          if (UIBPMilestoneItem* row = self.Get()) {
            // Comes after 0.1 seconds up and 0.15 back. The dim and the bar go whatever the level,
            // while UpdateLevelLock reads the save data again and so needs the new level to be in
            // it by now.
            row->SetLockState(false);
            row->UpdateLevelLock();
          }
        });
      });
}
