/*
 * Runs a seven-day gift track with a 24-hour wait between claims. InitData loads or creates the
 * save record, opens the next day if it is due, fills the cells and then sets the buttons or the
 * countdown; that order matters, since the cells and buttons show what the day check decided.
 * ProcessClaim marks the day in the record and hands the items to DataManager::ClaimReward, whose
 * callback runs InitData again. DayProcess is the open day, DayClaimed the last one taken, and
 * canClaim guards both claim buttons.
 */
#include "ui/screens/menu/UIPopupDailyGift.h"

#include <chrono>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/services/TimeDisplayFormat.h"
#include "services/ads/AdsManager.h"

namespace {
constexpr int kDaysPerWeek = 7;
// Null stands for never claimed, whether the record, its time or the text is missing.
const std::string* LastClaimText(const DailyGiftSaveData* s) {
  return s && s->LastClaimDailyGiftTimeString && !s->LastClaimDailyGiftTimeString->empty() ? &*s->LastClaimDailyGiftTimeString
                                                                                            : nullptr;
}
}  // namespace

// A config assigned to the popup wins over the shared one from ConfigHolder.
const DailyGiftConfigSO* UIPopupDailyGift::Config() const {
  if (dailyGiftConfig) return dailyGiftConfig.get();
  const ConfigHolder* holder = ConfigHolder::Instance();
  return holder ? holder->DailyGiftConfigSO.get() : nullptr;
}

bool UIPopupDailyGift::FullyVisible() const {
  const eng::CanvasGroup* group = canvasGroup.Get();
  return group && group->alpha() >= 1.f;
}

void UIPopupDailyGift::OnEnable() {
  // Each hook keeps its button beside the listener handle, so OnDisable can remove exactly what
  // was added here.
  const auto hook = [this](eng::Ref<eng::Button> button, void (UIPopupDailyGift::*fn)()) {
    if (eng::Button* b = button.Get()) hooks_.push_back({button, b->onClick.AddListener(this, [this, fn] { (this->*fn)(); })});
  };
  hook(claimButton, &UIPopupDailyGift::OnClaimButtonClicked);
  hook(adsX2RewardButton, &UIPopupDailyGift::OnAdsX2ButtonClicked);
}

void UIPopupDailyGift::OnDisable() {
  for (Hook& h : hooks_)
    if (eng::Button* b = h.button.Get()) b->onClick.RemoveListener(h.handle);
  hooks_.clear();
  StopCountdown();
}

void UIPopupDailyGift::InitData() {
  LayerBase::InitData();
  auto& player = DataManager::PlayerData;
  if (player) {
    if (!player->DailyGiftData) {
      // A new record has day 1 open and none claimed, so the first gift needs no wait.
      auto fresh = std::make_shared<DailyGiftSaveData>();
      fresh->WeekId = 0;
      fresh->DayProcess = 1;
      fresh->DayClaimed = 0;
      fresh->LastClaimDailyGiftTimeString = std::string();
      player->DailyGiftData = fresh;  // saved with the next save
    }
    saveData = player->DailyGiftData;
  }
  CheckAndUpdateDayProcess();
  SetupDailyGiftItems();
  UpdateClaimStatus();
}

void UIPopupDailyGift::ShowLayerAsync() {
  LayerBase::ShowLayerAsync();
  InitData();
}

void UIPopupDailyGift::CloseLayerAsync(bool force) { LayerBase::CloseLayerAsync(force); }

bool UIPopupDailyGift::CanClaimToday() const {
  const std::string* last = LastClaimText(saveData.get());
  if (!last) return true;
  const UtcDateTime claimed = DateTimeHelper::ToDefaultDateTime(std::string_view(*last));
  // The wait is a rolling 24 hours, not a change of date: a claim at 18:00 blocks 17:30 the next
  // day (23.5 hours) and allows 18:00.
  const double hours = std::chrono::duration<double, std::ratio<3600>>(UtcDateTime(eng::UtcNow()) - claimed).count();
  return hours >= 24.0;
}

UtcDateTime UIPopupDailyGift::GetNextClaimTime() const {
  const std::string* last = LastClaimText(saveData.get());
  if (!last) return UtcDateTime(eng::UtcNow());
  return DateTimeHelper::ToDefaultDateTime(std::string_view(*last)) + std::chrono::hours(24);
}

void UIPopupDailyGift::CheckAndUpdateDayProcess() {
  DailyGiftSaveData* s = saveData.get();
  // An opened day waits until it is taken. The track moves only when the open day has been claimed
  // and the wait is over, so repeated refreshes cannot advance it twice.
  if (!s || !LastClaimText(s) || s->DayClaimed < s->DayProcess || !CanClaimToday()) return;
  // One day per refresh, whatever the gap: days away neither reset the track nor skip days.
  if (s->DayProcess < kDaysPerWeek) {
    ++s->DayProcess;
  } else {
    s->DayProcess = 1;
    s->DayClaimed = 0;
    const DailyGiftConfigSO* config = Config();
    const int weeks = config ? config->GetTotalWeeks() : 0;
    // After day 7 the next week begins, and the last one wraps to the first: with 4 weeks, WeekId
    // 2 becomes 3 and 3 becomes 0. Without a config weeks is 0, which also gives week 0.
    s->WeekId = s->WeekId < weeks - 1 ? s->WeekId + 1 : 0;
  }
  eng::Log::Info("daily gift: week {} day {} opens", s->WeekId, s->DayProcess);
  DataManager::SavePlayerData().Forget();
}

