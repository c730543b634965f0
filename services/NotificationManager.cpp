/*
 * Turns the configured weekday-and-time entries into local notifications, driven by logins. Awake
 * prepares the permission and the channel, then RecordLogin decides from the stored login time
 * whether enough hours have passed to go through the schedule again. For each enabled entry the
 * next local fire time is worked out, and the platform's status for its id decides between
 * updating, replacing and sending. Fire times are local clock readings throughout, whereas login
 * times are UTC instants; the two must not be mixed.
 */
#include "services/NotificationManager.h"

#include "data/config/ConfigHolder.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameTimeManager.h"
#include "framework/shell/TextUtility.h"

namespace {
// Meaningful only while gInstanceLife has not expired; Instance tests the token before it hands
// this pointer out.
NotificationManager* gInstance = nullptr;
eng::LifeToken gInstanceLife;

eng::UtcTime LocalNow() { return eng::World::Current().clock().LocalNow(); }
UtcDateTime UtcNow() { return UtcDateTime(eng::World::Current().clock().UtcNow()); }
}  // namespace

// Without a live cached instance it searches the current world, and returns null when there is no
// world, so callers must check the result.
NotificationManager* NotificationManager::Instance() {
  if (!gInstanceLife.expired()) return gInstance;
  if (!eng::World::CurrentOrNull()) return nullptr;
  return eng::FindFirstObjectByType<NotificationManager>(true);
}

// The order matters at the end: the channel names the group "Main", so the group is registered
// first, and RecordLogin comes last because it may send notifications on that channel.
void NotificationManager::Awake() {
  gInstance = this;
  gInstanceLife = Lifetime();
  // Once per installation, whatever the player answers.
  if (GetApiLevel() > 32 && eng::PlayerPrefs::GetInt(PermissionKey) == 0) {
    eng::sdk::Notifications().RequestPermission(Permission, [](eng::sdk::PermissionResult r) {
      // The log call is handed to the main thread rather than made inside the permission callback.
      GameTimeManager::ExecuteOnMainThread(
          [r] { eng::Log::Info("notifications: permission {}", eng::sdk::ToString(r)); });
    });
    // Written right after the request, without waiting for the callback, so an unanswered request
    // also counts as made.
    eng::PlayerPrefs::SetInt(PermissionKey, 1);
    eng::PlayerPrefs::Save();
  }
  auto& service = eng::sdk::Notifications();
  service.RegisterChannelGroup({"Main", "Main notifications"});
  service.RegisterChannel(
      {ChannelId, "Default Game Channel", eng::sdk::NotificationImportance::High, "Generic notifications", "Main"});
  RecordLogin();
}

void NotificationManager::OnDestroy() {
  // Another instance may have taken over in its own Awake; destroying the older one must not clear
  // the newer one's registration.
  if (gInstance == this) {
    gInstance = nullptr;
    gInstanceLife.reset();
  }
}

// Looks the schedule up on first need and keeps it. The result is null while no such configuration
// is loaded, and the next call then tries again.
NotificationScheduleSO* NotificationManager::Schedule() {
  if (!_notificationSchedule)
    _notificationSchedule = eng::World::Current().Service<ConfigService>().FirstLoaded<NotificationScheduleSO>();
  return _notificationSchedule.get();
}

int NotificationManager::GetApiLevel() { return eng::SystemInfo::androidApiLevel(); }

std::vector<UtcDateTime> NotificationManager::GetLoginTimes() {
  std::vector<UtcDateTime> out;
  const std::string text = eng::PlayerPrefs::GetString(LoginTimesKey);
  std::size_t start = 0;
  while (!text.empty() && start <= text.size()) {
    // The last piece has no comma after it, so the search result is cut down to the text length.
    // For a text of 3 characters the next start is then 4, which ends the loop.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    // Instants: a text written with its offset reads as the UTC moment it names.
    if (auto t = DateTimeHelper::ParseGeneral(std::string_view(text).substr(start, comma - start), true))
      out.push_back(*t);
    start = comma + 1;
  }
  return out;
}

void NotificationManager::SaveLoginTimes(const std::vector<UtcDateTime>& list) {
  const auto offset = eng::World::Current().clock().LocalOffset();
  std::string text;
  for (const UtcDateTime& t : list) {
    if (!text.empty()) text += ',';
    text += DateTimeHelper::ToRoundTripString(t, offset);
  }
  eng::PlayerPrefs::SetString(LoginTimesKey, text);
  eng::PlayerPrefs::Save();
}

// A login that comes too soon changes nothing, not even the stored time, so the spacing is
// measured from the last login that was recorded. Exactly three hours later is enough.
void NotificationManager::RecordLogin() {
  std::vector<UtcDateTime> history = GetLoginTimes();
  const UtcDateTime now = UtcNow();
  if (!history.empty() && now - history.back() < std::chrono::hours(MinLoginSpacingHours)) {
    eng::Log::Info("notifications: last login {} is less than {} hours ago, nothing rescheduled",
                   DateTimeHelper::ToDefaultString(history.back()), MinLoginSpacingHours);
    return;
  }
  history.push_back(now);
  // Keeps just the newest entry, so the stored list holds one moment after each recorded login.
  if (history.size() > 1) history.erase(history.begin(), history.end() - 1);
  SaveLoginTimes(history);
  ScheduleFromConfig();
}

