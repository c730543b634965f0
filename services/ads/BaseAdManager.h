#pragma once
// The one ad vocabulary of the game: banner, interstitial and rewarded operations, the events
// that report what the ad service did, and the pacing state shared by the implementations.
//
// Events may be subscribed from any thread (each list is swapped in atomically). Every event
// but OnBackgroundAdImpression reaches its handlers on the main thread: the raisers queue
// through GameTimeManager::ExecuteOnMainThread, also when called there (the event then fires
// at the next drain, or later in the running drain). OnVideoRewarded, OnVideoFailedToShow,
// OnVideoClosed, OnInterstitialClosed and OnInterstitialShowFailed are one-shot: their lists
// are emptied right after each raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AtomicEvent.h"
#include "engine/sdk/AdMediationSdk.h"
#include "framework/services/UtcDateTime.h"
#include "services/ads/AdEventInfo.h"
#include "services/ads/AdImpressionData.h"

namespace AdMod {

class BaseAdManager : public std::enable_shared_from_this<BaseAdManager> {
 public:
  using Action = std::function<void()>;

  BaseAdManager();
  virtual ~BaseAdManager();
  BaseAdManager(const BaseAdManager&) = delete;
  BaseAdManager& operator=(const BaseAdManager&) = delete;

  // ---- events
  eng::AtomicEvent<> OnBannerAdLoaded;
  eng::AtomicEvent<> OnBannerAdFailedToLoad;
  eng::AtomicEvent<> OnBannerAdClicked;
  eng::AtomicEvent<> OnBannerAdShowed;
  eng::AtomicEvent<> OnBannerAdHide;
  eng::AtomicEvent<> OnVideoLoaded;
  eng::AtomicEvent<> OnVideoFailedToLoad;
  eng::AtomicEvent<double> OnVideoRewarded;  // one-shot
  eng::AtomicEvent<> OnVideoFailedToShow;    // one-shot
  eng::AtomicEvent<> OnRewardedAdDisplay;
  eng::AtomicEvent<> OnRewardedVideoClicked;
  eng::AtomicEvent<> OnVideoClosed;  // one-shot
  eng::AtomicEvent<> OnInterstitialLoaded;
  eng::AtomicEvent<> OnInterstitialFailedToLoad;
  eng::AtomicEvent<> OnInterstitialClosed;  // one-shot
  eng::AtomicEvent<> OnInterstitialShowSucceeded;
  eng::AtomicEvent<> OnInterstitialShowFailed;  // one-shot
  eng::AtomicEvent<> OnInterstitialClicked;
  eng::AtomicEvent<> OnAdInitialized;
  eng::AtomicEvent<AdImpressionData> OnAdImpression;
  // Raised at once on the thread that reported the impression: handlers must be thread-safe.
  eng::AtomicEvent<eng::sdk::AdInfo> OnBackgroundAdImpression;
  eng::AtomicEvent<AdEventInfo> SendTrackingAdsEvent;

  // ---- state
  std::string InterstitialType;
  std::string AdsRewardedType;
  std::int32_t BannerRetryAttempt = 0;
  std::int32_t InterstitialRetryAttempt = 0;
  std::int32_t RewardedRetryAttempt = 0;
  std::string ADS_BANNER_COUNT;
  std::int32_t AdsBannerCount = 0;
  std::int32_t AdsInterstitialCount = 0;
  std::string ADS_INTERSTITIAL_COUNT;
  UtcDateTime LastShowInterstitialTime;
  std::int32_t TimeShowInterstitial = 1;
  UtcDateTime LastShowRewardedAds;
  std::int32_t AdsRewardedCount = 0;
  std::string ADS_REWARDED_COUNT;

  // ---- operations
  virtual void Initialize() = 0;
  virtual void InitializeBannerAds() = 0;
  virtual void RequestShowBannerAd() = 0;
  virtual bool IsBannerLoaded() = 0;
  virtual bool IsBannerShowing() = 0;
  virtual float GetBannerHeight() = 0;
  virtual void ShowBannerAds() = 0;
  virtual void HideBannerAd() = 0;
  virtual void InitializeInterstitialAds() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool RequestShowInterstitial(const std::string& interstitialType) = 0;
  virtual void RequestShowInterAdsNoCheck(const std::string& interstitialType) = 0;
  virtual bool InterstitialIsLoaded() = 0;
  virtual bool TryRequestShowInterstitial(const std::string& interstitialType, Action onClose) = 0;
  virtual void InitializeRewardedAds() = 0;
  virtual bool IsRewardedVideoLoaded() = 0;
  virtual void RequestShowRewardedVideo(const std::string& adsRewardedType) = 0;
  virtual bool TryRequestShowRewardedVideo(const std::string& placement, Action onVideoRewarded,
                                           Action onVideoClosed) = 0;
  // Empties the per-request lists (see the .cpp for which fourteen).
  virtual void Dispose();
  virtual std::string GetSdkKey() = 0;
  virtual std::string GetInterstitialAdUnitId() = 0;
  virtual std::string GetRewardedAdUnitId() = 0;
  virtual std::string GetAdUnitIdBanner() = 0;

  // Raised on the calling thread.
  void TrackAdImpression(const eng::sdk::AdInfo& adInfo);
  void TrackAdRevenue(const AdImpressionData& impression);
  void TrackAdEvent(const AdEventInfo& info);
  // The ad platform's display name of a network name.
  static std::string GetAdPlatform(const std::string& networkName);
  void ReleaseVideoReward();

  // Fragments and display names of the two networks the platform table names by role.
  static inline std::string MediationNetworkFragment = "applovin";
  static inline std::string MediationNetworkName = "AppLovin";
  static inline std::string EngineNetworkFragment = "unity";
  static inline std::string EngineNetworkName = "UnityAds";

 protected:
  void InvokeBannerAdClicked();
  void InvokeBannerAdLoaded();
  void InvokeBannerAdFailedToLoad();
  void InvokeHideBannerAd();
  void InvokeBannerAdShowed();
  void InvokeInterstitialLoaded();
  void InvokeInterstitialFailedToLoad();
  void InvokeInterstitialClosed();
  void InvokeInterstitialShowSucceeded();
  void InvokeInterstitialShowFailed();
  void InvokeInterstitialClicked();
  void InvokeVideoLoaded();
  void InvokeVideoFailedToLoad();
  void InvokeVideoRewarded(double amount);
  void InvokeRewardedVideoAdShowFailed();
  void InvokeRewardedAdDisplay();
  void InvokeRewardedVideoClicked();
  void InvokeVideoClosed();
  void InvokeAdInitialized();

  // Queues the raise of `event` on the main thread; a one-shot list is emptied after it. The
  // action holds the manager weakly: after AdsManager::Reset a queued raise does nothing.
  void QueueRaise(eng::AtomicEvent<> BaseAdManager::*event, bool oneShot);
};

}  // namespace AdMod
