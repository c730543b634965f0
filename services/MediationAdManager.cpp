/*
 * Starts the ad SDK and runs the banner's cycle of load, show, hide and retry, next to the wait
 * and record helpers that the full-screen ads share. Initialize subscribes and then starts the
 * SDK; its answer comes back through OnMain to OnSdkInitialized, which sets up interstitials,
 * rewarded videos and the banner in that order. Handlers hold the manager weakly, so a late
 * callback does nothing once it is gone. isBannerLoaded and isBannerShowing carry the banner's
 * state from the callbacks to the calls that show or hide it.
 */
#include "services/MediationAdManager.h"

#include <cmath>

#include "data/service/DataManager.h"
#include "engine/async/Waits.h"
#include "engine/core/Application.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/shell/GameTimeManager.h"
#include "services/AdsWatchedTracker.h"
#include "services/AnalyticsManager.h"

namespace AdMod {

// Keeps the serial of the World that is current now; DetachCallbacks compares it before it touches
// the SDK's event lists.
MediationAdManager::MediationAdManager(std::string key)
    : sdkKey(std::move(key)), sdk_(&eng::sdk::AdMediation()), worldSerial_(eng::World::Current().serial()) {}

MediationAdManager::~MediationAdManager() = default;

// Works only while a shared_ptr owns the manager, so it cannot be called from the constructor:
// shared_from_this would throw there.
std::weak_ptr<MediationAdManager> MediationAdManager::Weak() {
  return std::static_pointer_cast<MediationAdManager>(shared_from_this());
}


void MediationAdManager::BackgroundImpression(const std::weak_ptr<MediationAdManager>& weak,
                                              const eng::sdk::AdInfo& info) {
  // On the reporting thread, before the main-thread step of the same impression.
  if (auto self = weak.lock(); self && self->OnBackgroundAdImpression.HasHandlers()) self->TrackAdImpression(info);
}

std::string MediationAdManager::NewSessionId() { return eng::Guid::NewGuid().ToString().substr(0, 8); }

// Counts down frame by frame instead of to a deadline: if 5 seconds are asked for and the app
// loses focus for 20 of them, the wait ends about 25 seconds after its start. The token goes into
// each frame wait, so a cancel also gets through while the countdown stands still. Zero or less
// ends without waiting for a frame.
eng::Task<void> MediationAdManager::FocusedDelay(float seconds, eng::CancellationToken token) {
  double left = seconds;
  while (left > 0) {
    auto frame = eng::NextFrame(token);
    co_await frame;
    if (eng::Application::isFocused() && !eng::Application::isPaused()) left -= eng::Time::unscaledDeltaTime();
  }
}

// ---- start-up

void MediationAdManager::Initialize() {
  // A second pass would attach the handler again and run the whole set-up twice.
  if (isInitialized) return;
  isInitialized = true;
  // Attached before InitializeSdk so that the answer cannot come before anyone listens.
  Attach(sdk().OnSdkInitializedEvent, [weak = Weak()](eng::sdk::SdkConfiguration) {
    OnMain(weak, [](MediationAdManager& m) { m.OnSdkInitialized(); });
  });
  sdk().SetSdkKey(sdkKey);
  std::vector<std::string> units;
  for (const std::string* id : {&interstitialAdUnitIdHigh, &interstitialAdUnitIdMedium, &interstitialAdUnitId,
                                &rewardedAdUnitIdHigh, &rewardedAdUnitIdMedium, &rewardedAdUnitId, &bannerAdUnitId})
    if (IsValidAdUnitId(*id)) units.push_back(*id);
  if (!units.empty()) {
    std::string joined;
    for (const auto& u : units) joined += (joined.empty() ? "" : ",") + u;
    sdk().SetExtraParameter("disable_b2b_ad_unit_ids", joined);
  }
  sdk().InitializeSdk(units);
}

// The parameters are set before the Initialize calls, which lead to the first loads.
void MediationAdManager::OnSdkInitialized() {
  // The waterfall and back-off below do all retrying.
  for (const std::string* id : {&interstitialAdUnitIdHigh, &interstitialAdUnitIdMedium, &interstitialAdUnitId})
    if (IsValidAdUnitId(*id)) sdk().SetInterstitialExtraParameter(*id, "disable_auto_retries", "true");
  for (const std::string* id : {&rewardedAdUnitIdHigh, &rewardedAdUnitIdMedium, &rewardedAdUnitId})
    if (IsValidAdUnitId(*id)) sdk().SetRewardedAdExtraParameter(*id, "disable_auto_retries", "true");
  if (IsValidAdUnitId(bannerAdUnitId)) sdk().SetBannerExtraParameter(bannerAdUnitId, "disable_auto_retries", "true");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  InvokeAdInitialized();
}

void MediationAdManager::DetachCallbacks() {
  // The SDK belongs to the World it was made in; once that World is gone there is nothing
  // to detach from (its handlers only hold this manager weakly).
  eng::World* w = eng::World::CurrentOrNull();
  // Each stored function refers to an event list inside the SDK, so it may run only while the same
  // World is current; otherwise the functions are dropped uncalled.
  if (w == nullptr || w->serial() != worldSerial_) {
    subscriptions_.clear();
    return;
  }
  for (auto& remove : subscriptions_) remove();
  subscriptions_.clear();
}

// A rewarded offer calls just the BaseAdManager part; this override also ends the SDK
// subscriptions and the waiting close wrappers.
void MediationAdManager::Dispose() {
  DetachCallbacks();
  pendingInterstitialCloses_.clear();
  BaseAdManager::Dispose();
}

// Unused tiers keep their place: with only the normal unit set, the text begins with two commas.
std::string MediationAdManager::GetInterstitialAdUnitId() {
  return interstitialAdUnitIdHigh + "," + interstitialAdUnitIdMedium + "," + interstitialAdUnitId;
}
std::string MediationAdManager::GetRewardedAdUnitId() {
  return rewardedAdUnitIdHigh + "," + rewardedAdUnitIdMedium + "," + rewardedAdUnitId;
}

// ---- shared

AdImpressionData MediationAdManager::ConvertAdInfoToImpressionData(const eng::sdk::AdInfo& adInfo, AdType adType,
                                                                   const std::string& sessionId,
                                                                   const std::string& placement) const {
  AdImpressionData d;
  d.AdsType = adType;
  d.Platform = GetAdPlatform(adInfo.NetworkName);
  d.NetworkName = adInfo.NetworkName;
  d.AdUnitIdentifier = adInfo.AdUnitIdentifier;
  d.AdFormat = adInfo.AdFormat;
  // The banner passes an empty placement and so is reported under its type name.
  d.Placement = placement.empty() ? AdTypeName(adType) : placement;
  d.RevenuePrecision = adInfo.RevenuePrecision;
  d.Revenue = adInfo.Revenue;
  d.SessionId = sessionId;
  return d;
}

AdEventInfo MediationAdManager::DisplayRecord(AdType type, const std::string& placement, const std::string& sessionId,
                                              const eng::sdk::AdInfo& info) const {
  AdEventInfo e;
  e.AdsType = type;
  e.EventName = "ad_display";
  e.Placement = placement;
  e.SessionId = sessionId;
  e.Source = info.NetworkName;
  e.Format = info.AdFormat;
  e.UnitName = info.AdUnitIdentifier;
  e.Revenue = info.Revenue;
  e.RevenuePrecision = info.RevenuePrecision;
  e.Platform = GetAdPlatform(info.NetworkName);
  return e;
}

// ---- banner

void MediationAdManager::InitializeBannerAds() {
  // Returning here leaves the banner without handlers, so no load is recorded and ShowBannerAds
  // stops at its isBannerLoaded check.
  if (!IsValidAdUnitId(bannerAdUnitId) || DataManager::HadRemoveImperativeAds()) return;
  auto& b = sdk().Banner;
  auto weak = Weak();
  Attach(b.OnAdLoadedEvent, [weak](std::string, eng::sdk::AdInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.OnBannerLoaded(); });
  });
  Attach(b.OnAdLoadFailedEvent, [weak](std::string, eng::sdk::AdErrorInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.OnBannerLoadFailed(); });
  });
  Attach(b.OnAdRevenuePaidEvent, [weak](std::string, eng::sdk::AdInfo info) {
    BackgroundImpression(weak, info);
    OnMain(weak, [info](MediationAdManager& m) { m.OnBannerRevenuePaid(info); });
  });
  Attach(b.OnAdClickedEvent, [weak](std::string, eng::sdk::AdInfo) {
    OnMain(weak, [](MediationAdManager& m) { m.InvokeBannerAdClicked(); });
  });
  if (AdsWatchedTracker* t = AdsWatchedTracker::Instance()) t->ReloadBannerMilestones();
}

