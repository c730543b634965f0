/*
 * Binds the attribution SDK to one live component: Awake claims the global slot,
 * InitAttributionApp fills the config with callbacks and starts the service, and OnDestroy gives
 * the slot up. Callbacks from the service post their work to GameTimeManager's main-thread queue,
 * carrying a life token so that work queued for a destroyed manager does nothing. A successful
 * start triggers an attribution query, and its answer takes the same path as a pushed change,
 * through AttributionChangedCallback. Awake must run before InitAttributionApp, because it sets
 * the service pointer the start loop tests.
 */
#include "services/AttributionManager.h"

#include "engine/async/MainThreadQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "services/AnalyticsManager.h"
#include "framework/shell/GameTimeManager.h"

namespace {
// Paired with the life token below: the raw pointer says nothing about whether the component still
// exists, so read it through Instance(), which tests the token first.
AttributionManager* gInstance = nullptr;
eng::LifeToken gInstanceLife;
}  // namespace

std::optional<std::string> AttributionManager::CAMPAIGN;
std::optional<std::string> AttributionManager::NETWORK;

AttributionManager* AttributionManager::Instance() { return gInstanceLife.expired() ? nullptr : gInstance; }

void AttributionManager::Awake() {
  // A second manager destroys its own game object and returns before registered_ is set, so its
  // OnDestroy leaves the first one's pointer and attribution values alone.
  if (Instance() != nullptr && Instance() != this) {
    eng::Object::Destroy(gameObject());
    return;
  }
  gInstance = this;
  gInstanceLife = Lifetime();
  registered_ = true;
  sdk_ = &eng::sdk::Attribution();
  eng::EnsureTaskScheduler();
  // SDK callbacks reach the game through its queue, drained by the scene's instance.
  GameTimeManager::Instance();
  eng::DontDestroyOnLoad(gameObject());
}

void AttributionManager::OnDestroy() {
  if (!registered_) return;
  gInstance = nullptr;
  gInstanceLife.reset();
  CAMPAIGN.reset();
  NETWORK.reset();
}

void AttributionManager::InitAttributionApp() {
  if (appToken.empty()) return;
  config_ = eng::sdk::AttributionConfig{};
  config_.appToken = appToken;
  config_.environment = attributionEnvironment;
  config_.logLevel = attributionLogLevel;
  config_.sendInBackground = true;
  // The service calls these on its own thread; they reach game state only through the main thread.
  const eng::LifeToken life = Lifetime();
  // The record is read on the main thread (remote-config overrides, analytics), so it is
  // handed there before anything looks at it.
  config_.attributionChanged = [this, life](std::optional<eng::sdk::AttributionRecord> a) {
    GameTimeManager::ExecuteOnMainThread([this, life, a = std::move(a)] {
      if (!life.expired()) AttributionChangedCallback(a);
    });
  };
  config_.deferredDeeplink = [this, life](std::string link) {
    GameTimeManager::ExecuteOnMainThread([this, life, link = std::move(link)] {
      if (!life.expired()) DeferredDeeplinkCallback(link);
    });
  };
  config_.trackingSucceeded = [this, life](eng::sdk::AttributionSessionSuccess) {
    if (life.expired()) return;
    // Written directly on the service's thread, which is why the flag is atomic; the query that
    // follows waits for the main thread.
    IsInitialized = true;
    GameTimeManager::ExecuteOnMainThread([this, life] {
      if (!life.expired()) RequireAttributions();
    });
  };
  config_.trackingFailed = [this, life](eng::sdk::AttributionSessionFailure f) {
    if (life.expired()) return;
    eng::Log::Warning("attribution tracking failed: {}", f.message);
    IsInitialized = false;
    // The retry draws on the same attempts_ counter as thrown errors: if two starts threw and the
    // third went through, a tracking failure leaves one more try, and once that is used
    // InitializeInternal does nothing.
    GameTimeManager::ExecuteOnMainThread([this, life] {
      if (!life.expired()) InitializeInternal();
    });
  };
  InitializeInternal();
}

