#pragma once
// The local stand-in for the platform's notification facility. It keeps the scheduled set in
// the profile (sdk/notifications_state.json), as a device keeps it across restarts; a
// notification reads Scheduled until its fire time passes on the World's local clock, then
// Delivered. Every call is recorded (bounded, see StandIn.h) and written, one flushed JSON line
// each, to sdk/notifications_log.jsonl, which holds this run only.
//
// Script (sdk/notifications.json):
//   "RequestPermission"                "succeed" grants, "cancel" denies, "fail" denies for good;
//                                      "worker" answers from a stand-in thread, as devices do
//   "CheckScheduledNotificationStatus" "fail": the facility is unavailable (status Unavailable)
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "engine/sdk/NotificationService.h"
#include "engine/sdk/StandIn.h"

namespace eng::sdk {

class LocalNotificationService final : public NotificationService, public StandIn {
 public:
  struct Scheduled {
    std::string channel;
    LocalNotification notification;
  };

  explicit LocalNotificationService(World& world);
  ~LocalNotificationService() override;

  void RegisterChannelGroup(const NotificationChannelGroup& group) override;
  void RegisterChannel(const NotificationChannel& channel) override;
  void RequestPermission(const std::string& permission, std::function<void(PermissionResult)> done) override;
  void SendNotification(const LocalNotification& notification, const std::string& channel, int id) override;
  void UpdateScheduledNotification(int id, const LocalNotification& notification, const std::string& channel) override;
  NotificationStatus CheckScheduledNotificationStatus(int id) override;
  void CancelNotification(int id) override;

  // ---- for tests and the log
  std::map<int, Scheduled> ScheduledSet() const;
  std::map<std::string, NotificationChannel> Channels() const;
  std::map<std::string, NotificationChannelGroup> Groups() const;
  std::filesystem::path StatePath() const;
  std::filesystem::path LogPath() const;
  // A local clock reading as "2026-01-11T08:30:00".
  static std::string LocalText(UtcTime localTime);

 private:
  void LoadState();
  void SaveState();  // holds mutex_
  void Journal(const nlohmann::json& line);

  mutable std::mutex mutex_;
  std::mutex logMutex_;
  std::map<int, Scheduled> scheduled_;
  std::map<std::string, NotificationChannel> channels_;
  std::map<std::string, NotificationChannelGroup> groups_;
};

}  // namespace eng::sdk