void MediationAdManager::RequestShowBannerAd() { LoadBannerAd(); }

void MediationAdManager::LoadBannerAd() {
  if (isBannerLoaded || !IsValidAdUnitId(bannerAdUnitId)) return;
  // One id per load request: impressions paid during the automatic refreshes that follow share it.
  BannerSessionID = NewSessionId();
  sdk().CreateBanner(bannerAdUnitId, eng::sdk::BannerPosition::BottomCenter);
  sdk().StartBannerAutoRefresh(bannerAdUnitId);
}

void MediationAdManager::OnBannerLoaded() {
  isBannerLoaded = true;
  InvokeBannerAdLoaded();
  // The next failure starts again at the shortest wait.
  BannerRetryAttempt = 0;
}

void MediationAdManager::OnBannerLoadFailed() {
  ++BannerRetryAttempt;
  isBannerLoaded = false;
  isBannerShowing = false;
  InvokeBannerAdFailedToLoad();
  InvokeHideBannerAd();
  // Doubles from 2 seconds after the first failure to 4 and 8, and stays at 64 from the sixth on.
  const float wait = std::pow(2.f, static_cast<float>(std::min(6, BannerRetryAttempt)));
  RetryBannerAfter(Weak(), wait).Forget();
}

// Holds the manager weakly during the wait, so a pending retry does not keep it alive.
eng::Task<void> MediationAdManager::RetryBannerAfter(std::weak_ptr<MediationAdManager> weak, float seconds) {
  eng::CancellationToken never;
  co_await FocusedDelay(seconds, never);
  if (auto self = weak.lock()) self->LoadBannerAd();
}

