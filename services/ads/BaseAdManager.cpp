/*
 * Carries ad results from the implementations to the game's handlers. The protected raisers queue
 * their event for the main thread, through QueueRaise or, for the reward with its amount,
 * InvokeVideoRewarded; the Track calls skip the queue and raise at once. Queued work finds the
 * manager through weak_from_this, so an implementation must be owned by a shared_ptr: otherwise,
 * and during its constructor, its raises are silently dropped.
 */
#include "services/ads/BaseAdManager.h"

#include <algorithm>
#include <cctype>

#include "framework/shell/GameTimeManager.h"

namespace AdMod {

BaseAdManager::BaseAdManager()
    : ADS_BANNER_COUNT("ADS_BANNER_COUNT"),
      ADS_INTERSTITIAL_COUNT("ADS_INTERSTITIAL_COUNT"),
      ADS_REWARDED_COUNT("ADS_REWARDED_COUNT") {}

BaseAdManager::~BaseAdManager() = default;

void BaseAdManager::Dispose() {
  // The per-request lists. The banner lists, the rewarded click and the three reporting
  // events stay: the banner layout and the service bootstrap subscribe for the whole run.
  OnBannerAdClicked.Clear();
  OnVideoLoaded.Clear();
  OnVideoFailedToLoad.Clear();
  OnVideoRewarded.Clear();
  OnVideoFailedToShow.Clear();
  OnRewardedAdDisplay.Clear();
  OnVideoClosed.Clear();
  OnInterstitialLoaded.Clear();
  OnInterstitialFailedToLoad.Clear();
  OnInterstitialClosed.Clear();
  OnInterstitialShowSucceeded.Clear();
  OnInterstitialShowFailed.Clear();
  OnInterstitialClicked.Clear();
  OnAdInitialized.Clear();
}

void BaseAdManager::TrackAdImpression(const eng::sdk::AdInfo& adInfo) { OnBackgroundAdImpression.Invoke(adInfo); }
// Nothing here moves the call to the main thread, so handlers of OnAdImpression run there only if
// the caller is already on it; the same holds for TrackAdEvent.
void BaseAdManager::TrackAdRevenue(const AdImpressionData& impression) { OnAdImpression.Invoke(impression); }
void BaseAdManager::TrackAdEvent(const AdEventInfo& info) { SendTrackingAdsEvent.Invoke(info); }

std::string BaseAdManager::GetAdPlatform(const std::string& networkName) {
  if (networkName.empty()) return "Unknown";
  std::string n = networkName;
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // An empty fragment is refused because find would match it in every name. Only the network name
  // is lowered, so the configurable fragments must be lower case to match.
  auto has = [&](const std::string& fragment) { return !fragment.empty() && n.find(fragment) != std::string::npos; };
  // The first match wins, so the order decides for a name holding two fragments: "AdMob_Unity"
  // becomes "admob_unity" and gives "AdMob", never reaching the engine network test.
  if (has("admob")) return "AdMob";
  if (has(MediationNetworkFragment)) return MediationNetworkName;
  if (has(EngineNetworkFragment)) return EngineNetworkName;
  if (has("vungle")) return "Vungle";
  if (has("iron")) return "IronSource";
  if (has("chartboost")) return "Chartboost";
  return "Other";
}

// Drops the waiting reward handlers without calling them; a reward already queued then finds an
// empty list.
void BaseAdManager::ReleaseVideoReward() { OnVideoRewarded.Clear(); }

void BaseAdManager::QueueRaise(eng::AtomicEvent<> BaseAdManager::*event, bool oneShot) {
  GameTimeManager::ExecuteOnMainThread([weak = weak_from_this(), event, oneShot] {
    auto self = weak.lock();
    if (!self) return;
    auto& e = (*self).*event;
    // The list is read when the queue drains, not when the raise was queued: a handler added in
    // between is called, and one cleared in between is not.
    if (!e.HasHandlers()) return;
    e.Invoke();
    // Two closed raises queued before one drain run a handler once: the first empties the list and
    // the second finds nothing, unless someone subscribed between them.
    if (oneShot) e.Clear();
  });
}

void BaseAdManager::InvokeBannerAdClicked() { QueueRaise(&BaseAdManager::OnBannerAdClicked, false); }
void BaseAdManager::InvokeBannerAdLoaded() { QueueRaise(&BaseAdManager::OnBannerAdLoaded, false); }
void BaseAdManager::InvokeBannerAdFailedToLoad() { QueueRaise(&BaseAdManager::OnBannerAdFailedToLoad, false); }
void BaseAdManager::InvokeHideBannerAd() { QueueRaise(&BaseAdManager::OnBannerAdHide, false); }
void BaseAdManager::InvokeBannerAdShowed() { QueueRaise(&BaseAdManager::OnBannerAdShowed, false); }
void BaseAdManager::InvokeInterstitialLoaded() { QueueRaise(&BaseAdManager::OnInterstitialLoaded, false); }
void BaseAdManager::InvokeInterstitialFailedToLoad() { QueueRaise(&BaseAdManager::OnInterstitialFailedToLoad, false); }
void BaseAdManager::InvokeInterstitialClosed() { QueueRaise(&BaseAdManager::OnInterstitialClosed, true); }
void BaseAdManager::InvokeInterstitialShowSucceeded() { QueueRaise(&BaseAdManager::OnInterstitialShowSucceeded, false); }
void BaseAdManager::InvokeInterstitialShowFailed() { QueueRaise(&BaseAdManager::OnInterstitialShowFailed, true); }
void BaseAdManager::InvokeInterstitialClicked() { QueueRaise(&BaseAdManager::OnInterstitialClicked, false); }
void BaseAdManager::InvokeVideoLoaded() { QueueRaise(&BaseAdManager::OnVideoLoaded, false); }
void BaseAdManager::InvokeVideoFailedToLoad() { QueueRaise(&BaseAdManager::OnVideoFailedToLoad, false); }
void BaseAdManager::InvokeRewardedVideoAdShowFailed() { QueueRaise(&BaseAdManager::OnVideoFailedToShow, true); }
void BaseAdManager::InvokeRewardedAdDisplay() { QueueRaise(&BaseAdManager::OnRewardedAdDisplay, false); }
void BaseAdManager::InvokeRewardedVideoClicked() { QueueRaise(&BaseAdManager::OnRewardedVideoClicked, false); }
void BaseAdManager::InvokeVideoClosed() { QueueRaise(&BaseAdManager::OnVideoClosed, true); }
void BaseAdManager::InvokeAdInitialized() { QueueRaise(&BaseAdManager::OnAdInitialized, false); }

// Repeats the steps of QueueRaise because that helper accepts only events without arguments. The
// amount is captured by value, as the caller has returned by the time the queue drains.
void BaseAdManager::InvokeVideoRewarded(double amount) {
  GameTimeManager::ExecuteOnMainThread([weak = weak_from_this(), amount] {
    auto self = weak.lock();
    if (!self || !self->OnVideoRewarded.HasHandlers()) return;
    self->OnVideoRewarded.Invoke(amount);
    self->OnVideoRewarded.Clear();
  });
}

}  // namespace AdMod
