#pragma once
// The game's wrapper over the attribution service: starts it (at most four attempts in the
// life of the process), learns the install attribution and hands it on, forwards the game's
// events and reports the revenue of every ad impression.
#include <atomic>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/sdk/AttributionService.h"
#include "services/ads/AdImpressionData.h"

class AttributionManager : public eng::Component {
 public:
  // Scene settings.
  eng::sdk::AttributionEnvironment attributionEnvironment = eng::sdk::AttributionEnvironment::Production;
  eng::sdk::AttributionLogLevel attributionLogLevel = eng::sdk::AttributionLogLevel::Warn;
  // The app token issued by the attribution service (12 lower-case letters and digits).
  std::string appToken;
  // The service's identifier of the ad-mediation SDK whose revenue is reported.
  std::string adRevenueSource = "applovin_max_sdk";

  static AttributionManager* Instance();

  // True after the service reported a successful start of tracking, false after a failure.
  std::atomic<bool> IsInitialized{false};
  // The last attribution's campaign and network ("Unknown" for an empty value; absent until
  // the first attribution arrives).
  static std::optional<std::string> CAMPAIGN;
  static std::optional<std::string> NETWORK;

  eng::Event<std::optional<eng::sdk::AttributionRecord>> OnAttributionChanged;
  eng::Event<std::string> OnDeferredDeeplinkReceived;

  const std::string& GetAppToken() const { return appToken; }
  eng::sdk::AttributionEnvironment GetEnvironment() const { return attributionEnvironment; }

  // Called by the service bootstrap once the ad-mediation SDK is initialised.
  void InitAttributionApp();
  // Queued on the main thread; a failing service call never reaches the caller. Without a
  // live manager the queued event is dropped.
  static void TrackEvent(eng::sdk::AttributionEvent event);
  // An ad revenue report, queued on the main thread the same way.
  static void TrackAdRevenue(eng::sdk::AdRevenueRecord record);
  // One impression's revenue as the service takes it: in "USD", the ad's network and unit.
  static eng::sdk::AdRevenueRecord RevenueRecord(const AdMod::AdImpressionData& adInfo, std::string source,
                                                 std::string placement);
  // Reports one impression's revenue; any failure is ignored.
  void OnAdImpression(const AdMod::AdImpressionData& adInfo);

  int Attempts() const { return attempts_; }

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void InitializeInternal();
  void RequireAttributions();
  void AttributionChangedCallback(std::optional<eng::sdk::AttributionRecord> attribution);
  void DeferredDeeplinkCallback(std::string link);

  // Reached once on the main thread; impressions report from the ad SDK's thread.
  eng::sdk::AttributionService* sdk_ = nullptr;
  eng::sdk::AttributionConfig config_;
  int attempts_ = 0;
  bool registered_ = false;
};
