// The three-tier load waterfall that interstitials and rewarded videos share.
#include <cmath>

#include "services/MediationAdManager.h"

namespace AdMod {

// The tier getters choose by kind: Interstitial takes the interstitial unit id, the other kind the
// rewarded one.
const std::string& MediationAdManager::High(Kind kind) const {
  return kind == Kind::Interstitial ? interstitialAdUnitIdHigh : rewardedAdUnitIdHigh;
}
const std::string& MediationAdManager::Medium(Kind kind) const {
  return kind == Kind::Interstitial ? interstitialAdUnitIdMedium : rewardedAdUnitIdMedium;
}
const std::string& MediationAdManager::Normal(Kind kind) const {
  return kind == Kind::Interstitial ? interstitialAdUnitId : rewardedAdUnitId;
}

// An invalid id counts as not ready and is not passed on to the SDK.
bool MediationAdManager::Ready(Kind kind, const std::string& unit) const {
  if (!IsValidAdUnitId(unit)) return false;
  return kind == Kind::Interstitial ? sdk().IsInterstitialReady(unit) : sdk().IsRewardedAdReady(unit);
}

// Asks the tiers from high to normal, so a ready high unit wins over the lower ones. An empty
// string means nothing is ready, which is what the two is-loaded methods test for.
std::string MediationAdManager::FirstReady(Kind kind) const {
  for (const std::string* unit : {&High(kind), &Medium(kind), &Normal(kind)})
    if (Ready(kind, *unit)) return *unit;
  return {};
}

void MediationAdManager::LoadUnit(Kind kind, const std::string& unit) {
  // Every started load gets a session id of its own.
  if (kind == Kind::Interstitial) {
    InterstitialSessionID = NewSessionId();
    sdk().LoadInterstitial(unit);
  } else {
    RewardSessionID = NewSessionId();
    sdk().LoadRewardedAd(unit);
  }
}

// Begins a new cycle: the failure count returns to zero, while the back-off step stays until a
// load succeeds.
void MediationAdManager::StartWaterfall(Kind kind) {
  (kind == Kind::Interstitial ? interstitialWaterfallFailures : rewardedWaterfallFailures) = 0;
  LoadHigh(kind);
}

// An invalid id passes the walk on to the next tier; an ad already waiting ends it. Once a load
// has started, OnLoadFailed carries the walk on.
void MediationAdManager::LoadHigh(Kind kind) {
  const std::string& unit = High(kind);
  if (!IsValidAdUnitId(unit)) return LoadMedium(kind);
  if (Ready(kind, unit)) return;
  LoadUnit(kind, unit);
}

void MediationAdManager::LoadMedium(Kind kind) {
  const std::string& unit = Medium(kind);
  if (!IsValidAdUnitId(unit)) return LoadMain(kind);
  if (Ready(kind, unit)) return;
  LoadUnit(kind, unit);
}

// The last tier has nothing to fall back on: with an invalid id no load starts, so no retry
// follows either.
void MediationAdManager::LoadMain(Kind kind) {
  const std::string& unit = Normal(kind);
  if (!IsValidAdUnitId(unit) || Ready(kind, unit)) return;
  LoadUnit(kind, unit);
}

void MediationAdManager::OnLoaded(Kind kind) {
  // The failure count of the cycle stays; only the back-off step starts again.
  if (kind == Kind::Interstitial) {
    InvokeInterstitialLoaded();
    InterstitialRetryAttempt = 0;
  } else {
    InvokeVideoLoaded();
    RewardedRetryAttempt = 0;
  }
}

// Moves the walk one tier down per failed load, knowing the tier by its unit id. The failure event
// fires for each tier, so one pass can raise it three times, but only the normal unit counts
// toward the retry limit.
void MediationAdManager::OnLoadFailed(Kind kind, const std::string& unit) {
  if (kind == Kind::Interstitial) InvokeInterstitialFailedToLoad();
  else InvokeVideoFailedToLoad();
  if (unit == High(kind)) return LoadMedium(kind);
  if (unit == Medium(kind)) return LoadMain(kind);
  if (unit != Normal(kind)) return;
  std::int32_t& failures = kind == Kind::Interstitial ? interstitialWaterfallFailures : rewardedWaterfallFailures;
  const std::int32_t limit = kind == Kind::Interstitial ? interstitialRetryLimit : rewardedRetryLimit;
  // With a limit of 3, the first three failures each schedule a retry and the fourth stops here.
  if (++failures > limit) return;  // the cycle ends until a new one starts
  std::int32_t& attempt = kind == Kind::Interstitial ? InterstitialRetryAttempt : RewardedRetryAttempt;
  ++attempt;
  ScheduleRetry(kind, attempt);
}

void MediationAdManager::ScheduleRetry(Kind kind, std::int32_t attempt) {
  // The wait doubles per attempt up to the sixth: attempt 1 waits 2 seconds, attempt 3 waits 8,
  // attempt 6 and later 64.
  const float wait = std::pow(2.f, static_cast<float>(std::min(6, attempt)));
  RetryLoadAfter(Weak(), kind, wait).Forget();
}

// The weak pointer lets the manager go away during the wait; the retry then does nothing. It
// re-enters at LoadHigh because StartWaterfall would clear the failure count and the limit would
// not be reached.
eng::Task<void> MediationAdManager::RetryLoadAfter(std::weak_ptr<MediationAdManager> weak, Kind kind, float seconds) {
  eng::CancellationToken never;
  co_await FocusedDelay(seconds, never);
  if (auto self = weak.lock()) self->LoadHigh(kind);
}

void MediationAdManager::LoadInterstitial() { StartWaterfall(Kind::Interstitial); }
void MediationAdManager::LoadRewardedAd() { StartWaterfall(Kind::Rewarded); }
bool MediationAdManager::InterstitialIsLoaded() { return !FirstReady(Kind::Interstitial).empty(); }
bool MediationAdManager::IsRewardedVideoLoaded() { return !FirstReady(Kind::Rewarded).empty(); }

}  // namespace AdMod