void NotificationManager::ScheduleFromConfig() {
  NotificationScheduleSO* schedule = Schedule();
  if (!schedule || schedule->Entries().empty()) return;
  // 168 hours are seven days; 0 is passed when the weekly repeat is off.
  const int repeat = schedule->WeeklyRepeat() ? 168 : 0;
  for (const auto& entry : schedule->Entries())
    if (entry.Enabled()) CheckScheduledNotificationStatus(GetConfigEntryId(&entry), repeat, &entry);
}

int NotificationManager::GetConfigEntryId(const NotificationScheduleSO::Entry* entry) {
  return entry ? NotificationScheduleSO::IdOf(*entry) : 0;
}

UtcDateTime NotificationManager::GetNextLocalDateTime(DayOfWeek day, int hour, int minute) {
  using namespace std::chrono;
  const eng::UtcTime now = LocalNow();
  // Midnight of the current local day, to which the entry's hour and minute are added.
  const sys_days today = floor<days>(now);
  const eng::UtcTime at = today + hours(hour) + minutes(minute);
  const int weekdayToday = static_cast<int>(weekday(today).c_encoding());  // Sunday 0
  // The remainder of a negative number is negative in C++, hence the added 7. On a Wednesday (3),
  // Monday (1) gives -2, then 5 days ahead.
  const int ahead = ((static_cast<int>(day) - weekdayToday) % 7 + 7) % 7;
  // On the day itself the exact minute still counts as today; once it has passed, the entry moves
  // a full week on.
  if (ahead == 0) return UtcDateTime(now <= at ? at : at + days(7));
  return UtcDateTime(at + days(ahead));
}

// A failed lookup shows the key itself as the text, so one bad key does not stop the remaining
// entries from being scheduled.
std::string NotificationManager::GetI2(const std::string& key) {
  try {
    return TextUtility::GetI2(key);
  } catch (const std::exception&) {
    return key;
  }
}

// Takes the title, text and delay from the params; the icons are fixed here and the other params
// fields are not read. The delay is counted from the moment of this call, so Build should follow
// soon after the delay was computed.
eng::sdk::LocalNotification NotificationManager::Build(const NotificationParams& p, int repeatHours) const {
  eng::sdk::LocalNotification n;
  n.title = p.Title;
  n.text = p.Message;
  n.smallIcon = "icon_small";
  n.largeIcon = "icon_large";
  n.fireTime = LocalNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(p.Delay);
  n.repeatHours = repeatHours > 0 ? repeatHours : 0;
  return n;
}

void NotificationManager::CheckScheduledNotificationStatus(int id, int repeatHours,
                                                           const NotificationScheduleSO::Entry* entry) {
  // Id 0 is what GetConfigEntryId gives for a null entry, so it stands for no notification.
  if (id == 0 || !entry) return;
  const UtcDateTime next = GetNextLocalDateTime(entry->Day(), entry->Hour(), entry->Minute());
  NotificationParams params;
  params.Id = id;
  // Both sides are local readings in the same wrapper type, so their difference is a plain
  // duration. Subtracting the real UTC time would shift it by the local offset.
  params.Delay = next - UtcDateTime(LocalNow());
  params.Title = GetI2(entry->TitleI2Key());
  params.Message = GetI2(entry->DescriptionI2Key());
  auto& service = eng::sdk::Notifications();
  const auto status = service.CheckScheduledNotificationStatus(id);
  const auto notification = Build(params, repeatHours);
  switch (status) {
    // A pending notification is updated under its own id, so a repeated login does not add a
    // second one.
    case eng::sdk::NotificationStatus::Scheduled:
      service.UpdateScheduledNotification(id, notification, ChannelId);
      break;
    case eng::sdk::NotificationStatus::Delivered:
      // The delivered one is cancelled before a new one is sent under the same id.
      service.CancelNotification(id);
      SendCustom(params, repeatHours, true);
      break;
    case eng::sdk::NotificationStatus::Unknown:
      SendCustom(params, repeatHours, true);
      break;
    default:
      eng::Log::Info("notifications: facility unavailable, reminder {} not scheduled", id);
      break;
  }
}

void NotificationManager::SendCustom(const NotificationParams& params, int repeatHours, bool useLocalTime) {
  // Fire times are local clock readings; a delay counted in UTC lands on the same instant.
  (void)useLocalTime;
  eng::sdk::Notifications().SendNotification(Build(params, repeatHours), ChannelId, params.Id);
}

void NotificationManager::Cancel(int id) { eng::sdk::Notifications().CancelNotification(id); }
