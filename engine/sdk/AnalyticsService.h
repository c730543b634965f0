#pragma once
// The analytics, crash-report and push-message service as the game sees it.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/sdk/SdkTypes.h"

namespace eng::sdk {

// Result of the service's check (and repair) of its platform dependencies.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* ToString(DependencyStatus s);
std::optional<DependencyStatus> DependencyStatusFromString(std::string_view text);

// One event parameter; it is sent as the kind it was made with.
struct AnalyticsParameter {
  std::string name;
  std::variant<long long, double, std::string> value;

  static AnalyticsParameter Int(std::string n, long long v) { return {std::move(n), v}; }
  static AnalyticsParameter Real(std::string n, double v) { return {std::move(n), v}; }
  static AnalyticsParameter Text(std::string n, std::string v) { return {std::move(n), std::move(v)}; }
  bool isInt() const { return std::holds_alternative<long long>(value); }
  bool isReal() const { return std::holds_alternative<double>(value); }
  bool isText() const { return std::holds_alternative<std::string>(value); }
  nlohmann::json ToJson() const;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  const AnalyticsParameter* Find(std::string_view parameter) const;
};

struct PushMessage {
  std::string from;
  std::string messageId;
  std::map<std::string, std::string> data;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // Starts the dependency check; the answer arrives on the service's thread. Throws SdkError
  // when the check cannot even start.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  // The service's default app: empty until a check answered Available.
  virtual std::string DefaultAppName() const = 0;

  // Analytics. Each throws SdkError before the app exists.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

  // Crash reports.
  virtual void SetCrashCollectionEnabled(bool enabled) = 0;
  virtual void SetCrashUserId(const std::string& id) = 0;
  virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;

  // Push messages: handlers and the two tasks; task answers arrive on the service's thread.
  virtual void SetPushHandlers(std::function<void(const PushMessage&)> onMessage,
                               std::function<void(const std::string& token)> onToken) = 0;
  virtual void SubscribeTopicAsync(const std::string& topic, std::function<void(TaskResult)> done) = 0;
  virtual void RequestPushPermissionAsync(std::function<void(TaskResult)> done) = 0;
};

// The current World's analytics service.
AnalyticsService& Analytics();

}  // namespace eng::sdk
