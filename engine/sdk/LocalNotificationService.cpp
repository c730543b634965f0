/*
 * Keeps a set of scheduled notifications by id and derives their status from the clock instead of
 * showing anything. Calls that change the set update the map and rewrite the state file under
 * mutex_, and the constructor reads that file back, so the schedule outlives the process.
 * Operations are also appended to a per-run log under a separate mutex. Permission requests and
 * status checks go through the inherited Call, whose scripted answer decides the outcome.
 */
#include "engine/sdk/LocalNotificationService.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/JsonLimits.h"
#include "engine/storage/DurableLog.h"
#include "engine/storage/FileUtil.h"

namespace eng::sdk {

using nlohmann::json;

const char* ToString(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::Unavailable: return "Unavailable";
    case NotificationStatus::Unknown: return "Unknown";
    case NotificationStatus::Scheduled: return "Scheduled";
    case NotificationStatus::Delivered: return "Delivered";
  }
  // Reached only by a value outside the enum.
  return "Unknown";
}

const char* ToString(PermissionResult result) {
  switch (result) {
    case PermissionResult::Granted: return "Granted";
    case PermissionResult::Denied: return "Denied";
    case PermissionResult::DeniedAndDontAskAgain: return "DeniedAndDontAskAgain";
  }
  return "Denied";
}

NotificationService& Notifications() { return World::Current().Service<LocalNotificationService>(); }

