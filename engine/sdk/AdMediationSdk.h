#pragma once
// The ad-mediation SDK as the game sees it: start with a key, extra parameters, and per ad
// unit: ready, load and show for interstitials and rewarded videos, and a banner with
// automatic refresh. Every callback may arrive on the SDK's own thread.
#include <string>
#include <vector>

#include "engine/core/AtomicEvent.h"
#include "engine/sdk/SdkTypes.h"

namespace eng::sdk {

// What the SDK tells about one ad.
struct AdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;  // "BANNER", "INTER", "REWARDED"
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;  // the show call's placement (the game passes none)
  std::string CreativeIdentifier;
  double Revenue = 0;
  std::string RevenuePrecision;  // "publisher_defined", "exact", "estimated", "undefined"
};

struct AdErrorInfo {
  int Code = 0;  // 204: no fill
  std::string Message;
};

struct AdReward {
  std::string Label;
  int Amount = 0;
};

struct SdkConfiguration {
  bool IsSuccessfullyInitialized = false;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The callback lists of one ad format.
struct FullscreenAdCallbacks {
  AtomicEvent<std::string, AdInfo> OnAdLoadedEvent;
  AtomicEvent<std::string, AdErrorInfo> OnAdLoadFailedEvent;
  AtomicEvent<std::string, AdInfo> OnAdDisplayedEvent;
  AtomicEvent<std::string, AdErrorInfo, AdInfo> OnAdDisplayFailedEvent;
  AtomicEvent<std::string, AdInfo> OnAdHiddenEvent;
  AtomicEvent<std::string, AdInfo> OnAdClickedEvent;
  AtomicEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
};
struct RewardedAdCallbacks : FullscreenAdCallbacks {
  AtomicEvent<std::string, AdReward, AdInfo> OnAdReceivedRewardEvent;
};
struct BannerCallbacks {
  AtomicEvent<std::string, AdInfo> OnAdLoadedEvent;
  AtomicEvent<std::string, AdErrorInfo> OnAdLoadFailedEvent;
  AtomicEvent<std::string, AdInfo> OnAdClickedEvent;
  AtomicEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
};

class AdMediationSdk {
 public:
  virtual ~AdMediationSdk() = default;

  AtomicEvent<SdkConfiguration> OnSdkInitializedEvent;
  FullscreenAdCallbacks Interstitial;
  RewardedAdCallbacks Rewarded;
  BannerCallbacks Banner;

  // ---- start
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
  // Reports OnSdkInitializedEvent once ready.
  virtual void InitializeSdk(const std::vector<std::string>& adUnitIds) = 0;
  virtual bool IsInitialized() const = 0;

  // ---- per unit
  virtual void SetInterstitialExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void SetRewardedAdExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;

  // ---- interstitials and rewarded videos
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual void ShowRewardedAd(const std::string& unit) = 0;

  // ---- banner
  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void StartBannerAutoRefresh(const std::string& unit) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  // Height in density-independent points of an adaptive banner `width` points wide (-1: the
  // screen's width).
  virtual float GetAdaptiveBannerHeight(float width = -1.f) const = 0;
  // Screen pixels per density-independent point.
  virtual float GetScreenDensity() const = 0;
};

// The current World's ad-mediation SDK.
AdMediationSdk& AdMediation();

}  // namespace eng::sdk
