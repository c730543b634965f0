#pragma once
// The local analytics, crash-report and push-message service. It answers like the real one,
// keeps what it was told (events in memory and, one JSON object a line, in
// sdk/analytics_events.jsonl) and forwards the engine's crash reports once crash collection
// is on.
//
// Answers come on the service's own thread. Script (sdk/analytics.json, see StandIn.h):
// "CheckAndFixDependenciesAsync": "fail" makes the call throw; "result" names the status
// (default Available with internet, UnavailableOther without). "SubscribeTopicAsync" and
// "RequestPushPermissionAsync": "fail" or "cancel" end the task so.
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/StandIn.h"

namespace eng::sdk {

class LocalAnalyticsService final : public AnalyticsService, public StandIn {
 public:
  explicit LocalAnalyticsService(World& world);
  ~LocalAnalyticsService() override;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  std::string DefaultAppName() const override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetUserId(const std::string& id) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetCrashCollectionEnabled(bool enabled) override;
  void SetCrashUserId(const std::string& id) override;
  void SetReportUncaughtExceptionsAsFatal(bool fatal) override;
  void SetPushHandlers(std::function<void(const PushMessage&)> onMessage,
                       std::function<void(const std::string&)> onToken) override;
  void SubscribeTopicAsync(const std::string& topic, std::function<void(TaskResult)> done) override;
  void RequestPushPermissionAsync(std::function<void(TaskResult)> done) override;

  // What the service holds.
  std::vector<AnalyticsEvent> Events() const;
  std::vector<AnalyticsEvent> EventsNamed(std::string_view name) const;
  std::map<std::string, std::string> UserProperties() const;
  std::optional<std::string> UserProperty(const std::string& name) const;
  std::string UserId() const;
  bool CollectionEnabled() const;
  bool CrashCollectionEnabled() const;
  std::string CrashUserId() const;
  std::vector<CrashReport> CrashReportsReceived() const;
  std::vector<std::string> Topics() const;
  bool PushPermissionGranted() const;
  // sdk/analytics_events.jsonl
  std::filesystem::path EventLogPath() const;

  // As if the platform delivered a push message or a new token (on the service's thread).
  void DeliverPushMessage(PushMessage message);
  void DeliverPushToken(std::string token);

 private:
  void RequireApp(const char* op) const;
  void WriteLine(const nlohmann::json& line);

  mutable std::mutex mutex_;
  std::atomic<bool> appCreated_{false};
  bool collection_ = false, crashCollection_ = false, fatal_ = false, permission_ = false;
  std::string userId_, crashUserId_;
  std::map<std::string, std::string> properties_;
  std::vector<AnalyticsEvent> events_;
  std::vector<CrashReport> crashes_;
  std::vector<std::string> topics_;
  std::function<void(const PushMessage&)> onMessage_;
  std::function<void(const std::string&)> onToken_;
  int crashListener_ = -1;
  std::ofstream log_;
  bool logOpenFailed_ = false;
};

}  // namespace eng::sdk
