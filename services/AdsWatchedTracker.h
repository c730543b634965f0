#pragma once
// The lasting counts of paid banner, interstitial and rewarded impressions (kept in the
// player record) and their milestones, each reported once. Main thread; the mediation ad
// manager is the only caller.
#include <array>
#include <cstdint>
#include <set>

#include "framework/core/MonoSingleton.h"

class AdsWatchedTracker : public MonoSingleton<AdsWatchedTracker> {
 public:
  static constexpr std::array<std::int32_t, 5> bannerMilestones{5, 10, 15, 20, 30};
  static constexpr std::array<std::int32_t, 5> rewardedMilestones{5, 10, 15, 20, 30};
  static constexpr std::array<std::int32_t, 5> interstitialMilestones{5, 10, 15, 20, 30};

  // Called when that ad kind is initialised: milestones reached in earlier runs count as reported.
  void ReloadBannerMilestones();
  void ReloadInterstitialMilestones();
  void ReloadRewardedMilestones();

  // After each paid impression, with the count just raised in the player record.
  void OnBannerAdWatched(std::int32_t count);
  void OnInterstitialAdWatched(std::int32_t count);
  void OnRewardedAdWatched(std::int32_t count);

  void CheckBannerMilestones(std::int32_t count);
  void CheckInterstitialMilestones(std::int32_t count);
  void CheckRewardedMilestones(std::int32_t count);
  void CheckRQVAdsImpression();

  const std::set<std::int32_t>& ReportedBanner() const { return reportedBanner; }
  const std::set<std::int32_t>& ReportedInterstitial() const { return reportedInterstitial; }
  const std::set<std::int32_t>& ReportedRewarded() const { return reportedRewarded; }

  bool WantsUpdate() const override { return false; }

 private:
  std::set<std::int32_t> reportedBanner, reportedRewarded, reportedInterstitial;
};
