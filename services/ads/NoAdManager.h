/*
 * Stands behind the BaseAdManager interface where no ads are wanted, so game code can call it like
 * any other manager. Queries report nothing loaded or showing, and most requests do nothing. The
 * two Try calls run their callbacks before they return, so a flow that waits for an ad to close
 * carries on.
 */
#pragma once
// An inert ad manager: completes every request at once and shows nothing.
#include "services/ads/BaseAdManager.h"

namespace AdMod {

class NoAdManager : public BaseAdManager {
 public:
  void Initialize() override { InvokeAdInitialized(); }
  void InitializeBannerAds() override {}
  void RequestShowBannerAd() override {}
  bool IsBannerLoaded() override { return false; }
  bool IsBannerShowing() override { return false; }
  float GetBannerHeight() override { return 0.f; }
  void ShowBannerAds() override {}
  void HideBannerAd() override {}
  void InitializeInterstitialAds() override {}
  void LoadInterstitial() override {}
  bool RequestShowInterstitial(const std::string&) override { return false; }
  void RequestShowInterAdsNoCheck(const std::string&) override {}
  bool InterstitialIsLoaded() override { return false; }
  bool TryRequestShowInterstitial(const std::string&, Action onClose) override {
    if (onClose) onClose();
    return false;
  }
  void InitializeRewardedAds() override {}
  bool IsRewardedVideoLoaded() override { return false; }
  void RequestShowRewardedVideo(const std::string&) override {}
  // The reward is granted although no video plays, and it comes before the close callback. The
  // result is false even then, so callers can't read false as "no reward given".
  bool TryRequestShowRewardedVideo(const std::string&, Action onVideoRewarded, Action onVideoClosed) override {
    if (onVideoRewarded) onVideoRewarded();
    if (onVideoClosed) onVideoClosed();
    return false;
  }
  std::string GetSdkKey() override { return {}; }
  std::string GetInterstitialAdUnitId() override { return {}; }
  std::string GetRewardedAdUnitId() override { return {}; }
  std::string GetAdUnitIdBanner() override { return {}; }
};

}  // namespace AdMod