void MediationAdManager::OnBannerRevenuePaid(const eng::sdk::AdInfo& info) {
  // Without player data the count is skipped, but the revenue below is still reported.
  if (auto& pd = DataManager::PlayerData) {
    if (!pd->AdsWatchedAmount) pd->AdsWatchedAmount = std::make_shared<AdsWatchedAmount>();
    const std::int32_t count = ++pd->AdsWatchedAmount->AdsBannerCount;
    if (AdsWatchedTracker* t = AdsWatchedTracker::Instance()) t->OnBannerAdWatched(count);
  }
  const AdImpressionData d = ConvertAdInfoToImpressionData(info, AdType::BANNER, BannerSessionID, "");
  if (OnAdImpression.HasHandlers()) TrackAdRevenue(d);
}

void MediationAdManager::ShowBannerAds() {
  const auto& pd = DataManager::PlayerData;
  if (!pd || !pd->LevelSaveData) return;
  const EraUnlockData gate = AnalyticsManager::GetRemoteLevelShowInterAdsValue();
  const auto& level = *pd->LevelSaveData;
  // The timeline decides first and the era only on a tie: with a gate of timeline 2, era 3, a
  // player at timeline 3, era 0 passes and one at timeline 2, era 2 does not.
  const bool reached =
      level.TimeLineIdDisplay > gate.TimelineId || (level.TimeLineIdDisplay == gate.TimelineId && level.EraId >= gate.EraId);
  if (!reached || !isBannerLoaded || DataManager::HadRemoveImperativeAds() || isBannerShowing) return;
  sdk().ShowBanner(bannerAdUnitId);
  isBannerShowing = true;
  InvokeBannerAdShowed();
}

// Clearing isBannerLoaded too lets RequestShowBannerAd create the banner again; until the next
// loaded callback ShowBannerAds shows nothing.
void MediationAdManager::HideBannerAd() {
  isBannerLoaded = false;
  isBannerShowing = false;
  sdk().HideBanner(bannerAdUnitId);
  InvokeHideBannerAd();
}

float MediationAdManager::GetBannerHeight() { return sdk().GetAdaptiveBannerHeight(-1.f) * sdk().GetScreenDensity(); }

}  // namespace AdMod
