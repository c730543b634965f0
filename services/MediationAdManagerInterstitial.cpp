// Interstitials: pacing, the delayed show behind the loading overlay and the force-close watchdog.
#include <chrono>

#include "data/service/DataManager.h"
#include "services/AdsWatchedTracker.h"
#include "services/AnalyticsManager.h"
#include "services/IntIntDictionaryWrapper.h"
#include "services/MediationAdManager.h"
#include "services/PlaytimeTracker.h"

namespace AdMod {

namespace {
// 1 January 2000, 00:00.
constexpr UtcDateTime kYear2000 = UtcDateTime::FromTicks(630'822'816'000'000'000);
}  // namespace

// Attaches the handlers first, so the answers to the delayed first load find them in place, then
// resets the session's counters and marks.
void MediationAdManager::InitializeInterstitialAds() {
  auto& cb = sdk().Interstitial;
  auto weak = Weak();
  Attach(cb.OnAdLoadedEvent, [weak](std::string, eng::sdk::AdInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.OnLoaded(Kind::Interstitial); });
  });
  // The unit id travels along because one callback serves all three tiers.
  Attach(cb.OnAdLoadFailedEvent, [weak](std::string unit, eng::sdk::AdErrorInfo) {
    OnMain(weak, [unit](MediationAdManager& m) { m.OnLoadFailed(Kind::Interstitial, unit); });
  });
  Attach(cb.OnAdDisplayedEvent, [weak](std::string, eng::sdk::AdInfo info) {
    OnMain(weak, [info](MediationAdManager& m) { m.OnInterstitialDisplayed(info); });
  });
  Attach(cb.OnAdDisplayFailedEvent, [weak](std::string, eng::sdk::AdErrorInfo, eng::sdk::AdInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.OnInterstitialDisplayFailed(); });
  });
  Attach(cb.OnAdHiddenEvent, [weak](std::string, eng::sdk::AdInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.OnInterstitialHidden(); });
  });
  Attach(cb.OnAdClickedEvent, [weak](std::string, eng::sdk::AdInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.InvokeInterstitialClicked(); });
  });
  Attach(cb.OnAdRevenuePaidEvent, [weak](std::string, eng::sdk::AdInfo info) {
    BackgroundImpression(weak, info);
    OnMain(weak, [info](MediationAdManager& m) { m.OnPaidImpression(Kind::Interstitial, info); });
  });

  AdsCountThisSession = 0;
  LastShowInterstitialTime = kYear2000;
  // Counts the interval from the level at start-up: a player who starts at level 10 with an
  // interval of 2 gets no paced interstitial before level 12.
  if (DataManager::PlayerData) LastLevelShowInterstitial = DataManager::PlayerData->LevelDisplay;
  GameTimeManager::DispatchDelayedOnMainThread(
      [weak] {
        if (auto self = weak.lock()) self->StartWaterfall(Kind::Interstitial);
      },
      FirstInterstitialLoadDelay);
  if (AdsWatchedTracker* t = AdsWatchedTracker::Instance()) t->ReloadInterstitialMilestones();
}

std::int32_t MediationAdManager::GetLevelIntervalToShowInterstitial() {
  try {
    const std::int32_t v = AnalyticsManager::GetRemoteInterstitialLevelIntervalValue();
    // Two levels is the smallest interval: 0, 1 and 2 all give 2, while 3 stays 3. A failed read
    // gives 2 as well.
    return v < 3 ? 2 : v;
  } catch (...) {
    return 2;
  }
}

std::int32_t MediationAdManager::GetTimeRemoteInterAfterReward() {
  try {
    return AnalyticsManager::GetRemoteInterstitialAfterRewardValue();
  } catch (...) {
    return 0;
  }
}

// Takes the first entry whose key is at least the level, or the last entry when there is none.
// With {"10":300, "20":180}, level 10 gives 300, level 11 gives 180 and level 25 also 180. The
// scan follows the order of the text, so the keys have to ascend there.
std::int32_t MediationAdManager::GetTimeToDisplayInterstitialAds(std::int32_t level) {
  try {
    const std::string text = AnalyticsManager::GetRemoteInterstitialIntervalValue();
    if (text.empty()) return 0;
    const IntIntDictionaryWrapper table(text);
    const auto& entries = table.ToDictionary();
    if (entries.empty()) return 0;
    for (const auto& [key, value] : entries)
      if (key >= level) return value;
    return entries.back().second;
  } catch (...) {
    return 0;
  }
}