namespace {

std::int64_t Millis(UtcTime t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Both forms of the fire time are written, but NotificationOf reads back only fireTimeMs; fireTime
// is there for people reading the file.
json NotificationJson(const LocalNotification& n) {
  return {{"title", n.title},
          {"text", n.text},
          {"smallIcon", n.smallIcon},
          {"largeIcon", n.largeIcon},
          {"fireTime", LocalNotificationService::LocalText(n.fireTime)},
          {"fireTimeMs", Millis(n.fireTime)},
          {"repeatHours", n.repeatHours}};
}

// A missing text field becomes an empty string. A field of the wrong type makes value() throw,
// which LoadState catches.
LocalNotification NotificationOf(const json& j) {
  LocalNotification n;
  n.title = j.value("title", std::string());
  n.text = j.value("text", std::string());
  n.smallIcon = j.value("smallIcon", std::string());
  n.largeIcon = j.value("largeIcon", std::string());
  // Within a few hundred thousand years either way, so the time arithmetic cannot overflow.
  constexpr std::int64_t kFarMs = std::int64_t{1} << 53;
  n.fireTime = UtcTime(std::chrono::milliseconds(JsonWholeNumberAt(j, "fireTimeMs", -kFarMs, kFarMs)));
  n.repeatHours = static_cast<int>(JsonWholeNumberAt(j, "repeatHours", 0, std::numeric_limits<int>::max(), 0));
  return n;
}

}  // namespace

LocalNotificationService::LocalNotificationService(World& world) : StandIn(world, "notifications", true) {
  // The log holds this run only.
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the constructor.
  std::filesystem::remove(LogPath(), ec);
  LoadState();
}

// A worker's callback uses this object and its log mutex, so workers have to finish before the
// members are destroyed.
LocalNotificationService::~LocalNotificationService() { JoinWorkers(); }

std::filesystem::path LocalNotificationService::StatePath() const {
  return world().app().profile / "sdk" / "notifications_state.json";
}

std::filesystem::path LocalNotificationService::LogPath() const {
  return world().app().profile / "sdk" / "notifications_log.jsonl";
}

// Takes a reading that is already local and converts no time zone. floor rounds towards the past,
// so times before 1970 also format correctly: one second before the epoch gives
// 1969-12-31T23:59:59. Fractions of a second are dropped.
std::string LocalNotificationService::LocalText(UtcTime t) {
  using namespace std::chrono;
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{floor<seconds>(t - day)};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

void LocalNotificationService::LoadState() {
  std::string error;
  auto text = FileUtil::ReadAllText(StatePath(), &error);
  if (!text) return;  // nothing scheduled yet
  const json j = ParseJsonBounded(*text, error);
  std::lock_guard lock(mutex_);
  try {
    // Thrown so that unparsable text and a bad entry take the same recovery path below.
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("not a JSON object");
    for (const auto& e : j.value("scheduled", json::array()))
      scheduled_[static_cast<int>(JsonWholeNumberAt(e, "id", std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()))] = Scheduled{e.value("channel", std::string()), NotificationOf(e.at("notification"))};
  } catch (const std::exception& e) {
    // A device that lost its schedule shows nothing; the game schedules again at its next start.
    Log::Error("stand-in notifications: state {} unreadable ({}), set aside", StatePath().string(), e.what());
    // Entries read before the bad one are dropped too, so a damaged file does not leave half a
    // schedule.
    scheduled_.clear();
    std::error_code ec;
    // Moving the file aside keeps its content from being overwritten by the next SaveState. A
    // failed rename is ignored and the run goes on with an empty set.
    std::filesystem::rename(StatePath(), StatePath().string() + ".damaged", ec);
  }
}

// Writes the whole set each time. If the write fails, the error is logged and the set in memory
// stays as changed, so a restart would bring back the older file.
void LocalNotificationService::SaveState() {
  json list = json::array();
  for (const auto& [id, s] : scheduled_)
    list.push_back({{"id", id}, {"channel", s.channel}, {"notification", NotificationJson(s.notification)}});
  if (auto r = FileUtil::WriteAtomic(StatePath(), json{{"scheduled", list}}.dump(1)); !r)
    Log::Error("stand-in notifications: state not written: {}", r.error);
}

// Has its own mutex because permission answers may arrive on a worker thread while another call is
// logging. dump() without an indent escapes line breaks inside strings, so each entry stays on one
// line.
void LocalNotificationService::Journal(const json& line) {
  std::lock_guard lock(logMutex_);
  std::string error;
  if (!AppendDurableLine(LogPath(), line.dump() + "\n", &error)) Log::Error("stand-in notifications: log: {}", error);
}

// Groups and channels live in memory only and are not part of the state file, so they have to be
// registered again in each run. Registering an id again replaces the earlier entry.
void LocalNotificationService::RegisterChannelGroup(const NotificationChannelGroup& group) {
  const json args = {{"id", group.id}, {"name", group.name}};
  Record("RegisterChannelGroup", args);
  Journal({{"op", "RegisterChannelGroup"}, {"args", args}});
  std::lock_guard lock(mutex_);
  groups_[group.id] = group;
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  const json args = {{"id", channel.id},
                     {"name", channel.name},
                     {"importance", static_cast<int>(channel.importance)},
                     {"description", channel.description},
                     {"group", channel.group}};
  Record("RegisterChannel", args);
  Journal({{"op", "RegisterChannel"}, {"args", args}});
  std::lock_guard lock(mutex_);
  channels_[channel.id] = channel;
}

void LocalNotificationService::RequestPermission(const std::string& permission,
                                                 std::function<void(PermissionResult)> done) {
  Journal({{"op", "RequestPermission"}, {"args", {{"permission", permission}}}});
  // Any outcome other than Cancel or Fail counts as granted. The callback can run on a worker
  // thread, so done must cope with being called there; the result is logged before done runs.
  Call("RequestPermission", {{"permission", permission}}, [this, done = std::move(done)](const Answer& a) {
    PermissionResult r = PermissionResult::Granted;
    if (a.outcome == Outcome::Cancel) r = PermissionResult::Denied;
    if (a.outcome == Outcome::Fail) r = PermissionResult::DeniedAndDontAskAgain;
    Journal({{"op", "PermissionResult"}, {"result", ToString(r)}});
    if (done) done(r);
  });
}

// An id that is already scheduled is replaced. The log is written before mutex_ is taken, so the
// two mutexes are not held together.
void LocalNotificationService::SendNotification(const LocalNotification& n, const std::string& channel, int id) {
  const json args = {{"id", id}, {"channel", channel}, {"notification", NotificationJson(n)}};
  Record("SendNotification", args);
  Journal({{"op", "SendNotification"}, {"id", id}, {"channel", channel}, {"fireTime", LocalText(n.fireTime)},
           {"repeatHours", n.repeatHours}, {"title", n.title}});
  std::lock_guard lock(mutex_);
  scheduled_[id] = Scheduled{channel, n};
  // Saved under the same lock as the change, so two threads cannot write their snapshots in the
  // wrong order.
  SaveState();
}

// Does not require the id to exist: an unknown one is added, just as SendNotification would. The
// two differ only in the operation name they record.
void LocalNotificationService::UpdateScheduledNotification(int id, const LocalNotification& n, const std::string& channel) {
  const json args = {{"id", id}, {"channel", channel}, {"notification", NotificationJson(n)}};
  Record("UpdateScheduledNotification", args);
  Journal({{"op", "UpdateScheduledNotification"}, {"id", id}, {"channel", channel},
           {"fireTime", LocalText(n.fireTime)}, {"repeatHours", n.repeatHours}, {"title", n.title}});
  std::lock_guard lock(mutex_);
  scheduled_[id] = Scheduled{channel, n};
  SaveState();
}

NotificationStatus LocalNotificationService::CheckScheduledNotificationStatus(int id) {
  // The script decides only whether the facility answers at all; the answer is the state's.
  const Answer a = Call("CheckScheduledNotificationStatus", {{"id", id}}, [](const Answer&) {});
  // Stays Unavailable when the scripted answer fails, whatever the set contains.
  NotificationStatus status = NotificationStatus::Unavailable;
  if (a.Succeeded()) {
    std::lock_guard lock(mutex_);
    // For a fire time of 08:30:00, a clock at 08:29:59 gives Scheduled and one at exactly 08:30:00
    // gives Delivered. repeatHours plays no part, and the entry remains in the set until it is
    // cancelled or replaced.
    auto it = scheduled_.find(id);
    if (it == scheduled_.end()) status = NotificationStatus::Unknown;
    else if (world().clock().LocalNow() < it->second.notification.fireTime) status = NotificationStatus::Scheduled;
    else status = NotificationStatus::Delivered;
  }
  Journal({{"op", "CheckScheduledNotificationStatus"}, {"id", id}, {"status", ToString(status)}});
  return status;
}

void LocalNotificationService::CancelNotification(int id) {
  Record("CancelNotification", {{"id", id}});
  Journal({{"op", "CancelNotification"}, {"id", id}});
  std::lock_guard lock(mutex_);
  // erase returns 0 for an unknown id, so the file is rewritten only when something was removed;
  // the call itself is logged either way.
  if (scheduled_.erase(id)) SaveState();
}

// Returns a copy, as Channels and Groups do, so the caller can walk it without holding the mutex
// while other threads change the set.
std::map<int, LocalNotificationService::Scheduled> LocalNotificationService::ScheduledSet() const {
  std::lock_guard lock(mutex_);
  return scheduled_;
}

std::map<std::string, NotificationChannel> LocalNotificationService::Channels() const {
  std::lock_guard lock(mutex_);
  return channels_;
}

std::map<std::string, NotificationChannelGroup> LocalNotificationService::Groups() const {
  std::lock_guard lock(mutex_);
  return groups_;
}

}  // namespace eng::sdk
