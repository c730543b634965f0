#pragma once
// The attribution service as the game sees it: start, the install attribution, events with
// revenue and callback parameters, ad-revenue and store-purchase reports, its device id.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/sdk/SdkTypes.h"

namespace eng::sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// Where the install came from. Absent values are empty texts.
struct AttributionRecord {
  std::string trackerToken, trackerName, network, campaign, adgroup, creative, clickLabel;
  std::string costType, costCurrency;
  std::optional<double> costAmount;
  std::string fbInstallReferrer;
};

struct AttributionSessionSuccess {
  std::string message, timestamp, adid;
};
struct AttributionSessionFailure {
  std::string message, timestamp, adid;
  bool willRetry = false;
};

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  bool sendInBackground = false;
  std::function<void(std::optional<AttributionRecord>)> attributionChanged;
  std::function<void(std::string)> deferredDeeplink;
  std::function<void(AttributionSessionSuccess)> trackingSucceeded;
  std::function<void(AttributionSessionFailure)> trackingFailed;
};

struct AttributionEvent {
  std::string token;
  std::optional<double> revenue;
  std::string currency;
  std::vector<std::pair<std::string, std::string>> callbackParameters;
  std::string transactionId, productId, purchaseToken;

  explicit AttributionEvent(std::string t = {}) : token(std::move(t)) {}
  void SetRevenue(double amount, std::string cur) {
    revenue = amount;
    currency = std::move(cur);
  }
  void AddCallbackParameter(std::string key, std::string value) {
    callbackParameters.emplace_back(std::move(key), std::move(value));
  }
  nlohmann::json ToJson() const;
};

struct AdRevenueRecord {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string network, adUnit, placement;
  nlohmann::json ToJson() const;
};

enum class PurchaseVerification { Passed, Failed, Unknown, NotVerified };

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  // Throws SdkError when the service cannot be launched. Session results arrive through the
  // configuration's callbacks, on the service's thread.
  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackThirdPartySharing(bool enabled) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
  // The current attribution (absent before the first session), on the service's thread.
  virtual void GetAttributionAsync(std::function<void(std::optional<AttributionRecord>)> done) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
  virtual void VerifyAndTrackPlayStorePurchase(const AttributionEvent& event,
                                               std::function<void(PurchaseVerification)> done) = 0;
  // The service's own device id (absent before the first session), on the service's thread.
  virtual void GetAdidAsync(std::function<void(std::optional<std::string>)> done) = 0;
};

AttributionService& Attribution();

}  // namespace eng::sdk
