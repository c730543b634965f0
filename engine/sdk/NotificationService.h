#pragma once
// Local notifications as the game sees the platform's facility: channel groups and channels,
// the runtime permission, notifications scheduled by an explicit id with a fire time in local
// time and an optional repeat, their status by id, update and cancel.
#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Clock.h"

namespace eng::sdk {

// What the platform knows of a notification id.
enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
const char* ToString(NotificationStatus status);

// The platform's importance levels of a channel.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannelGroup {
  std::string id;
  std::string name;
};

struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;
  std::string group;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  // A local clock reading (what the device's clock shows), not UTC.
  UtcTime fireTime{};
  // Hours between repeats; 0: shown once.
  int repeatHours = 0;
};

enum class PermissionResult { Granted, Denied, DeniedAndDontAskAgain };
const char* ToString(PermissionResult result);

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterChannelGroup(const NotificationChannelGroup& group) = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Asks the player for a runtime permission ("android.permission.POST_NOTIFICATIONS"); the
  // answer may come on another thread.
  virtual void RequestPermission(const std::string& permission, std::function<void(PermissionResult)> done) = 0;
  virtual void SendNotification(const LocalNotification& notification, const std::string& channel, int id) = 0;
  virtual void UpdateScheduledNotification(int id, const LocalNotification& notification, const std::string& channel) = 0;
  virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
  virtual void CancelNotification(int id) = 0;
};

// The current World's notification facility.
NotificationService& Notifications();

}  // namespace eng::sdk