// Checks the era gate, then the pacing, then the skip items, and only then tries to show. True
// means that a show is under way, not that an ad is already on screen.
bool MediationAdManager::RequestShowInterstitial(const std::string& interstitialType) {
  const auto& pd = DataManager::PlayerData;
  if (!pd) return false;
  const std::int32_t L = pd->LevelDisplay;
  const std::int32_t I = GetLevelIntervalToShowInterstitial();
  const std::int32_t S = GetTimeRemoteInterAfterReward();
  // LastShowRewardedAds starts at the minimum date, so before the first rewarded video this is a
  // huge number and the wait counts as over.
  const double sinceRewarded = std::chrono::duration<double>(UtcDateTime(eng::UtcNow()) - LastShowRewardedAds).count();
  const EraUnlockData gate = AnalyticsManager::GetRemoteLevelShowInterAdsValue();
  const bool reached = pd->LevelSaveData && (pd->LevelSaveData->TimeLineIdDisplay > gate.TimelineId ||
                                             (pd->LevelSaveData->TimeLineIdDisplay == gate.TimelineId &&
                                              pd->LevelSaveData->EraId >= gate.EraId));
  // With L = 7 and I = 4 the mark becomes 5, and level 9 is the first to be 4 above it.
  if (!reached) {
    // Once the gate is reached the first interstitial can come two levels after this request.
    LastLevelShowInterstitial = L - I + 2;
    return false;
  }
  // Both conditions must hold. With I = 2 and the mark at 6, level 7 is refused and level 8
  // passes; exactly S seconds after a rewarded video is still too early.
  if (L - LastLevelShowInterstitial < I || !(sinceRewarded > S)) return false;
  // An item is spent in place of the ad. The false result makes TryRequestShowInterstitial queue
  // the caller's close action, so the flow goes on.
  if (pd->Currency && pd->Currency->SkipInterAds >= 1) {
    // The pacing marks stay: the next request that passes spends the next item.
    --pd->Currency->SkipInterAds;
    DataManager::SavePlayerData().Forget();
    return false;
  }
  ++TimeShowInterstitial;
  // Set before the show because the display record and the paid impression read it later, from
  // callbacks that do not carry it.
  InterstitialType = interstitialType;
  return ShowInterstitial(false);
}

// Passes by the gate, the pacing, the skip items and the removed-ads check; rewarded offers use it
// when they fall back to an interstitial.
void MediationAdManager::RequestShowInterAdsNoCheck(const std::string& interstitialType) {
  ++TimeShowInterstitial;
  InterstitialType = interstitialType;
  ShowInterstitial(true);
}

// The unpaced path shows at once. The paced one raises the loading overlay and leaves the show to
// ShowInterstitialAsync, so its true comes before the SDK has been asked.
bool MediationAdManager::ShowInterstitial(bool unpaced) {
  if (!unpaced && DataManager::HadRemoveImperativeAds()) return false;
  // Counts requests, including those that find nothing loaded.
  ++AdsCountThisSession;
  if (!InterstitialIsLoaded()) return false;
  if (unpaced) {
    sdk().ShowInterstitial(FirstReady(Kind::Interstitial));
    return true;
  }
  SetShowLoadingAds(true);
  ShowInterstitialAsync(Weak()).Forget();
  return true;
}

eng::Task<void> MediationAdManager::ShowInterstitialAsync(std::weak_ptr<MediationAdManager> weak) {
  eng::CancellationToken never;
  co_await FocusedDelay(ShowInterstitialDelay, never);
  auto self = weak.lock();
  if (!self) co_return;
  // Looks for a ready unit again, as readiness may have changed during the wait. With none left,
  // the display-failure path lowers the overlay and raises the close that the caller was promised.
  const std::string unit = self->FirstReady(Kind::Interstitial);
  if (unit.empty()) {
    self->OnInterstitialDisplayFailed();
    co_return;
  }
  self->sdk().ShowInterstitial(unit);
}

bool MediationAdManager::TryRequestShowInterstitial(const std::string& interstitialType, Action onClose) {
  const bool shown = RequestShowInterstitial(interstitialType);
  if (shown) {
    // The wrapper needs its own handler id to remove itself, but Add returns that id only
    // afterwards, so both share a cell that is filled after the call.
    auto id = std::make_shared<std::uint64_t>(0);
    std::weak_ptr<MediationAdManager> weak = Weak();
    std::function<void()> wrapper = [weak, id, onClose] {
      if (auto self = weak.lock()) {
        self->OnInterstitialClosed.Remove(*id);
        self->ForgetPendingClose(id);
      }
      if (onClose) onClose();
    };
    *id = OnInterstitialClosed.Add(wrapper);
    pendingInterstitialCloses_.push_back({id, std::move(wrapper)});
  } else if (onClose) {
    GameTimeManager::ExecuteOnMainThread(std::move(onClose));
  }
  return shown;
}

