#pragma once
// The scene singleton over the analytics, crash-report, push-message and remote-configuration
// service: starts it (retrying every 60 s until it is ready), sets the user id and properties,
// logs the game's events, turns ad impressions and displays into events, hands the
// attribution record to analytics, and supplies the remote values with their fallbacks.
//
// Analytics never fails its caller: before the service is ready events and properties are
// dropped, and every failure of the service is swallowed.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Clock.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/AttributionService.h"
#include "framework/core/MonoSingleton.h"
#include "services/EraUnlockData.h"
#include "services/UserCampRemoteConfig.h"
#include "services/WeekendSaleDaysData.h"
#include "services/ads/AdEventInfo.h"
#include "services/ads/AdImpressionData.h"

namespace eng {
class Scene;
enum class LoadSceneMode;
}

class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
 public:
  // How long a failed start waits before it checks again.
  static constexpr double RetryDelaySeconds = 60.0;

  static inline bool IsInitialized = false;
  static inline eng::sdk::DependencyStatus dependencyStatus = eng::sdk::DependencyStatus::UnavailableOther;
  static bool AnalyticsAvailable() { return dependencyStatus == eng::sdk::DependencyStatus::Available; }
  // Raised once the service is ready.
  static eng::Event<>& OnAnalyticsInitialized();
  // The service's default app, kept after initialisation.
  static inline std::string app;

  // ---- start-up and events
  // Starts the start-up loop and listens to scene loads; the boot sequence calls it once.
  void InitAnalyticsApp();
  static void SetUserProperty(const std::string& name, const std::string& value);
  void LogEvent(const std::string& name, const std::vector<eng::sdk::AnalyticsParameter>& parameters);
  // Queued on the main thread.
  static void AnalyticsLogEvent(const std::string& name, std::vector<eng::sdk::AnalyticsParameter> parameters);
  // Queued on the main thread; one frame later logs "event_name" and "action" = the name.
  static void AnalyticsLogEventWithoutParam(const std::string& name);
  void TrackingFirstLogin();
  void OnAdImpression(const AdMod::AdImpressionData& impression);
  void SendTrackingAdsEvent(const AdMod::AdEventInfo& info);
  void OnAttributionChanged(const std::optional<eng::sdk::AttributionRecord>& attribution);
  static std::string GetAdTypeText(AdMod::AdType type);
  static bool LogTaskCompletion(eng::sdk::TaskResult task, const std::string& operation);
  void OnMessageReceived(const eng::sdk::PushMessage& message);
  void OnTokenReceived(const std::string& token);
  // For a second attribution vendor's conversion data; nothing feeds it.
  void OnConversionDataSuccess(const std::string& conversionData);

  // ---- remote values (usable at any time)
  static std::string GetRemoteInterstitialIntervalValue();
  static std::string GetRemoteInterstitialIntervalAndroidValue();
  static std::string GetRemoteInterstitialIntervalIOSValue();
  static std::int32_t GetRemoteInterstitialAfterRewardValue();
  static std::int32_t GetRemoteInterstitialLevelIntervalValue();
  static std::int32_t GetRemoteInterstitialLevelIntervalAndroidValue();
  static std::int32_t GetRemoteInterstitialLevelIntervalIOSValue();
  static EraUnlockData GetRemoteLevelShowInterAdsValue();
  static EraUnlockData GetRemoteLevelShowInterAndroidAdsValue();
  static EraUnlockData GetRemoteLevelShowInterIOSAdsValue();
  static EraUnlockData GetRemoteStartHeartSystemLevelValue();
  static std::int32_t GetRemoteHeartRecoverTimeValue();
  static void RecalculateRemoteHeartRecoverTime();
  static float GetRemoteNetIAPValue();
  static std::int32_t GetRemoteMaxDailyRewardedAdsVictoryValue();
  static std::int32_t GetRemoteVictoryGemPurchasePriceValue();
  static std::int32_t GetRemoteWeekendSaleAvailableValue();
  static std::int32_t GetRemoteOffer1P1FollowWeekendSaleValue();
  static WeekendSaleDaysData GetRemoteWeekendSaleDaysValue();
  static WeekendSaleDaysData GetRemoteWeekendSaleDaysAndroidValue();
  static WeekendSaleDaysData GetRemoteWeekendSaleDaysIOSValue();
  static bool IsWeekendSaleActive();
  static std::string GetRemoteNextBattlePassSeasonUpdateDateString();
  static eng::UtcTime GetRemoteNextBattlePassSeasonUpdateDateValue();
  static bool GetRemoteUseWebShopValue();
  static std::int32_t GetRemoteRateUsStartLevelValue();
  static std::int32_t GetRemoteRateUsRoutineValue();
  static bool GetUserCampData(UserCampData& out);
  static std::optional<std::string> FindMatchingCampaignKey(const std::optional<std::string>& campaign);
  static const std::optional<::UserCampRemoteConfig>& UserCampRemoteConfig();
  static EraUnlockData ParseLevelShowInterAdsData(const std::string& text);
  static WeekendSaleDaysData ParseWeekendSaleDaysData(const std::string& text);

  // Set once the fetched values were read in this run.
  static inline bool GetRemoteConfigValueComplete = false;

  // ---- remote configuration start-up
  void InitializeRemoteConfig();
  // The read operations, one per fetched key, in the order the fetch runs them.
  void OnGetRemoteValueComplete();
  void GetRemoteUserCampData();
  void GetRemoteInterstitialAfterReward();
  void GetRemoteNetIAP();
  void GetRemoteHeartRecoverTime();
  void GetRemoteStartHeartSystemLevel();
  void GetRemoteWeekendSaleAvailable();
  void GetRemoteOffer1P1FollowWeekendSale();
  void GetRemoteNextBattlePassSeasonUpdateDate();
  void GetRemotePaymentProvider();
  void GetRemoteWeekendSaleDays();
  void GetRemoteLevelShowInterAndroidAds();
  void GetRemoteInterstitialIntervalAndroid();
  void GetRemoteInterstitialLevelIntervalAndroid();
  // Readers of the keys that are never registered; nothing runs them.
  void GetRemoteRateUsRoutine();
  void GetRemoteRateUsStartLevel();
  void GetRemoteMaxDailyRewardedAdsVictory();
  void GetRemoteVictoryGemPurchasePrice();
  void GetRemoteLevelShowInterIOSAds();
  void GetRemoteInterstitialIntervalIOS();
  void GetRemoteInterstitialLevelIntervalIOS();
  void GetRemoteWeekendSaleDaysIOS();

  // Fetches requested in this run (one at most).
  static int FetchCount() { return fetchCount_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The start-up loop.
  enum class LoopState { Idle, Checking, Waiting, Done };
  struct CheckResult {
    std::atomic<bool> done{false};
    std::atomic<eng::sdk::DependencyStatus> status{eng::sdk::DependencyStatus::UnavailableOther};
  };
  void BeginDependencyCheck();
  void OnInitialized(bool ok);
  void InitializeAnalytics();
  void InitializeCrashReports();
  void InitializeCloudMessaging();
  void FetchDataAsync();
  void FetchComplete(eng::sdk::TaskResult result);
  void OnSceneLoaded(eng::Scene* scene);

  // Reads of one key from the service; false when the service cannot answer.
  bool ReadInt(const char* key, std::int32_t& out);
  bool ReadText(const char* key, std::string& out);

  static void ResetRunState();

  LoopState loop_ = LoopState::Idle;
  double retryAt_ = 0;
  std::shared_ptr<CheckResult> check_;
  std::uint64_t sceneLoadedHandler_ = 0;
  bool subscribed_ = false;
  eng::sdk::AnalyticsService* sdk_ = nullptr;

  static inline std::optional<::UserCampRemoteConfig> userCampConfig_;
  static inline int fetchCount_ = 0;
};
