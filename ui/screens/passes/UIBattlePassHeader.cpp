/*
 * Writes the battle-pass header from the player's save data and the current session: title,
 * experience towards the next level and time left. SetupData can be called again to refresh it and
 * ends in StartCountdown, which keeps, starts or stops the countdown. The countdown task writes
 * through UpdateCountDown and calls OnCooldownComplete at its end. Awake must come before the
 * first countdown, which is linked to destroyToken.
 */
#include "ui/screens/passes/UIBattlePassHeader.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/Time.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/services/TimeDisplayFormat.h"
#include "framework/shell/TextUtility.h"

void UIBattlePassHeader::Awake() { destroyToken = eng::GetCancellationTokenOnDestroy(this); }

void UIBattlePassHeader::SetupData() {
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto& player = DataManager::PlayerData;
  if (!holder || !player || !player->BattlePassData) return;
  const auto session = holder->GetCurrentBattlePassSession();
  if (!session) return;
  const BattlePassSaveData& pass = *player->BattlePassData;

  if (titleTxt) {
    std::string title = TextUtility::GetI2("battle_pass");
    // Session 1 shows the bare title; session 3 shows it followed by a space and 3.
    if (session->SessionID > 1) title += " " + std::to_string(session->SessionID);
    titleTxt->SetText(std::move(title));
  }
  // The next level is looked up by number, not by position: at level 4 the entry with Level 5 is
  // wanted. When there is none, the player counts as being at the last level and the bar is filled
  // with 1 of 1.
  const BPMilestoneData* next = nullptr;
  for (const BPMilestoneData& m : session->BPMilestoneDataList)
    if (m.Level == pass.Level + 1) {
      next = &m;
      break;
    }
  if (next) {
    UpdateProgress(pass.Exp, next->Exp);
    if (nextLevelTxt) nextLevelTxt->SetText(std::to_string(next->Level));
  } else {
    if (progressBar) progressBar->SetValue(1.f, 1.f);
    const std::string max = TextUtility::GetI2("max");
    if (progressTxt) progressTxt->SetText(max);
    if (nextLevelTxt) nextLevelTxt->SetText(max);
  }
  StartCountdown();
}

void UIBattlePassHeader::StartCountdown() {
  const auto& player = DataManager::PlayerData;
  const std::string* end =
      player && player->BattlePassData && player->BattlePassData->EndEventTimeString ? &*player->BattlePassData->EndEventTimeString
                                                                                    : nullptr;
  // Without an end there is nothing to count. A running countdown is stopped before the
  // placeholder is written, as its next tick would overwrite it.
  if (!end || end->empty()) {
    StopCountdown();
    UpdateCountDown("--:--");
    return;
  }
  // The end is a day: the season closes at 00:00 UTC of it.
  const UtcDateTime endTime = DateTimeHelper::ToDefaultDate(*end);
  // An end equal to the present moment counts as over.
  if (endTime <= UtcDateTime(eng::UtcNow())) {
    StopCountdown();
    UpdateCountDown("00:00");
    return;
  }
  // A countdown already running to this end goes on (the header is set up again at each level).
  if (countdown_ && countdownEnd_ == endTime && !countdown_->IsCancellationRequested()) return;
  countdownEnd_ = endTime;
  // Linked to the component's destruction, since the callbacks below use this.
  countdown_ = eng::CancellationTokenSource::CreateLinkedTokenSource(destroyToken, eng::CancellationToken());
  eng::StartTask(this, DateTimeHelper::CountDownTask(
                           endTime, [this](const std::string& text) { UpdateCountDown(text); },
                           [this] { OnCooldownComplete(); }, countdown_->Token(), TimeDisplayFormat::DayHourMinute));
}

void UIBattlePassHeader::StopCountdown() {
  if (countdown_) countdown_->Cancel();
  // Emptied as well, so that the next StartCountdown does not take the old countdown for a running
  // one.
  countdown_.reset();
}

void UIBattlePassHeader::UpdateCountDown(const std::string& text) {
  if (countdownTxt) countdownTxt->SetText(text);
}

// Season guns end with their season.
void UIBattlePassHeader::OnCooldownComplete() { DataManager::ChangeGun(0, false, false); }

void UIBattlePassHeader::UpdateProgress(int currentExp, int requiredExp) {
  if (progressBar) progressBar->SetValue(static_cast<float>(currentExp), static_cast<float>(requiredExp));
  if (progressTxt) progressTxt->SetText(std::to_string(currentExp) + "/" + std::to_string(requiredExp));
}
