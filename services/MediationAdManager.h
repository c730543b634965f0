#pragma once
// The ad manager over the ad-mediation SDK: banner, interstitials and rewarded videos, each
// loaded through a high, medium and normal ad unit with bounded retries and growing waits.
//
// SDK callbacks arrive on the SDK's thread and only queue their step on the main thread
// (GameTimeManager::ExecuteOnMainThread); the one exception is the raise of
// OnBackgroundAdImpression, made at once on the reporting thread. Every field is read and
// written on the main thread only.
//
// The waits of the force-close watchdog, the show delay and the retry back-offs count
// unscaled time while the app has focus and is not paused: a time scale of 0 (the run's
// settings pause, the developer panel) does not hold them, while a full-screen ad, which
// takes the app's focus, does.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/sdk/AdMediationSdk.h"
#include "framework/shell/GameTimeManager.h"
#include "services/ads/BaseAdManager.h"

namespace AdMod {

class MediationAdManager : public BaseAdManager {
 public:
  // ---- settings of the build (an empty unit id: that tier is not used)
  std::string interstitialAdUnitIdHigh;
  std::string interstitialAdUnitIdMedium;
  std::string interstitialAdUnitId = "6c1e0f9a2b7d4e35";
  std::string rewardedAdUnitIdHigh;
  std::string rewardedAdUnitIdMedium;
  std::string rewardedAdUnitId = "9f3a71c0d2e84b56";
  std::string sdkKey;
  std::string bannerAdUnitId = "2d8b5e14a9c07f63";

  static constexpr std::int32_t interstitialRetryLimit = 3;
  std::int32_t interstitialWaterfallFailures = 0;
  static constexpr std::int32_t rewardedRetryLimit = 3;
  std::int32_t rewardedWaterfallFailures = 0;
  bool isInitialized = false;
  bool isBannerLoaded = false;
  bool isBannerShowing = false;
  std::string BannerSessionID;
  static inline std::int32_t LastLevelShowInterstitial = 0;
  static inline std::int32_t AdsCountThisSession = 0;
  static constexpr float forceCloseDelaySeconds = 5.f;
  std::optional<eng::CancellationTokenSource> forceCloseCancellation;
  std::string InterstitialSessionID;
  std::string RewardSessionID;

  static constexpr float FirstInterstitialLoadDelay = 15.f;
  static constexpr float FirstRewardedLoadDelay = 10.f;
  static constexpr float ShowInterstitialDelay = 1.f;
  static constexpr const char* InterForRewardPrefix = "INTER_FOR_REWARD_";
  static constexpr const char* DefaultSdkKey =
      "kQ7vX2mLp9R4tZ8wN3bH6cJ1fD5gS0aE-yU_iO7rT2eW9qA4sF6hK8jL3zX5cV1bN0mM2nB4vC6xZ8lK0jH3gF";

  explicit MediationAdManager(std::string key = DefaultSdkKey);
  ~MediationAdManager() override;

  // ---- start-up and banner
  void Initialize() override;
  void InitializeBannerAds() override;
  void RequestShowBannerAd() override;
  bool IsBannerLoaded() override { return isBannerLoaded; }
  bool IsBannerShowing() override { return isBannerShowing; }
  float GetBannerHeight() override;
  void ShowBannerAds() override;
  void HideBannerAd() override;
  void Dispose() override;
  std::string GetSdkKey() override { return sdkKey; }
  std::string GetInterstitialAdUnitId() override;
  std::string GetRewardedAdUnitId() override;
  std::string GetAdUnitIdBanner() override { return bannerAdUnitId; }

  // ---- interstitials
  void InitializeInterstitialAds() override;
  void LoadInterstitial() override;
  bool RequestShowInterstitial(const std::string& interstitialType) override;
  void RequestShowInterAdsNoCheck(const std::string& interstitialType) override;
  bool InterstitialIsLoaded() override;
  bool TryRequestShowInterstitial(const std::string& interstitialType, Action onClose) override;

  // ---- rewarded videos
  void InitializeRewardedAds() override;
  bool IsRewardedVideoLoaded() override;
  void RequestShowRewardedVideo(const std::string& adsRewardedType) override;
  bool TryRequestShowRewardedVideo(const std::string& placement, Action onVideoRewarded,
                                   Action onVideoClosed) override;
  void LoadRewardedAd();

  static std::int32_t GetLevelIntervalToShowInterstitial();
  static std::int32_t GetTimeRemoteInterAfterReward();
  // Seconds between interstitials for a level, from the remote interval table; unused by pacing.
  static std::int32_t GetTimeToDisplayInterstitialAds(std::int32_t level);
  // 8 lower-case hexadecimal digits of a new GUID.
  static std::string NewSessionId();
  static bool IsValidAdUnitId(const std::string& id) { return !id.empty(); }
  AdImpressionData ConvertAdInfoToImpressionData(const eng::sdk::AdInfo& adInfo, AdType adType,
                                                 const std::string& sessionId, const std::string& placement) const;