void AttributionManager::InitializeInternal() {
  // At most four attempts in the life of the process, counting tracking failures.
  while (attempts_ < 4 && sdk_ != nullptr) {
    ++attempts_;
    try {
      // A throw from any of these three calls uses up the attempt, and the next one begins again
      // with Start.
      sdk_->Start(config_);
      sdk_->TrackThirdPartySharing(true);
      sdk_->SetEnabled(true);
      return;
    } catch (const std::exception& e) {
      eng::Log::Warning("attribution start attempt {} failed: {}", attempts_, e.what());
    }
  }
}

void AttributionManager::RequireAttributions() {
  const eng::LifeToken life = Lifetime();
  try {
    sdk_->GetAttributionAsync([this, life](std::optional<eng::sdk::AttributionRecord> a) {
      GameTimeManager::ExecuteOnMainThread([this, life, a = std::move(a)] {
        if (!life.expired()) AttributionChangedCallback(a);
      });
    });
  } catch (const std::exception& e) {
    eng::Log::Warning("attribution query failed: {}", e.what());
  }
}

void AttributionManager::AttributionChangedCallback(std::optional<eng::sdk::AttributionRecord> attribution) {
  // An empty string inside a record becomes "Unknown", while a missing record clears the field, so
  // analytics then receives "".
  auto orUnknown = [](const std::string& v) { return v.empty() ? std::string("Unknown") : v; };
  if (attribution) {
    CAMPAIGN = orUnknown(attribution->campaign);
  } else {
    CAMPAIGN.reset();
  }
  OnAttributionChanged.Invoke(attribution);
  if (attribution) {
    NETWORK = orUnknown(attribution->network);
  } else {
    NETWORK.reset();
  }
  AnalyticsManager::SetUserProperty("campaign", CAMPAIGN.value_or(""));
  AnalyticsManager::SetUserProperty("network", NETWORK.value_or(""));
}

void AttributionManager::DeferredDeeplinkCallback(std::string link) { OnDeferredDeeplinkReceived.Invoke(std::move(link)); }

void AttributionManager::TrackEvent(eng::sdk::AttributionEvent event) {
  // The manager is looked up when the task runs, not when it is queued, so one destroyed in
  // between is never touched. The try block sits inside the lambda to cover the service call
  // itself.
  GameTimeManager::ExecuteOnMainThread([event = std::move(event)] {
    try {
      AttributionManager* self = Instance();
      if (self == nullptr || self->sdk_ == nullptr) return;
      self->sdk_->TrackEvent(event);
    } catch (const std::exception& e) {
      eng::Log::Warning("attribution event {} failed: {}", event.token, e.what());
    }
  });
}

void AttributionManager::TrackAdRevenue(eng::sdk::AdRevenueRecord record) {
  GameTimeManager::ExecuteOnMainThread([record = std::move(record)] {
    try {
      AttributionManager* self = Instance();
      if (self == nullptr || self->sdk_ == nullptr) return;
      self->sdk_->TrackAdRevenue(record);
    } catch (const std::exception& e) {
      eng::Log::Warning("ad revenue report failed: {}", e.what());
    }
  });
}

eng::sdk::AdRevenueRecord AttributionManager::RevenueRecord(const AdMod::AdImpressionData& adInfo, std::string source,
                                                            std::string placement) {
  eng::sdk::AdRevenueRecord record;
  record.source = std::move(source);
  record.revenue = adInfo.Revenue;
  record.currency = "USD";
  record.network = adInfo.NetworkName;
  record.adUnit = adInfo.AdUnitIdentifier;
  record.placement = std::move(placement);
  return record;
}

void AttributionManager::OnAdImpression(const AdMod::AdImpressionData& adInfo) {
  try {
    const eng::sdk::AdRevenueRecord record = RevenueRecord(adInfo, adRevenueSource, adInfo.Placement);
    // Reports on the calling thread, without the main-thread queue that TrackAdRevenue goes
    // through.
    if (sdk_ != nullptr) sdk_->TrackAdRevenue(record);
  } catch (const std::exception& e) {
    eng::Log::Warning("ad revenue report failed: {}", e.what());
  }
}