// Compares the shared cells, not the numbers in them: a rewarded offer that puts a wrapper back
// writes a new number into the same cell.
void MediationAdManager::ForgetPendingClose(const std::shared_ptr<std::uint64_t>& id) {
  std::erase_if(pendingInterstitialCloses_, [&](const PendingClose& p) { return p.id == id; });
}

void MediationAdManager::OnInterstitialDisplayed(const eng::sdk::AdInfo& info) {
  // The unpaced path has not raised the overlay before this point.
  SetShowLoadingAds(true);
  PlaytimeTracker::SetIsWatchingAds(true);
  InvokeInterstitialShowSucceeded();
  if (SendTrackingAdsEvent.HasHandlers())
    TrackAdEvent(DisplayRecord(AdType::INTERSTITIAL, InterstitialType, InterstitialSessionID, info));
  HandleInterstitialForceCloseAsync();
}

// Leaves the pacing marks alone, so a failed display does not use up the interval. Show-failed has
// to be raised before closed: the rewarded fallback sets its flag in the first and reads it in the
// second to withhold the reward.
void MediationAdManager::OnInterstitialDisplayFailed() {
  if (forceCloseCancellation) forceCloseCancellation->Cancel();
  SetShowLoadingAds(false);
  StartWaterfall(Kind::Interstitial);
  InvokeInterstitialShowFailed();
  InvokeInterstitialClosed();
}

void MediationAdManager::OnInterstitialHidden() {
  // Stops the watchdog first, or it could close the same interstitial a second time.
  if (forceCloseCancellation) forceCloseCancellation->Cancel();
  CloseInterstitial();
}

void MediationAdManager::HandleInterstitialForceClose() { CloseInterstitial(); }

// Common end of a normal and a forced close. The marks move before the closed event, so a listener
// that asks for the next interstitial is measured against this one.
void MediationAdManager::CloseInterstitial() {
  SetShowLoadingAds(false);
  PlaytimeTracker::SetIsWatchingAds(false);
  LastShowInterstitialTime = eng::UtcNow();
  if (DataManager::PlayerData) LastLevelShowInterstitial = DataManager::PlayerData->LevelDisplay;
  StartWaterfall(Kind::Interstitial);
  InvokeInterstitialClosed();
}

void MediationAdManager::HandleInterstitialForceCloseAsync() {
  // Cancels the previous watchdog before replacing its source; otherwise an old countdown could
  // close the new ad.
  if (forceCloseCancellation) forceCloseCancellation->Cancel();
  forceCloseCancellation = eng::CancellationTokenSource();
  ForceCloseWatchdog(Weak(), forceCloseCancellation->Token()).Forget();
}

// The countdown rests while the ad holds the focus. It runs out when the app has had focus for 5
// seconds in total with no hidden or display-failed callback to cancel it, and then closes in the
// SDK's place.
eng::Task<void> MediationAdManager::ForceCloseWatchdog(std::weak_ptr<MediationAdManager> weak,
                                                       eng::CancellationToken token) {
  bool cancelled = false;
  try {
    co_await FocusedDelay(forceCloseDelaySeconds, token);
  } catch (const eng::OperationCanceled&) {
    cancelled = true;
  }
  if (cancelled) co_return;
  OnMain(weak, [](MediationAdManager& m) { m.HandleInterstitialForceClose(); });
}

void MediationAdManager::OnPaidImpression(Kind kind, const eng::sdk::AdInfo& info) {
  const bool inter = kind == Kind::Interstitial;
  if (auto& pd = DataManager::PlayerData) {
    if (!pd->AdsWatchedAmount) pd->AdsWatchedAmount = std::make_shared<AdsWatchedAmount>();
    // A reference, so the increment lands in the player data; the tracker receives the count with
    // this ad included.
    std::int32_t& count = inter ? pd->AdsWatchedAmount->AdsInterstitialCount : pd->AdsWatchedAmount->AdsRewardedCount;
    ++count;
    const std::int32_t n = count;
    if (AdsWatchedTracker* t = AdsWatchedTracker::Instance()) {
      if (inter) t->OnInterstitialAdWatched(n);
      else t->OnRewardedAdWatched(n);
    }
  }
  const AdImpressionData d =
      inter ? ConvertAdInfoToImpressionData(info, AdType::INTERSTITIAL, InterstitialSessionID, InterstitialType)
            : ConvertAdInfoToImpressionData(info, AdType::REWARDED, RewardSessionID, AdsRewardedType);
  if (OnAdImpression.HasHandlers()) TrackAdRevenue(d);
}

}  // namespace AdMod
