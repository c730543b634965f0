#pragma once
// The local attribution service. A start makes a session on the service's thread: it reports
// tracking succeeded (then, the first time, the attribution changed) or tracking failed.
// Events are accepted once a session is up and the service is enabled; every call is recorded.
//
// Answers come on the service's own thread. Script (sdk/attribution.json, see StandIn.h):
// "Start": "fail" makes the launch throw. "Session" (the session a start makes): "fail"
// reports tracking failed; its "result" may hold "attribution" (the record's fields by name)
// and "adid". "GetAttributionAsync", "GetAdidAsync" may wait or "never" answer.
// "VerifyAndTrackPlayStorePurchase": "result" names the verification (Passed, Failed,
// Unknown, NotVerified).
#include <mutex>

#include "engine/core/World.h"
#include "engine/sdk/AttributionService.h"
#include "engine/sdk/StandIn.h"

namespace eng::sdk {

class LocalAttributionService final : public AttributionService, public StandIn {
 public:
  explicit LocalAttributionService(World& world);
  ~LocalAttributionService() override;

  void Start(const AttributionConfig& config) override;
  void TrackThirdPartySharing(bool enabled) override;
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override;
  void GetAttributionAsync(std::function<void(std::optional<AttributionRecord>)> done) override;
  void TrackEvent(const AttributionEvent& event) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;
  void VerifyAndTrackPlayStorePurchase(const AttributionEvent& event,
                                       std::function<void(PurchaseVerification)> done) override;
  void GetAdidAsync(std::function<void(std::optional<std::string>)> done) override;

  bool Started() const;
  bool SessionActive() const;
  std::optional<AttributionConfig> StartedConfig() const;
  // What the service accepted (sent to its server).
  std::vector<AttributionEvent> TrackedEvents() const;
  std::vector<AdRevenueRecord> AdRevenues() const;
  std::vector<AttributionEvent> StorePurchases() const;
  // Sets the install attribution the service will report (none when absent).
  void SetAttribution(std::optional<AttributionRecord> record);
  // As if the attribution changed later (delivered on the service's thread).
  void DeliverAttributionChanged();
  void DeliverDeferredDeeplink(std::string link);

  static nlohmann::json ToJson(const AttributionRecord& r);
  static AttributionRecord FromJson(const nlohmann::json& j);

 private:
  std::string DefaultAdid() const;
  bool Accepting() const;

  mutable std::mutex mutex_;
  std::optional<AttributionConfig> config_;
  bool started_ = false, session_ = false, enabled_ = true, attributionSent_ = false;
  bool sharing_ = false;
  std::optional<AttributionRecord> attribution_;
  std::string adid_;
  std::vector<AttributionEvent> events_, purchases_;
  std::vector<AdRevenueRecord> revenues_;
};

}  // namespace eng::sdk
