/*
 * Keeps analytics events, user properties, crash reports, topics and push handlers in memory, and
 * appends events, user ids, user properties and crashes to a JSON-lines log. Calls that take a
 * completion callback go through Call, whose callback settles the outcome, updates state under
 * mutex_ and then runs the caller's function with the lock released. The dependency check has to
 * end in Available before the user id, user property, collection switch and event calls stop
 * throwing, and events also need collection switched on. Log lines gather in the stream and are
 * flushed by an end-of-frame hook.
 */
#include "engine/sdk/LocalAnalyticsService.h"

#include "engine/core/Application.h"
#include "engine/reflect/FieldCodecs.h"

namespace eng::sdk {

using nlohmann::json;

namespace {
// Indexed by the numeric value of DependencyStatus, so the order must match the enum. The same
// spellings are parsed back from scripted results, so changing one also changes which script text
// is accepted.
constexpr const char* kStatusNames[] = {
    "Available",           "UnavailableDisabled", "UnavailableInvalid",        "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdating", "UnavailableUpdaterequired", "UnavailableOther",
};

long long UnixMillis() {
  using namespace std::chrono;
  // Wall time: lines may be written from the service's own thread.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

const char* ToString(DependencyStatus s) { return kStatusNames[static_cast<int>(s)]; }

// The match is exact and case-sensitive. An unknown name gives nullopt, which lets the dependency
// check keep the status it had already worked out.
std::optional<DependencyStatus> DependencyStatusFromString(std::string_view text) {
  for (int i = 0; i < 8; ++i)
    if (text == kStatusNames[i]) return static_cast<DependencyStatus>(i);
  return std::nullopt;
}

// The JSON type follows whichever alternative the variant holds, so a number is written as a
// number and not as text.
json AnalyticsParameter::ToJson() const {
  return std::visit([](const auto& v) { return json(v); }, value);
}

// Returns a pointer into this event's own parameter list, valid while that list is neither changed
// nor destroyed. With duplicate names the first one is found.
const AnalyticsParameter* AnalyticsEvent::Find(std::string_view parameter) const {
  for (const auto& p : parameters)
    if (p.name == parameter) return &p;
  return nullptr;
}

AnalyticsService& Analytics() { return World::Current().Service<LocalAnalyticsService>(); }

namespace {
// Every outcome other than Succeed and Cancel counts as Faulted, including ones that are not a
// plain failure.
TaskResult ResultOf(const StandIn::Answer& a) {
  switch (a.outcome) {
    case StandIn::Outcome::Succeed: return TaskResult::Completed;
    case StandIn::Outcome::Cancel: return TaskResult::Canceled;
    default: return TaskResult::Faulted;
  }
}
}  // namespace

LocalAnalyticsService::LocalAnalyticsService(World& world)
    : StandIn(world, "analytics", true, true), world_(world) {
  // The file is flushed once a frame, so a reader sees each frame's lines without a write per event.
  flushHook_ = world_.AddFrameHook(FramePhase::EndOfFrame, [this] {
    // WriteLine can run on another thread, so the stream and the dirty flag are touched under the
    // same mutex here.
    std::lock_guard lock(mutex_);
    if (logDirty_ && log_.is_open()) log_.flush();
    logDirty_ = false;
  });
}

// The workers are joined here because their callbacks capture this and use members that are
// destroyed before the base class destructor runs. The crash listener captures this as well, so it
// has to be unregistered before the object is gone.
LocalAnalyticsService::~LocalAnalyticsService() {
  world_.RemoveFrameHook(flushHook_);
  JoinWorkers();
  if (crashListener_ >= 0) CrashReports::RemoveListener(crashListener_);
}

// Reads the atomic appCreated_ without taking mutex_, so it can be called before the lock. A
// refusal names the call, as in "SetUserId: the default app has not been created".
void LocalAnalyticsService::RequireApp(const char* op) const {
  if (!appCreated_) throw SdkError(std::string(op) + ": the default app has not been created");
}

void LocalAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Reachability is sampled at the call and captured, so a connection change before the answer
  // arrives does not alter the status.
  const bool online = Application::internetReachability() != NetworkReachability::NotReachable;
  Answer a = Call("CheckAndFixDependenciesAsync", json::object(), [this, online, done = std::move(done)](const Answer& a) {
    if (a.outcome == Outcome::Fail) return;  // thrown at the call
    DependencyStatus status = online ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    if (a.outcome == Outcome::Cancel) status = DependencyStatus::UnavailableOther;
    // A recognised status name overrides both the connection and a Cancel outcome. Offline with
    // the result "Available", the status starts as UnavailableOther, becomes Available here and
    // the app is created.
    if (a.result.is_string())
      if (auto s = DependencyStatusFromString(a.result.get<std::string>())) status = *s;
    // Set before done runs, so done may already log events. Nothing here clears it again: a later
    // check that ends unavailable leaves the app created.
    if (status == DependencyStatus::Available) appCreated_ = true;
    if (done) done(status);
  });
  // A failed start is reported by this exception alone; the callback above returns early for it,
  // so done is not called.
  if (a.outcome == Outcome::Fail)
    throw SdkError(a.message.empty() ? "the dependency check could not start" : a.message);
}

std::string LocalAnalyticsService::DefaultAppName() const { return appCreated_ ? "[DEFAULT]" : ""; }

void LocalAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
  // Recorded before the app check, so a call that is refused with an exception still shows up in
  // the record. The other calls that need the app keep the same order.
  Record("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
  RequireApp("SetAnalyticsCollectionEnabled");
  std::lock_guard lock(mutex_);
  collection_ = enabled;
}

void LocalAnalyticsService::SetUserId(const std::string& id) {
  Record("SetUserId", {{"id", id}});
  RequireApp("SetUserId");
  {
    std::lock_guard lock(mutex_);
    userId_ = id;
  }
  WriteLine({{"kind", "user_id"}, {"value", id}});
}

void LocalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  Record("SetUserProperty", {{"name", name}, {"value", value}});
  RequireApp("SetUserProperty");
  {
    std::lock_guard lock(mutex_);
    properties_[name] = value;
  }
  WriteLine({{"kind", "user_property"}, {"name", name}, {"value", value}});
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  json params = json::object();
  // Parameters become an object keyed by name, so with duplicate names the last value wins in the
  // record and the log line, while the event kept in memory holds them all.
  for (const auto& p : parameters) params[p.name] = p.ToJson();
  Record("LogEvent", {{"name", name}, {"parameters", params}});
  RequireApp("LogEvent");
  {
    std::lock_guard lock(mutex_);
    // Like the real service, nothing is collected while collection is off.
    if (!collection_) return;
    events_.push_back(AnalyticsEvent{name, parameters});
  }
  WriteLine({{"kind", "event"}, {"name", name}, {"parameters", std::move(params)}});
}

void LocalAnalyticsService::SetCrashCollectionEnabled(bool enabled) {
  Record("SetCrashCollectionEnabled", {{"enabled", enabled}});
  std::lock_guard lock(mutex_);
  crashCollection_ = enabled;
  // The listener is added once and stays registered when collection is turned off; the flag tested
  // inside it does the switching. On, off, on therefore still leaves one listener, and a crash is
  // stored once.
  if (enabled && crashListener_ < 0) {
    crashListener_ = CrashReports::AddListener([this](const CrashReport& r) {
      {
        std::lock_guard l(mutex_);
        if (!crashCollection_) return;
        crashes_.push_back(r);
      }
      WriteLine({{"kind", "crash"}, {"message", r.message}, {"detail", r.detail}});
    });
  }
}

void LocalAnalyticsService::SetCrashUserId(const std::string& id) {
  Record("SetCrashUserId", {{"id", id}});
  std::lock_guard lock(mutex_);
  crashUserId_ = id;
}

void LocalAnalyticsService::SetReportUncaughtExceptionsAsFatal(bool fatal) {
  Record("SetReportUncaughtExceptionsAsFatal", {{"fatal", fatal}});
  std::lock_guard lock(mutex_);
  fatal_ = fatal;
}

// Both handlers are replaced together, and an empty function switches that delivery off. They are
// looked up when a message or token is delivered, so one set after the Deliver call but before its
// answer is still used.
void LocalAnalyticsService::SetPushHandlers(std::function<void(const PushMessage&)> onMessage,
                                            std::function<void(const std::string&)> onToken) {
  Record("SetPushHandlers", json::object());
  std::lock_guard lock(mutex_);
  onMessage_ = std::move(onMessage);
  onToken_ = std::move(onToken);
}

void LocalAnalyticsService::SubscribeTopicAsync(const std::string& topic, std::function<void(TaskResult)> done) {
  Call("SubscribeTopicAsync", {{"topic", topic}}, [this, topic, done = std::move(done)](const Answer& a) {
    TaskResult r = ResultOf(a);
    // The real service refuses an empty topic name.
    if (topic.empty()) r = TaskResult::Faulted;
    if (r == TaskResult::Completed) {
      std::lock_guard lock(mutex_);
      // Topics are not deduplicated: subscribing to the same one twice lists it twice. The list is
      // updated before done runs, so done can already see the topic through Topics().
      topics_.push_back(topic);
    }
    if (done) done(r);
  });
}

void LocalAnalyticsService::RequestPushPermissionAsync(std::function<void(TaskResult)> done) {
  Call("RequestPushPermissionAsync", json::object(), [this, done = std::move(done)](const Answer& a) {
    const TaskResult r = ResultOf(a);
    // Permission is only ever granted here; a later request that fails or is cancelled does not
    // take it back.
    if (r == TaskResult::Completed) {
      std::lock_guard lock(mutex_);
      permission_ = true;
    }
    if (done) done(r);
  });
}

void LocalAnalyticsService::DeliverPushMessage(PushMessage message) {
  Call("DeliverPushMessage", {{"messageId", message.messageId}}, [this, message = std::move(message)](const Answer&) {
    std::function<void(const PushMessage&)> h;
    {
      std::lock_guard lock(mutex_);
      // The handler is copied under the lock and called outside it, so it may call back into this
      // service, even to replace itself, without deadlocking.
      h = onMessage_;
    }
    if (h) h(message);
  });
}

void LocalAnalyticsService::DeliverPushToken(std::string token) {
  Call("DeliverPushToken", json::object(), [this, token = std::move(token)](const Answer&) {
    std::function<void(const std::string&)> h;
    {
      std::lock_guard lock(mutex_);
      h = onToken_;
    }
    if (h) h(token);
  });
}

// Returns a copy taken under the lock, so the caller can walk it while other threads add events.
// The other list and map getters do the same.
std::vector<AnalyticsEvent> LocalAnalyticsService::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<AnalyticsEvent> LocalAnalyticsService::EventsNamed(std::string_view name) const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsEvent> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

// Empties the in-memory list; lines already written to the log file stay there.
void LocalAnalyticsService::ClearEvents() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

std::map<std::string, std::string> LocalAnalyticsService::UserProperties() const {
  std::lock_guard lock(mutex_);
  return properties_;
}

// Tells a property that was not set (nullopt) from one set to an empty string.
std::optional<std::string> LocalAnalyticsService::UserProperty(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = properties_.find(name);
  if (it == properties_.end()) return std::nullopt;
  return it->second;
}

std::string LocalAnalyticsService::UserId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}
bool LocalAnalyticsService::CollectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collection_;
}
bool LocalAnalyticsService::CrashCollectionEnabled() const {
  std::lock_guard lock(mutex_);
  return crashCollection_;
}
std::string LocalAnalyticsService::CrashUserId() const {
  std::lock_guard lock(mutex_);
  return crashUserId_;
}
std::vector<CrashReport> LocalAnalyticsService::CrashReportsReceived() const {
  std::lock_guard lock(mutex_);
  return crashes_;
}
std::vector<std::string> LocalAnalyticsService::Topics() const {
  std::lock_guard lock(mutex_);
  return topics_;
}
bool LocalAnalyticsService::PushPermissionGranted() const {
  std::lock_guard lock(mutex_);
  return permission_;
}

std::filesystem::path LocalAnalyticsService::EventLogPath() const {
  return Application::sdkPath() / "analytics_events.jsonl";
}

// Must be called without mutex_ held, since it locks it. The line is stamped and serialised before
// the lock to keep the locked part short.
void LocalAnalyticsService::WriteLine(const json& line) {
  json out = line;
  out["time_ms"] = UnixMillis();
  const std::string text = out.dump();
  std::lock_guard lock(mutex_);
  if (!log_.is_open()) {
    // One failed open is remembered, so later lines are dropped quietly instead of retrying and
    // warning for each.
    if (logOpenFailed_) return;
    std::error_code ec;
    std::filesystem::create_directories(Application::sdkPath(), ec);
    // Opened on the first line and in append mode, so lines from earlier runs are kept. A
    // directory that could not be created shows up as a failed open just below.
    log_.open(EventLogPath(), std::ios::app);
    if (!log_) {
      logOpenFailed_ = true;
      Log::Warning("analytics stand-in: cannot write {}", EventLogPath().string());
      return;
    }
  }
  log_ << text << '\n';
  // Tells the end-of-frame hook that there is something to flush.
  logDirty_ = true;
}

}  // namespace eng::sdk
