#pragma once
// Connects the service wrappers when the first scene starts: analytics learns the
// attribution (held until analytics is ready, then delivered once), the attribution service
// starts once ads are ready, ad impressions and displays reach analytics and attribution,
// and the cloud-services platform starts in its "production" environment.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/sdk/AttributionService.h"

class ServiceManager : public eng::Component {
 public:
  static ServiceManager* Instance();

  static constexpr const char* Environment = "production";

  bool analyticsReady() const { return analyticsReady_; }
  const std::optional<eng::sdk::AttributionRecord>& pendingAttribution() const { return pendingAttribution_; }

  // Starts the cloud-services platform: `onSuccess` runs once its start completes, whatever
  // the outcome; `onError` gets the message when the start cannot begin.
  void Initialize(std::function<void()> onSuccess, std::function<void(const std::string&)> onError);

  // The device's advertising id; empty when the platform has none. May throw.
  static std::string GetGoogleAdId();
  // The same, with any failure giving the empty text.
  static std::string GetIDFA();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void OnAttribution(const std::optional<eng::sdk::AttributionRecord>& record);

  bool analyticsReady_ = false;
  std::optional<eng::sdk::AttributionRecord> pendingAttribution_;
  bool wired_ = false;
  // What was subscribed, to be removed again.
  eng::Event<>::Id analyticsReadyId_ = 0;
  eng::Event<std::optional<eng::sdk::AttributionRecord>>::Id attributionId_ = 0;
  eng::Event<std::string>::Id deeplinkId_ = 0;
  eng::AtomicEvent<>::Id adsInitializedId_ = 0;
  eng::AtomicEvent<>::Id impressionId_ = 0, adEventId_ = 0, backgroundId_ = 0;
  bool hadAnalytics_ = false, hadAttribution_ = false;
};
