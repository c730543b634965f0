#pragma once
// The weekly reminders. Made with the boot scene's session object and kept for the session:
// at creation it asks once per installation for the notification permission (newer Android
// versions), registers the game's channel, and records the login; at most once every 3 hours
// a login reschedules every enabled entry of the schedule as a weekly notification.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sdk/NotificationService.h"
#include "framework/services/UtcDateTime.h"
#include "services/NotificationParams.h"
#include "services/NotificationScheduleSO.h"

class NotificationManager : public eng::Component {
 public:
  static constexpr const char* ChannelId = "game_channel0";
  static constexpr const char* PermissionKey = "HasRequestedNotificationPermission";
  static constexpr const char* LoginTimesKey = "LoginTimes";
  static constexpr const char* Permission = "android.permission.POST_NOTIFICATIONS";
  static constexpr int MinLoginSpacingHours = 3;
  static constexpr int IdBase = 20000;

  // The schedule; when unset, the loaded configuration's.
  std::shared_ptr<NotificationScheduleSO> _notificationSchedule;

  // The cached instance; when none, the first one in the loaded scenes.
  static NotificationManager* Instance();

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void RecordLogin();
  void ScheduleFromConfig();
  static int GetConfigEntryId(const NotificationScheduleSO::Entry* entry);
  void CheckScheduledNotificationStatus(int id, int repeatHours, const NotificationScheduleSO::Entry* entry);
  // The next local moment of that weekday and time: today when not yet past, else up to a week on.
  static UtcDateTime GetNextLocalDateTime(DayOfWeek day, int hour, int minute);
  void SendCustom(const NotificationParams& params, int repeatHours, bool useLocalTime);
  void Cancel(int id);
  static std::string GetI2(const std::string& key);
  static int GetApiLevel();
  // The stored login moments (UTC instants; pieces that do not read are skipped).
  static std::vector<UtcDateTime> GetLoginTimes();
  // Stores them as round-trip local texts, joined by commas, and saves the settings.
  static void SaveLoginTimes(const std::vector<UtcDateTime>& list);

 private:
  NotificationScheduleSO* Schedule();
  eng::sdk::LocalNotification Build(const NotificationParams& params, int repeatHours) const;
};
