/*
 * Builds the milestone rows and sizes the bar beside them from the current session's configuration
 * and the player's battle-pass record. SetupData does both in one pass: it hands the rows to
 * PassTrackList, then calls SetupProgressBar with the same session and save. A successful purchase
 * does not rebuild the rows directly; RefreshScroll raises the content reload event instead.
 */
#include "ui/screens/passes/BattlePassScrollData.h"

#include <memory>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/passes/PassTrackList.h"
#include "ui/framework/placeholder/IFS_PlaceHolder.h"

void BattlePassScrollData::Awake() { GameEventBus::OnBuyBattlePassSuccess.Add(this, &BattlePassScrollData::RefreshScroll); }

void BattlePassScrollData::OnDestroy() { GameEventBus::OnBuyBattlePassSuccess.Remove(this, &BattlePassScrollData::RefreshScroll); }

// With no session, player record or battle-pass record it returns early and leaves the rows and
// the bar as they were.
void BattlePassScrollData::SetupData() {
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto session = holder ? holder->GetCurrentBattlePassSession() : nullptr;
  const auto& player = DataManager::PlayerData;
  if (!session || !player || !player->BattlePassData) return;
  const BattlePassSaveData& pass = *player->BattlePassData;

  IFS_PlaceHolderList rows;
  // Points at a row owned by the list above, so it must not outlive that list. It stays null when
  // no milestone has the player's level.
  const IFS_PlaceHolder* current = nullptr;
  for (const BPMilestoneData& m : session->BPMilestoneDataList) {
    auto row = std::make_shared<IFS_PlaceHolder>(milestoneItem.Get(), std::any(m));
    if (m.Level == pass.Level) current = row.get();
    rows.push_back(std::move(row));
  }
  PassTrackList::Fill(infiniteScroll.Get(), rows, current, pass.Level);
  SetupProgressBar(*session, pass);
}

void BattlePassScrollData::SetupProgressBar(const BattlePassSessionSO& session, const BattlePassSaveData& pass) {
  if (!progressBar) return;
  if (session.BPMilestoneDataList.empty()) {
    progressBar->SetValue(0.f, 1.f);
    return;
  }
  int required = session.GetRequiredExpForLevel(pass.Level + 1);
  // Keeps the divisor at 1 or more, so a zero requirement cannot cause a division by zero below.
  if (required < 2) required = 1;
  // Level 3 with 50 of 100 exp gives (3 - 0.5 + 0.5) * 340 + 150 = 1170; with ten milestones the
  // maximum is 3550.
  const float value =
      (static_cast<float>(pass.Level) - 0.5f + static_cast<float>(pass.Exp) / static_cast<float>(required)) * kRowHeight +
      kTopOffset;
  const float max = static_cast<float>(session.BPMilestoneDataList.size()) * kRowHeight + kTopOffset;
  progressBar->SetValue(value, max);
}

void BattlePassScrollData::RefreshScroll() { GameEventBus::OnReloadBattlePassContent.Invoke(); }

float BattlePassScrollData::TopPadding() const {
  return infiniteScroll ? static_cast<float>(infiniteScroll->Padding().top) : 0.f;
}

float BattlePassScrollData::RowHeight() const {
  const eng::RectTransform* rt = milestoneItem ? milestoneItem->RectTransform() : nullptr;
  return rt ? rt->rect().height : 0.f;
}
