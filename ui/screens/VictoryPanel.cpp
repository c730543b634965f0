/*
 * Runs the panel shown at the end of a level: it lists the rewards, offers to multiply them with a
 * bonus slider, and then loads the next level. SetActive opens it, filling levelRewards before the
 * reward entries and buttons are set up from them. The free, ad and gem claims each fix
 * chosenBonus, credit the extra amount, let the reward icons fly and load the level; continuing
 * skips the credit. The gem claim reuses the two ad callbacks, with isRewarded linking them.
 * openSerial_ cancels a delayed continue button, and the daily ad count lives in the player data.
 */
#include "ui/screens/VictoryPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/config/ConfigHolder.h"
#include "data/config/GamePlayVariable.h"
#include "data/service/DataManager.h"
#include "data/storage/GameConfig.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Clock.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/ObjectActionManager.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/SoundManager.h"
#include "framework/shell/TextUtility.h"
#include "gameplay/level/GameplayManager.h"
#include "services/AnalyticsManager.h"
#include "services/UserBehaviorTracker.h"
#include "services/ads/AdsManager.h"
#include "ui/framework/FullScreenBlockerHold.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/UIRewardItem.h"
#include "ui/screens/endgame/BonusSlidePanel.h"

namespace {

PlayerData* Player() { return DataManager::PlayerData.get(); }

// The member pointer lets one function read any currency; without player data the balance reads as
// 0.
std::int32_t Balance(std::int32_t Currency::*member) {
  PlayerData* p = Player();
  return p && p->Currency ? (*p->Currency).*member : 0;
}

// Without a config holder the bonus counts as locked.
bool BonusUnlocked() {
  ConfigHolder* holder = ConfigHolder::Instance();
  return holder && holder->IsUnlockFunction(FunctionLock::BonusEndGame);
}

void ShowButton(const eng::Ref<eng::Button>& b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}

void Interactable(const eng::Ref<eng::Button>& b) {
  if (b) b->SetInteractable(true);
}

// These are the types whose change events RewardFly raises; an entry of another type is shown but
// does not fly.
bool Flies(RewardType t) {
  switch (t) {
    case RewardType::Cash:
    case RewardType::Gem:
    case RewardType::Trophy:
    case RewardType::BPKey:
    case RewardType::Energy:
      return true;
    default:
      return false;
  }
}

std::int32_t ToInt32(double v) {
  // Truncated to a 32-bit integer; out-of-range products saturate instead of wrapping.
  if (!(v == v)) return 0;
  // The range is tested before the cast because converting an out-of-range double to an integer is
  // undefined. NaN had to be caught earlier, as it would pass both tests.
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace

// Lists the members for the reflection table, after those of the base panel. A new member that the
// table should know has to be added here.
void VictoryPanel::Fields(eng::FieldTable<VictoryPanel>& t) {
  t.Base<PanelBase>();
  ENG_FIELD_LIST(t, freeButton, claimButton, purchaseButton, continueButton, priceTxt, adsCountText, claimTxts,
                 bonusSlidePanel, vfxWinGame, vfxFirework, rewardItem, rewardItemParent, victorySound,
                 rewardTextObject, winTitle, loseTitle, progressText);
}

void VictoryPanel::ShowOutcome(bool isWin, float progress) {
  if (winTitle) winTitle->SetActive(isWin);
  if (loseTitle) loseTitle->SetActive(!isWin);
  if (eng::Text* text = progressText.Get()) {
    text->gameObject()->SetActive(!isWin);
    // Progress is taken as a percentage from 0 to 100, not as a fraction, and is truncated: 67.9
    // shows 67, and 130 shows 100.
    const auto percent = static_cast<std::int32_t>(std::clamp(progress, 0.f, 100.f));
    text->SetText(TextUtility::GetI2Format("ui_endgame_progress", {percent}));
  }
}

void VictoryPanel::OnEnable() {
  // Keeps each button with its listener handle so that OnDisable can remove exactly these. Left in
  // place, they would pile up on the next enable and one press would claim twice.
  auto add = [this](const eng::Ref<eng::Button>& b, void (VictoryPanel::*handler)()) {
    if (b) listeners_.emplace_back(b, b->onClick.AddListener(this, [this, handler] { (this->*handler)(); }));
  };
  add(freeButton, &VictoryPanel::OnClaimFreeWin);
  add(claimButton, &VictoryPanel::OnClaimButtonClick);
  add(purchaseButton, &VictoryPanel::OnPurchaseButtonClick);
  add(continueButton, &VictoryPanel::OnContinueButtonClick);
  if (bonusSlidePanel) {
    // The slider keeps this callback, so it goes through a Ref that is checked on each call
    // instead of a bare this.
    eng::Ref<VictoryPanel> self(this);
    bonusSlidePanel->OnChooseBonus = [self](const BonusRangeItem& item) {
      if (VictoryPanel* p = self.Get()) p->OnChooseBonus(item);
    };
  }
}

void VictoryPanel::OnDisable() {
  for (auto& [button, handle] : listeners_)
    if (button) button->onClick.RemoveListener(handle);
  listeners_.clear();
  if (bonusSlidePanel) bonusSlidePanel->OnChooseBonus = nullptr;
}

// ---------------------------------------------------------------- opening

void VictoryPanel::CopyPosition() {
  // Copies the level position at opening, for the earn events sent later during a claim. Without
  // player data the earlier values stay.
  PlayerData* p = Player();
  if (p == nullptr) return;
  LevelDisplay = p->LevelDisplay;
  if (const LevelSaveData* l = p->LevelSaveData.get()) {
    TimeLineId = l->TimeLineIdDisplay;
    EraId = l->EraId;
    EraLevelStage = l->EraLevelStage;
    EraLoopAmount = l->EraLoopAmount;
  }
}

void VictoryPanel::SetActive(bool isWin, bool /*isTutorial*/) {
  PanelBase::SetActive(true);
  CopyPosition();
  levelRewards.clear();
  GameplayManager* level = GameplayManager::Instance();
  std::shared_ptr<GamePlayVariable> run = level ? level->gamePlayVariable : nullptr;
  // With no running level, or one without variables, the config holder's set supplies the rewards.
  if (!run)
    if (ConfigHolder* holder = ConfigHolder::Instance()) run = holder->GamePlayVariable;
  if (run) levelRewards = run->GetAllRewards();
  isWinMatch = isWin;
  isRewarded = false;
  if (isWin) {
    ConfigHolder* holder = ConfigHolder::Instance();
    // On a win the era config replaces the run's rewards: the list then holds only the start
    // energy, or nothing when that bonus is below 1. Without an era config the run's rewards stay.
    if (auto era = holder ? holder->GetCurrentEraConfig() : nullptr) {
      levelRewards.clear();
      if (era->EnergyStartBonus >= 1) {
        RewardItem energy;
        energy.RewardType = RewardType::Energy;
        energy.Quantity = era->EnergyStartBonus;
        levelRewards.push_back(energy);
      }
    }
  }
  SetupReward();
  if (vfxWinGame) {
    // Stopping first restarts an effect that is still playing from an earlier opening.
    vfxWinGame->Stop();
    vfxWinGame->Play();
  }
  if (vfxFirework) {
    vfxFirework->Stop();
    vfxFirework->Play();
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(victorySound);
  // The slider belongs to a lost match with rewards. This is the condition SetupButtonState uses
  // for showBonus, so change both together.
  if (!levelRewards.empty() && !isWin && BonusUnlocked() && bonusSlidePanel) bonusSlidePanel->PlayAnimation();
  SetupButtonState();
}

void VictoryPanel::SetupReward() {
  // Without a parent set for the entries, they go under the panel itself.
  rewardEntries_.Show(rewardItem.Get(), rewardItemParent ? rewardItemParent.Get() : transform(), rewardTextObject.Get(),
                      levelRewards);
}

// Shows at most one claim button, and none without the bonus. Once the daily cap is reached it is
// the gem purchase; before that it is the free claim while ClaimWinFree is below 1, and the ad
// claim afterwards.
void VictoryPanel::SetupButtonState() {
  const bool showBonus = BonusUnlocked() && !levelRewards.empty() && !isWinMatch;
  if (bonusSlidePanel) bonusSlidePanel->gameObject()->SetActive(showBonus);
  const bool limitReached = IsReachedDailyAdsLimit();
  RefreshAdsCountText();
  if (limitReached) {
    ShowButton(freeButton, false);
    ShowButton(claimButton, false);
    ShowButton(purchaseButton, showBonus);
    if (priceTxt) priceTxt->SetText(std::to_string(GemPrice()));
  } else {
    const std::int32_t free = Player() ? Player()->ClaimWinFree : 0;
    ShowButton(freeButton, free < 1 && showBonus);
    ShowButton(claimButton, free > 0 && showBonus);
    ShowButton(purchaseButton, false);
  }
  // Raised before the task starts, so a wait left over from an earlier opening no longer matches
  // and cannot show the button early.
  ++openSerial_;
  eng::StartTask(this, ShowContinueLater());
}

eng::Task<void> VictoryPanel::ShowContinueLater() {
  const std::uint64_t serial = openSerial_;
  auto wait = eng::Delay(kContinueDelaySeconds);
  co_await wait;
  if (serial == openSerial_) ShowButton(continueButton, true);
}

// Only a preview: the labels and shown amounts change, while levelRewards stays as it is until
// CreditMultiplier.
void VictoryPanel::OnChooseBonus(const BonusRangeItem& item) {
  const std::string label = "x" + BonusSlidePanel::BonusText(item.bonusValue);
  for (auto& t : claimTxts)
    if (t) t->SetText(label);
  for (UIRewardItem* entry : ShownEntries()) entry->SetupQuantity(DisplayOf(item.bonusValue, entry->Quantity));
}

// ---------------------------------------------------------------- the day's ads

std::int32_t VictoryPanel::DailyAdsCap() { return AnalyticsManager::GetRemoteMaxDailyRewardedAdsVictoryValue(); }
std::int32_t VictoryPanel::GemPrice() { return AnalyticsManager::GetRemoteVictoryGemPurchasePriceValue(); }

void VictoryPanel::ResetDailyAdsIfNewDay() {
  PlayerData* p = Player();
  if (p == nullptr) return;
  // The day is the UTC date, so the count starts over at midnight UTC and not at local midnight. A
  // missing date counts as a new day.
  const std::string today = DateTimeHelper::ToDefaultDateString(UtcDateTime(eng::UtcNow()));
  if (p->VictoryDailyAdsDateString && *p->VictoryDailyAdsDateString == today) return;
  p->VictoryDailyAdsCount = 0;
  p->VictoryDailyAdsDateString = today;
  DataManager::SavePlayerData().Forget();
}

bool VictoryPanel::IsReachedDailyAdsLimit() {
  const std::int32_t cap = DailyAdsCap();
  // A cap below 1 means no limit. Otherwise the day is checked first, so that yesterday's count
  // cannot block today's ads.
  if (cap < 1) return false;
  ResetDailyAdsIfNewDay();
  return Player() && Player()->VictoryDailyAdsCount >= cap;
}

void VictoryPanel::IncrementDailyAds() {
  PlayerData* p = Player();
  if (p == nullptr) return;
  if (p->VictoryDailyAdsCount < std::numeric_limits<std::int32_t>::max()) p->VictoryDailyAdsCount += 1;
  DataManager::SavePlayerData().Forget();
}

void VictoryPanel::RefreshAdsCountText() {
  eng::Text* text = adsCountText.Get();
  if (text == nullptr) return;
  const std::int32_t cap = DailyAdsCap();
  if (cap < 1) {
    text->gameObject()->SetActive(false);
    return;
  }
  ResetDailyAdsIfNewDay();
  const std::int32_t count = Player() ? Player()->VictoryDailyAdsCount : 0;
  // The count can pass the cap, because a gem claim raises it too: a cap of 5 with a count of 6
  // shows 0/5, not a negative number.
  text->SetText(std::to_string(std::max(0, cap - count)) + "/" + std::to_string(cap));
  text->gameObject()->SetActive(true);
}

// ---------------------------------------------------------------- shared steps

std::int32_t VictoryPanel::ExtraOf(float bonus, std::int32_t quantity) {
  return ToInt32(std::ceil((static_cast<double>(bonus) - 1.0) * static_cast<double>(quantity)));
}

// The full multiplied amount for display: 1.5 on 5 gives ceil(7.5) = 8, which is the base 5 plus
// the 3 from ExtraOf.
std::int32_t VictoryPanel::DisplayOf(float bonus, std::int32_t quantity) {
  return ToInt32(std::ceil(static_cast<double>(bonus) * static_cast<double>(quantity)));
}

// Credits only what the multiplier adds; no path in this panel credits the base amounts. It
// overwrites the quantities in levelRewards, so it may run only once per opening, after
// chosenBonus is set.
void VictoryPanel::CreditMultiplier() {
  for (RewardItem& r : levelRewards) r.Quantity = ExtraOf(chosenBonus.bonusValue, r.Quantity);
  DataManager::OnClaimReward(levelRewards, "", "", false, true, 1.f);
}

void VictoryPanel::SendEarnEvents(const std::string& source) const {
  struct Row {
    const char* name;
    std::int32_t Currency::*member;
    std::int32_t start;
  };
  const Row rows[] = {{"Cash", &Currency::Cash, GameplayManager::StartCash},
                      {"Gem", &Currency::Gem, GameplayManager::StartGem},
                      {"Trophy", &Currency::Trophy, GameplayManager::StartTrophy},
                      {"BPKey", &Currency::BPKey, GameplayManager::StartBPKey}};
  for (const Row& row : rows) {
    const std::int32_t now = Balance(row.member);
    if (now == row.start) continue;
    // Subtracted in 64 bits so that it cannot overflow. A balance below its start reports a gain
    // of 0: from 100 to 80 gems, after a gem purchase, still sends an event, with 0 earned.
    const std::int64_t gained = static_cast<std::int64_t>(now) - row.start;
    UserBehaviorTracker::SendEarnVirtualCurrency(row.name, static_cast<std::int32_t>(std::max<std::int64_t>(0, gained)),
                                                 source, "", row.start, now, TimeLineId, EraId, EraLevelStage,
                                                 EraLoopAmount);
  }
}

void VictoryPanel::HideAllButtons() {
  ShowButton(freeButton, false);
  ShowButton(claimButton, false);
  ShowButton(purchaseButton, false);
  // With every button gone, a claim cannot be started a second time while its flow runs.
  ShowButton(continueButton, false);
  // A "show continue" still pending from the opening must not bring it back mid-claim.
  ++openSerial_;
}

eng::Task<void> VictoryPanel::RewardFly() {
  bool published = false;
  for (UIRewardItem* entry : ShownEntries()) {
    if (!Flies(entry->ThisItemType)) continue;
    auto* rect = dynamic_cast<eng::RectTransform*>(entry->transform());
    if (rect == nullptr) continue;
    ObjectActionManager<eng::RectTransform*>::Instance().Bind(static_cast<int>(entry->ThisItemType), rect);
    published = true;
  }
  // With nothing to fly, both waits and the change events are skipped.
  if (!published) co_return;
  auto wait = eng::Delay(kFlyWaitSeconds);
  co_await wait;
  // The change events wait until the icons have had time to fly, and the second delay gives the
  // counters time before the caller loads the level.
  GameEventBus::OnEnergyDataChange.Invoke();
  GameEventBus::OnCashChange.Invoke();
  GameEventBus::OnGemChange.Invoke();
  GameEventBus::OnTrophyChange.Invoke();
  GameEventBus::OnBPKeyChange.Invoke();
  auto land = eng::Delay(kFlyLandSeconds);
  co_await land;
}

void VictoryPanel::LoadNextLevel() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopOneShot();
  if (vfxFirework) vfxFirework->Stop();
  if (bonusSlidePanel) bonusSlidePanel->StopAnimation();
  // Makes the buttons pressable again for the next opening, before the level load.
  Interactable(continueButton);
  Interactable(claimButton);
  Interactable(freeButton);
  if (GameplayManager* level = GameplayManager::Instance()) level->LoadNewLevel(isWinMatch);
}

// ---------------------------------------------------------------- free claim

void VictoryPanel::OnClaimFreeWin() {
  OnClaimReward.Invoke();
  DataManager::UpdateClaimWinFree(false);
  eng::StartTask(this, FreeClaimFlow());
}

eng::Task<void> VictoryPanel::FreeClaimFlow() {
  // Released on every way out of the claim, a failing load included.
  FullScreenBlockerHold hold(kFreeClaimKey);
  HideAllButtons();
  if (bonusSlidePanel) {
    chosenBonus = bonusSlidePanel->GetCurrentItem();
    bonusSlidePanel->StopAnimation();
  }
  // Needs the bonus read just above, and comes before the earn events, which compare current
  // balances with those at the start.
  CreditMultiplier();
  auto fly = RewardFly();
  co_await fly;
  SendEarnEvents("reward_free_endgame");
  LoadNextLevel();
}

// ---------------------------------------------------------------- ad claim

void VictoryPanel::OnClaimButtonClick() {
  LayerManager* layers = LayerManager::Instance();
  if (GameConfig::NoInternet()) {
    if (layers) layers->ShowPopupNoInternet();
    return;
  }
  // Checked again at the press, since the count or the day may have changed while the panel was
  // open. OnClaimReward fires only after both checks pass.
  if (IsReachedDailyAdsLimit()) {
    if (layers) layers->ShowPopupNoAds();
    return;
  }
  OnClaimReward.Invoke();
  if (bonusSlidePanel) {
    bonusSlidePanel->StopAnimation();
    chosenBonus = bonusSlidePanel->GetCurrentItem();
  }
  AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance();
  if (ads == nullptr) return;
  // The ad may outlast the panel, so both callbacks look the panel up again and do nothing if it
  // is gone.
  eng::Ref<VictoryPanel> self(this);
  ads->TryRequestShowRewardedVideo(
      RewardedPlacement,
      [self] {
        if (VictoryPanel* p = self.Get()) p->OnAdRewarded();
      },
      [self] {
        if (VictoryPanel* p = self.Get()) p->OnAdClosed();
      });
}

// Credits as soon as the reward is reported, without waiting for the ad to close. isRewarded tells
// OnAdClosed to go on, so this has to run before it.
void VictoryPanel::OnAdRewarded() {
  isRewarded = true;
  IncrementDailyAds();
  CreditMultiplier();
  SendEarnEvents("reward_ad_endgame");
  HideAllButtons();
}

void VictoryPanel::OnAdClosed() {
  // Closed without a reward: the panel stays, the slider stopped, nothing changed.
  if (!isRewarded) return;
  eng::StartTask(this, AdClosedFlow());
}

eng::Task<void> VictoryPanel::AdClosedFlow() {
  auto fly = RewardFly();
  co_await fly;
  // Cleared so that a later close without a reward does not run this flow again.
  isRewarded = false;
  LoadNextLevel();
}

// ---------------------------------------------------------------- gem claim

void VictoryPanel::OnPurchaseButtonClick() {
  const std::int32_t price = GemPrice();
  const std::int32_t gems = Balance(&Currency::Gem);
  // Too few gems opens the refill popup and leaves the slider and the panel as they are.
  if (gems < price) {
    if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRefillGemLayer();
    return;
  }
  if (bonusSlidePanel) {
    bonusSlidePanel->StopAnimation();
    chosenBonus = bonusSlidePanel->GetCurrentItem();
  }
  OnClaimReward.Invoke();
  // Uses the balance read before the charge: 100 gems at a price of 30 are reported as 100 before
  // and 70 after.
  UserBehaviorTracker::SendSpendVirtualCurrency("Gem", price, "purchase_reward_endgame", "", gems,
                                                std::max(0, gems - price));
  // Charged before the reward is credited, so the earn events see the balance with the price
  // already taken off.
  DataManager::ChangeGem(-price, true, true);
  // Runs the ad path by hand, in its required order; the claim therefore also raises the daily
  // count and is reported under the ad's source name.
  OnAdRewarded();
  OnAdClosed();
}

// ---------------------------------------------------------------- continue

void VictoryPanel::OnContinueButtonClick() {
  OnClaimReward.Invoke();
  if (bonusSlidePanel) bonusSlidePanel->StopAnimation();
  HideAllButtons();
  eng::StartTask(this, ContinueFlow());
}

eng::Task<void> VictoryPanel::ContinueFlow() {
  // Held until the interstitial closes; released on every other way out too.
  FullScreenBlockerHold hold(kContinueKey);
  // Only a lost match reports its earnings here; a win goes straight to the icons.
  if (!isWinMatch) SendEarnEvents("reward_endgame");
  auto fly = RewardFly();
  co_await fly;
  // Shared with the callback, because the ad may call back after this coroutine has ended and its
  // locals are gone.
  auto closed = std::make_shared<bool>(false);
  if (AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance())
    ads->TryRequestShowInterstitial(InterstitialPlacement, [closed] { *closed = true; });
  else
    *closed = true;
  // Holds the next level back until the interstitial reports that it is done. Without an ads
  // manager the flag is already true, so the flow carries on.
  auto adClosed = eng::WaitUntil([closed] { return *closed; });
  co_await adClosed;
  LoadNextLevel();
}