  // A wait of `seconds` of unscaled time counted only while the app has focus and is not
  // paused; throws OperationCanceled when `token` is cancelled.
  static eng::Task<void> FocusedDelay(float seconds, eng::CancellationToken token);

  // ---- seams of other subsystems (the popups and the ad loading overlay)
  static void ShowPopupNoInternet();
  static void ShowPopupNoAds();
  static void SetShowLoadingAds(bool show);

 private:
  enum class Kind { Interstitial, Rewarded };

  eng::sdk::AdMediationSdk& sdk() const { return *sdk_; }
  std::weak_ptr<MediationAdManager> Weak();
  // Queues `step` on the main thread for the manager (dropped once it is gone). Any thread.
  template <typename F>
  static void OnMain(std::weak_ptr<MediationAdManager> weak, F step) {
    GameTimeManager::ExecuteOnMainThread([weak = std::move(weak), step = std::move(step)]() mutable {
      if (auto self = weak.lock()) step(*self);
    });
  }
  static void BackgroundImpression(const std::weak_ptr<MediationAdManager>& weak, const eng::sdk::AdInfo& info);

  void OnSdkInitialized();
  void LoadBannerAd();
  void OnBannerLoaded();
  void OnBannerLoadFailed();
  void OnBannerRevenuePaid(const eng::sdk::AdInfo& info);
  static eng::Task<void> RetryBannerAfter(std::weak_ptr<MediationAdManager> weak, float seconds);
  static eng::Task<void> RetryLoadAfter(std::weak_ptr<MediationAdManager> weak, Kind kind, float seconds);

  // Waterfall, both kinds.
  void StartWaterfall(Kind kind);
  void LoadHigh(Kind kind);
  void LoadMedium(Kind kind);
  void LoadMain(Kind kind);
  void OnLoaded(Kind kind);
  void OnLoadFailed(Kind kind, const std::string& unit);
  void ScheduleRetry(Kind kind, std::int32_t attempt);
  const std::string& High(Kind kind) const;
  const std::string& Medium(Kind kind) const;
  const std::string& Normal(Kind kind) const;
  bool Ready(Kind kind, const std::string& unit) const;
  void LoadUnit(Kind kind, const std::string& unit);
  // The first ready tier (high, medium, normal), empty when none.
  std::string FirstReady(Kind kind) const;

  // Interstitials.
  bool ShowInterstitial(bool unpaced);
  static eng::Task<void> ShowInterstitialAsync(std::weak_ptr<MediationAdManager> weak);
  void OnInterstitialDisplayed(const eng::sdk::AdInfo& info);
  void OnInterstitialDisplayFailed();
  void OnInterstitialHidden();
  void HandleInterstitialForceCloseAsync();
  static eng::Task<void> ForceCloseWatchdog(std::weak_ptr<MediationAdManager> weak, eng::CancellationToken token);
  void HandleInterstitialForceClose();
  void CloseInterstitial();

  // Rewarded videos.
  void ShowRewardedVideo(const std::string& placement);
  void OnRewardedDisplayed(const eng::sdk::AdInfo& info);
  void OnRewardedDisplayFailed();
  void OnRewardedHidden();

  void OnPaidImpression(Kind kind, const eng::sdk::AdInfo& info);
  AdEventInfo DisplayRecord(AdType type, const std::string& placement, const std::string& sessionId,
                            const eng::sdk::AdInfo& info) const;
  void AttachCallbacks();
  void DetachCallbacks();

  // The close wrappers of TryRequestShowInterstitial still waiting: a rewarded offer's
  // clearing of the per-request lists puts them back.
  struct PendingClose {
    std::shared_ptr<std::uint64_t> id;
    std::function<void()> wrapper;
  };
  std::vector<PendingClose> pendingInterstitialCloses_;
  void ForgetPendingClose(const std::shared_ptr<std::uint64_t>& id);

  eng::sdk::AdMediationSdk* sdk_ = nullptr;
  std::uint64_t worldSerial_ = 0;
  // Detaches one SDK callback each.
  std::vector<std::function<void()>> subscriptions_;
  // Attaches `h` to an SDK callback list, to be detached by Dispose.
  template <typename Event, typename Handler>
  void Attach(Event& event, Handler h) {
    const auto id = event.Add(std::move(h));
    subscriptions_.push_back([&event, id] { event.Remove(id); });
  }
};

}  // namespace AdMod

// The player-data validation names it without the namespace.
using AdMod::MediationAdManager;
