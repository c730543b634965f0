/*
 * Runs one challenge entry: its key count, play, ad and countdown buttons, lock text and rewards.
 * Awake hooks the buttons and the ticket events, and a change of the entry's own ticket type runs
 * Refresh again. The base class holds the shared flow, while the tower attack and wave defence
 * entries supply the mode, the daily ad counter and the reward display. A play click loads the
 * challenge as a task; an ad click requests a rewarded video whose reward callback adds one key.
 */
#include "ui/screens/challenge/UIChallengeItem.h"

#include <exception>

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/level/GameplayManager.h"
#include "services/ads/AdsManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UILoadingManager.h"
#include "ui/screens/challenge/ChallengeRewards.h"
#include "ui/screens/currency/TicketConfigSO.h"
#include "ui/screens/currency/TicketSystem.h"
#include "ui/screens/currency/UIRewardItem.h"

namespace {
void Show(eng::Button* b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
TicketSystem* Tickets() { return TicketSystem::Instance(); }
}  // namespace

void UIChallengeItem::Fields(eng::FieldTable<UIChallengeItem>& t) {
  ENG_FIELD_LIST(t, ticketType, button, buttonAds, ticketValueTxt, cooldownButton, cooldownValueTxt, lockObject, lockText,
                 TitleKey);
}

// Keeps each handle with its button so that OnDestroy can remove exactly this listener. The
// handlers are virtual, so the call through the member pointer reaches the derived entry's
// version.
void UIChallengeItem::Listen(eng::Button* b, void (UIChallengeItem::*handler)()) {
  if (b) clicks_.emplace_back(b, b->onClick.AddListener(this, [this, handler] { (this->*handler)(); }));
}

void UIChallengeItem::Awake() {
  Listen(button.Get(), &UIChallengeItem::OnButtonClick);
  Listen(buttonAds.Get(), &UIChallengeItem::OnAdsButtonClick);
  if (cooldownButton)
    clicks_.emplace_back(cooldownButton, cooldownButton->onClick.AddListener(this, [] {
      if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupChallengeTicketShop();
    }));
  // The ticket events are shared by all ticket types, so each handler filters for this entry's
  // type.
  ticketHandle_ = TicketSystem::OnTicketChange.Register(this, [this](TicketType type, std::int32_t) {
    if (type == ticketType) Refresh();
  });
  cooldownHandle_ = TicketSystem::OnTicketCoolDown.Register(this, [this](TicketType type, const std::string& text) {
    if (type == ticketType && cooldownValueTxt) cooldownValueTxt->SetText(text);
  });
}

void UIChallengeItem::OnDestroy() {
  for (auto& [b, handle] : clicks_)
    if (b) b->onClick.RemoveListener(handle);
  clicks_.clear();
  TicketSystem::OnTicketChange.UnRegister(ticketHandle_);
  TicketSystem::OnTicketCoolDown.UnRegister(cooldownHandle_);
}

// With no key and no ad watched today, UpdateTicketValue first shows the play button because
// CanPlay is true, then SetupData, through ShowPlayOrAd, swaps it for the ad button.
void UIChallengeItem::Refresh() {
  UpdateTicketValue();
  SetupData();
  SetLock();
}

void UIChallengeItem::UpdateTicketValue() {
  TicketSystem* tickets = Tickets();
  const TicketSaveData* record = tickets ? tickets->GetSaveData(ticketType) : nullptr;
  const int current = record ? record->CurrentQuantity : 0;
  // Without a ticket record the text reads "0 / 2".
  const int max = record ? record->MaxTicket : 2;
  if (ticketValueTxt) ticketValueTxt->SetText(std::to_string(current) + " / " + std::to_string(max));
  const bool canPlay = CanPlay();
  Show(button.Get(), canPlay);
  Show(cooldownButton.Get(), !canPlay);
  // The countdown text itself is written by the cool-down handler registered in Awake.
  if (!canPlay && tickets) tickets->UpdateCoolDown(ticketType);
}

// The base rule asks for a key in hand; both entries below override it with KeyOrFirstAd.
bool UIChallengeItem::CanPlay() {
  TicketSystem* tickets = Tickets();
  const TicketSaveData* record = tickets ? tickets->GetSaveData(ticketType) : nullptr;
  return record != nullptr && record->CurrentQuantity > 0;
}

bool UIChallengeItem::KeyOrFirstAd() {
  TicketSystem* tickets = Tickets();
  const TicketSaveData* record = tickets ? tickets->GetSaveData(ticketType) : nullptr;
  const std::int32_t* ads = DailyAdsPlay();
  // No keys and 0 ads today gives true, no keys and 1 ad gives false, and one key gives true
  // whatever the ad count. A missing record gives false.
  return ads != nullptr && record != nullptr && (record->CurrentQuantity >= 1 || *ads == 0);
}

// A missing ticket system counts as locked. The lock object is switched first, so it is right even
// when the data for the text is incomplete and the old text stays.
void UIChallengeItem::SetLock() {
  TicketSystem* tickets = Tickets();
  const bool locked = tickets == nullptr || tickets->IsLocked(ticketType);
  if (lockObject) lockObject->SetActive(locked);
  if (!locked || !lockText || tickets == nullptr) return;
  const auto config = tickets->GetConfig(ticketType);
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto challenge = config && holder && holder->ChallengeConfigSO
                             ? holder->ChallengeConfigSO->GetChallengeData(config->ChallengeMode)
                             : nullptr;
  const auto& player = DataManager::PlayerData;
  // A non-null challenge also proves that holder is non-null, which the era lookup below relies
  // on.
  if (!challenge || !player || !player->LevelSaveData) return;
  const int timeline = player->LevelSaveData->TimeLineIdDisplay;
  // Names the next obstacle. If the unlock needs timeline 2, a player on timeline 1 is told to
  // reach timeline 2, while a player already there is told the era to reach.
  const std::string condition =
      timeline >= challenge->TimelineUnlock
          ? TextUtility::GetI2(holder->GetEraName(challenge->TimelineUnlock, challenge->EraUnlock))
          : TextUtility::GetI2Format("ui_mainmenu_timeline", {challenge->TimelineUnlock});
  lockText->SetText(TextUtility::GetI2Format("ui_unlock_feature", {TextUtility::GetI2(TitleKey), condition}));
}

// Looks only at the keys, not at CanPlay, so exactly one of the two buttons is switched on, if
// both are assigned.
void UIChallengeItem::ShowPlayOrAd() {
  TicketSystem* tickets = Tickets();
  const bool hasKey = tickets != nullptr && tickets->HasEnoughTicket(ticketType, 1);
  Show(button.Get(), hasKey);
  Show(buttonAds.Get(), !hasKey);
}

eng::Task<void> UIChallengeItem::PlayChallenge() {
  UILoadingManager* loading = UILoadingManager::Instance();
  if (loading) loading->SetShow(true);
  // No exception leaves the task, so the indicator is hidden after a failure as well as after a
  // success.
  try {
    if (GameplayManager* level = GameplayManager::Instance()) {
      auto load = level->LoadChallenge(Mode());
      co_await load;
    }
  } catch (const std::exception& e) {
    eng::Log::Error("challenge: the load failed: {}", e.what());
    eng::CrashReports::Report("challenge load failed", e.what());
  } catch (...) {
    eng::Log::Error("challenge: the load failed");
    eng::CrashReports::Report("challenge load failed");
  }
  // The manager is looked up again because it may have gone during the wait. Nothing after the
  // wait touches this entry's members.
  if (UILoadingManager* still = UILoadingManager::Instance()) still->SetShow(false);
}

// The video ends long after this call, so the reward callback holds a reference and does nothing
// if the entry has been destroyed by then.
void UIChallengeItem::RequestKeyAd(const char* placement) {
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
  if (ads == nullptr) return;
  eng::Ref<UIChallengeItem> self(this);
  ads->TryRequestShowRewardedVideo(
      placement,
      [self] {
        if (UIChallengeItem* item = self.Get()) item->LoadChallengeAds();
      },
      nullptr);
}

void UIChallengeItem::LoadChallengeAds() {
  // The count first: the key's save carries it.
  if (std::int32_t* count = DailyAdsPlay()) *count += 1;
  if (TicketSystem* tickets = Tickets()) tickets->AddTicket(ticketType, 1);
}

// ---------------------------------------------------------------- tower attack

void UITowerAttackItem::Fields(eng::FieldTable<UITowerAttackItem>& t) {
  t.Base<UIChallengeItem>();
  ENG_FIELD_LIST(t, progressTxt, rewardItem, rewardContainer);
}

// Points into the player's save record, so the increment in LoadChallengeAds changes the record
// itself. Null means there is no record yet.
std::int32_t* UITowerAttackItem::DailyAdsPlay() {
  const auto& player = DataManager::PlayerData;
  return player && player->TowerAttackData ? &player->TowerAttackData->DailyAdsPlay : nullptr;
}

void UITowerAttackItem::SetupData() {
  const auto& player = DataManager::PlayerData;
  if (!player || !player->TowerAttackData) return;
  if (progressTxt)
    progressTxt->SetText(TextUtility::GetI2Format("ui_challenges_mode2_progress",
                                                  {": " + std::to_string(player->TowerAttackData->LevelDisplay)}));
  ShowPlayOrAd();
  auto rewards = ChallengeRewards::TowerAttack();
  if (!rewards) return;
  // The pool is built on the first setup that has rewards and is kept for later refreshes. The
  // template cell is hidden because it only serves as the source for the pool's cells; without a
  // container they go under this entry.
  if (!rewardPool && rewardItem) {
    rewardItem->gameObject()->SetActive(false);
    rewardPool = std::make_unique<MonoPool<UIRewardItem>>(rewardItem.Get(), rewardContainer ? rewardContainer.Get() : transform());
  }
  if (!rewardPool) return;
  rewardPool->BeginSetup();
  for (const RewardItem& r : *rewards)
    if (UIRewardItem* cell = rewardPool->Get(true)) cell->SetupData(r, RewardItemType::Other);
  rewardPool->EndSetup();
}

// The click handler cannot wait, so the load runs on as a task started for this entry.
void UITowerAttackItem::OnButtonClick() { eng::StartTask(this, PlayChallenge()); }

void UITowerAttackItem::OnAdsButtonClick() { RequestKeyAd("ad_more_key_tower_attack"); }

// ---------------------------------------------------------------- wave defence

void UIWaveDefenseItem::Fields(eng::FieldTable<UIWaveDefenseItem>& t) {
  t.Base<UIChallengeItem>();
  ENG_FIELD_LIST(t, progressTxt, gemRewardItem);
}

std::int32_t* UIWaveDefenseItem::DailyAdsPlay() {
  const auto& player = DataManager::PlayerData;
  return player && player->WaveDefenseData ? &player->WaveDefenseData->DailyAdsPlay : nullptr;
}

void UIWaveDefenseItem::SetupData() {
  const auto& player = DataManager::PlayerData;
  if (!player || !player->WaveDefenseData) return;
  const auto& wd = *player->WaveDefenseData;
  // Groups the displayed levels by five: 1 to 5 give 1, 6 gives 2, and 12 gives 11 / 5 + 1 = 3.
  // Subtracting 1 first keeps level 5 in the first group.
  if (progressTxt)
    progressTxt->SetText(TextUtility::GetI2Format("ui_challenges_mode1_progress", {(wd.LevelDisplay - 1) / 5 + 1, wd.Level}));
  ShowPlayOrAd();
  const auto rewards = ChallengeRewards::WaveDefense();
  // There is a single reward cell, so just the first reward is shown, and an empty list hides the
  // cell.
  if (rewards.empty()) {
    if (gemRewardItem) gemRewardItem->gameObject()->SetActive(false);
    return;
  }
  if (!gemRewardItem) return;
  // Filled before it is switched on, so the cell does not appear with old content.
  gemRewardItem->SetupData(rewards.front(), RewardItemType::Other);
  gemRewardItem->gameObject()->SetActive(true);
}

void UIWaveDefenseItem::OnButtonClick() { eng::StartTask(this, PlayChallenge()); }

void UIWaveDefenseItem::OnAdsButtonClick() { RequestKeyAd("ad_more_key_challange_1"); }