void UIPopupDailyGift::SetupDailyGiftItems() {
  const DailyGiftConfigSO* config = Config();
  const DailyGiftSaveData* s = saveData.get();
  if (!config || !s) return;
  const WeeklyReward* week = config->GetWeeklyReward(s->WeekId);
  if (!week || week->DailyRewards.empty()) return;  // the cells stay as they are
  for (int i = 0; i < kDaysPerWeek && i < static_cast<int>(dailyGiftItemList.size()); ++i) {
    UIDailyGiftItem* cell = dailyGiftItemList[i].Get();
    if (!cell) continue;
    // Cells count from 0 and days from 1, so cell 2 asks for day 3. With DayClaimed at 2, cells 0
    // and 1 are passed as claimed.
    const DailyReward* reward = config->GetDailyReward(s->WeekId, i + 1);
    if (reward)
      cell->SetupData(*reward, i < s->DayClaimed, s->DayProcess);
    else
      cell->gameObject()->SetActive(false);
  }
}

void UIPopupDailyGift::StopCountdown() {
  if (countdownCancel) countdownCancel->Cancel();
  countdownCancel.reset();
}

// Recomputes canClaim from the stored time, then shows either the claim buttons or the comeback
// button with a countdown.
void UIPopupDailyGift::UpdateClaimStatus() {
  canClaim = CanClaimToday();
  const auto show = [](auto& ref, bool on) {
    if (ref) ref->gameObject()->SetActive(on);
  };
  if (canClaim) {
    StopCountdown();
    if (cooldownText) cooldownText->SetText("Ready!");
    show(claimButton, true);
    show(adsX2RewardButton, true);
    if (comebackButton) comebackButton->SetActive(false);
    return;
  }
  show(claimButton, false);
  show(adsX2RewardButton, false);
  if (comebackButton) comebackButton->SetActive(true);
  // The previous countdown is cancelled before a new token is made, so repeated refreshes do not
  // leave several writing to cooldownText.
  StopCountdown();
  countdownCancel.emplace();
  eng::StartTask(this, DateTimeHelper::CountDownTask(
                           GetNextClaimTime(),
                           [this](const std::string& left) {
                             if (FullyVisible() && cooldownText) cooldownText->SetText(left);
                           },
                           [this] { OnCountdownEnd(); }, countdownCancel->Token(), TimeDisplayFormat::Compact));
}

void UIPopupDailyGift::OnCountdownEnd() {
  canClaim = true;
  // Hidden: nothing more until the next refresh.
  if (!FullyVisible()) return;
  CheckAndUpdateDayProcess();
  SetupDailyGiftItems();
  UpdateClaimStatus();
}

void UIPopupDailyGift::OnClaimButtonClicked() {
  if (canClaim) ProcessClaim(1);
}

void UIPopupDailyGift::OnAdsX2ButtonClicked() {
  if (!canClaim) return;
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
  if (!ads) {
    eng::Log::Warning("daily gift: no ads manager; the doubled claim is not offered");
    return;
  }
  // The ad finishes later, when the popup may already be destroyed, so the callback holds a Ref
  // and checks it instead of capturing this.
  eng::Ref<UIPopupDailyGift> self(this);
  ads->TryRequestShowRewardedVideo(
      kAdPlacement,
      [self] {
        if (UIPopupDailyGift* popup = self.Get()) popup->ProcessClaim(2);
      },
      {});
}

void UIPopupDailyGift::ProcessClaim(int multiplier) {
  DailyGiftSaveData* s = saveData.get();
  const DailyGiftConfigSO* config = Config();
  // Taken once: a late ad reward after a plain claim, or a second tap, finds it clear.
  if (!canClaim || !s || !config) return;
  const DailyReward* reward = config->GetDailyReward(s->WeekId, s->DayProcess);
  if (!reward || reward->RewardItems.empty()) return;
  std::vector<RewardItem> list;
  list.reserve(reward->RewardItems.size());
  for (const RewardItem& item : reward->RewardItems) {
    RewardItem copy = item;
    // The multiplier goes on a copy, leaving the config's own amounts alone: 50 with multiplier 2
    // grants 100, and the config still says 50.
    copy.Quantity = item.Quantity * multiplier;
    list.push_back(copy);
  }
  // Nothing has changed up to here, so each early return above leaves the gift claimable. From
  // here on a second call stops at the canClaim check.
  canClaim = false;
  if (claimButton) claimButton->gameObject()->SetActive(false);
  if (adsX2RewardButton) adsX2RewardButton->gameObject()->SetActive(false);
  // Day and time are written before ClaimReward, because its callback runs InitData, which reads
  // them to start the next 24-hour wait.
  s->DayClaimed = s->DayProcess;
  s->LastClaimDailyGiftTimeString = DateTimeHelper::ToDefaultString(UtcDateTime(eng::UtcNow()));
  eng::Log::Info("daily gift: week {} day {} claimed (x{})", s->WeekId, s->DayProcess, multiplier);
  // No save of its own: the grant's save carries the mark with the reward.
  eng::Ref<UIPopupDailyGift> self(this);
  DataManager::ClaimReward(
      list,
      [self] {
        if (UIPopupDailyGift* popup = self.Get()) popup->InitData();
      },
      "DailyGift", RewardItemType::Other, "", 1.0f);
}
