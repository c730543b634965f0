/*
 * Wires the analytics, attribution and ads wrappers together through event subscriptions, then
 * starts the cloud platform. Awake elects the single live instance, Start subscribes, and
 * OnDestroy removes the subscriptions by the ids kept in the members. Attribution that arrives
 * before analytics is ready waits in pendingAttribution_, and the analytics ready event passes it
 * on. Handlers look the wrappers up again when they run, except the background impression handler,
 * which holds a pointer and a life token.
 */
#include "services/ServiceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/CloudServicesPlatform.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/ads/AdsManager.h"

namespace {
ServiceManager* gInstance = nullptr;
// Expires with the component, so Instance() gives null after destruction without anyone clearing
// gInstance.
eng::LifeToken gInstanceLife;

AnalyticsManager* Analytics() { return eng::FindFirstObjectByType<AnalyticsManager>(); }

// The background impression carries the SDK's own record; attribution reads the revenue,
// network, ad unit and placement of it.
AdMod::AdImpressionData FromSdk(const eng::sdk::AdInfo& info) {
  AdMod::AdImpressionData d;
  d.NetworkName = info.NetworkName;
  d.AdUnitIdentifier = info.AdUnitIdentifier;
  d.AdFormat = info.AdFormat;
  d.Placement = info.Placement;
  d.RevenuePrecision = info.RevenuePrecision;
  d.Revenue = info.Revenue;
  return d;
}
}  // namespace

ServiceManager* ServiceManager::Instance() { return gInstanceLife.expired() ? nullptr : gInstance; }

void ServiceManager::Awake() {
  // A second instance destroys its own object and leaves the first one registered.
  if (Instance() != nullptr && Instance() != this) {
    eng::Object::Destroy(gameObject());
    return;
  }
  gInstance = this;
  gInstanceLife = Lifetime();
}

void ServiceManager::Start() {
  // An instance that lost in Awake stops here with wired_ still false, so its OnDestroy removes
  // nothing.
  if (Instance() != this) return;
  wired_ = true;
  if (Analytics() != nullptr) {
    hadAnalytics_ = true;
    // Ready before this start: its ready event has passed already.
    analyticsReady_ = AnalyticsManager::IsInitialized;
    analyticsReadyId_ = AnalyticsManager::OnAnalyticsInitialized().Add([this] {
      analyticsReady_ = true;
      // Called even if nothing was held, in which case it passes an empty optional. The reset
      // afterwards drops the held record.
      if (AnalyticsManager* a = Analytics()) a->OnAttributionChanged(pendingAttribution_);
      pendingAttribution_.reset();
    });
  }
  if (AttributionManager* attribution = AttributionManager::Instance()) {
    hadAttribution_ = true;
    attributionId_ = attribution->OnAttributionChanged.Add(
        [this](std::optional<eng::sdk::AttributionRecord> record) { OnAttribution(record); });
    // The deep link is accepted and ignored.
    deeplinkId_ = attribution->OnDeferredDeeplinkReceived.Add([](std::string) {});
  }
  if (AdMod::BaseAdManager* ads = AdMod::AdsManager::Instance()) {
    adsInitializedId_ = ads->OnAdInitialized.Add([] {
      // Attribution starts from this event, so it begins after the ads are initialised.
      if (AttributionManager* a = AttributionManager::Instance()) a->InitAttributionApp();
    });
    impressionId_ = ads->OnAdImpression.Add([](AdMod::AdImpressionData d) {
      if (AnalyticsManager* a = Analytics()) a->OnAdImpression(d);
    });
    adEventId_ = ads->SendTrackingAdsEvent.Add([](AdMod::AdEventInfo e) {
      if (AnalyticsManager* a = Analytics()) a->SendTrackingAdsEvent(e);
    });
    if (hadAttribution_) {
      // On the ad SDK's thread: the attribution wrapper's report is thread-safe. The wrapper
      // is held by its life token, read once here on the main thread.
      AttributionManager* attribution = AttributionManager::Instance();
      eng::LifeToken life = attribution->Lifetime();
      backgroundId_ = ads->OnBackgroundAdImpression.Add([attribution, life](eng::sdk::AdInfo info) {
        if (!life.expired()) attribution->OnAdImpression(FromSdk(info));
      });
    }
  }
  // Both callbacks are empty, so neither completion nor a failed start has any effect here.
  Initialize([] {}, [](const std::string&) {});
}

void ServiceManager::OnAttribution(const std::optional<eng::sdk::AttributionRecord>& record) {
  if (!analyticsReady_) {
    pendingAttribution_ = record;  // a later one replaces it
    return;
  }
  if (AnalyticsManager* a = Analytics()) a->OnAttributionChanged(record);
}

void ServiceManager::OnDestroy() {
  if (!wired_) return;
  // The id is valid only if Start found analytics, hence the flag.
  if (hadAnalytics_) AnalyticsManager::OnAnalyticsInitialized().Remove(analyticsReadyId_);
  if (AttributionManager* a = AttributionManager::Instance()) {
    a->OnAttributionChanged.Remove(attributionId_);
    a->OnDeferredDeeplinkReceived.Remove(deeplinkId_);
  }
  if (AdMod::BaseAdManager* ads = AdMod::AdsManager::Current()) {
    ads->OnAdInitialized.Remove(adsInitializedId_);
    ads->OnAdImpression.Remove(impressionId_);
    ads->SendTrackingAdsEvent.Remove(adEventId_);
    ads->OnBackgroundAdImpression.Remove(backgroundId_);
  }
}

void ServiceManager::Initialize(std::function<void()> onSuccess, std::function<void(const std::string&)> onError) {
  // Covers only exceptions thrown while the call is being made. A failure reported later arrives
  // as a TaskResult, which the lambda ignores before it runs onSuccess.
  try {
    eng::sdk::CloudServices().InitializeAsync(Environment, [onSuccess](eng::sdk::TaskResult) {
      if (onSuccess) onSuccess();
    });
  } catch (const std::exception& e) {
    if (onError) onError(e.what());
  }
}

std::string ServiceManager::GetGoogleAdId() { return eng::sdk::CloudServices().GetAdvertisingId(); }

std::string ServiceManager::GetIDFA() {
  try {
    return GetGoogleAdId();
  } catch (...) {
    // Catches everything, including exceptions not derived from std::exception.
    return {};
  }
}
