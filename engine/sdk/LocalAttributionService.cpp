/*
 * Simulates an install-attribution service: Start checks the configuration and requests a session,
 * and that session's answer opens the gate through which events, ad revenue and purchases are
 * accepted. State is shared between the caller's thread and the answering thread under mutex_.
 * Answer callbacks copy what they need while holding the lock, release it and then call the game's
 * handlers. Tracking calls are recorded even when the service does not accept them. The Deliver
 * methods invoke the configured handlers outside the normal session flow.
 */
#include "engine/sdk/LocalAttributionService.h"

#include <cctype>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"

namespace eng::sdk {

using nlohmann::json;

json AttributionEvent::ToJson() const {
  json j = {{"token", token}};
  // Currency is written only together with a revenue. A revenue of 0 is still written, because the
  // test is whether the optional holds a value.
  if (revenue) {
    j["revenue"] = *revenue;
    j["currency"] = currency;
  }
  json params = json::array();
  // Each parameter becomes a two-element array, giving [["a","1"],["b","2"]]. Unlike an object,
  // this keeps the iteration order and would not merge repeated keys.
  for (const auto& [k, v] : callbackParameters) params.push_back({k, v});
  j["callbackParameters"] = std::move(params);
  if (!transactionId.empty()) j["transactionId"] = transactionId;
  if (!productId.empty()) j["productId"] = productId;
  if (!purchaseToken.empty()) j["purchaseToken"] = purchaseToken;
  return j;
}

json AdRevenueRecord::ToJson() const {
  return {{"source", source}, {"revenue", revenue}, {"currency", currency},
          {"network", network}, {"adUnit", adUnit}, {"placement", placement}};
}

AttributionService& Attribution() { return World::Current().Service<LocalAttributionService>(); }

namespace {
// Accepts exactly 12 characters, each a lowercase letter or a digit: "abc123def456" passes, while
// "ABC123def456" fails at its first letter and any 11-character text fails on length.
bool ValidAppToken(const std::string& t) {
  if (t.size() != 12) return false;
  // Read as unsigned char because islower and isdigit have undefined behaviour for negative
  // values, which a plain char may hold for non-ASCII bytes.
  for (unsigned char c : t)
    if (!(std::islower(c) || std::isdigit(c))) return false;
  return true;
}
// Any environment other than Production is named "sandbox".
const char* EnvironmentName(AttributionEnvironment e) {
  return e == AttributionEnvironment::Production ? "production" : "sandbox";
}
}  // namespace

LocalAttributionService::LocalAttributionService(World& world) : StandIn(world, "attribution", true, true) {
  // Gives the service an id from the beginning. A session answer may replace it, and GetAdidAsync
  // withholds it until a session is up.
  adid_ = DefaultAdid();
}

// Pending answers capture this, so the workers are joined while the mutex and the other members
// still exist.
LocalAttributionService::~LocalAttributionService() { JoinWorkers(); }

json LocalAttributionService::ToJson(const AttributionRecord& r) {
  json j = {{"trackerToken", r.trackerToken}, {"trackerName", r.trackerName}, {"network", r.network},
            {"campaign", r.campaign},         {"adgroup", r.adgroup},         {"creative", r.creative},
            {"clickLabel", r.clickLabel},     {"costType", r.costType},       {"costCurrency", r.costCurrency},
            {"fbInstallReferrer", r.fbInstallReferrer}};
  // Left out when absent, so FromJson can restore an unset cost as unset rather than as 0.
  if (r.costAmount) j["costAmount"] = *r.costAmount;
  return j;
}

// Lenient on purpose-written input: a missing key or a value of the wrong type leaves a text field
// empty and the cost unset, and nothing is thrown for it. For example, "costAmount": "1.5" is a
// string and is ignored.
AttributionRecord LocalAttributionService::FromJson(const json& j) {
  AttributionRecord r;
  auto text = [&](const char* k) { return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string(); };
  r.trackerToken = text("trackerToken");
  r.trackerName = text("trackerName");
  r.network = text("network");
  r.campaign = text("campaign");
  r.adgroup = text("adgroup");
  r.creative = text("creative");
  r.clickLabel = text("clickLabel");
  r.costType = text("costType");
  r.costCurrency = text("costCurrency");
  r.fbInstallReferrer = text("fbInstallReferrer");
  if (j.contains("costAmount") && j["costAmount"].is_number()) r.costAmount = j["costAmount"].get<double>();
  return r;
}

// Changes what later answers report but calls no handler. DeliverAttributionChanged is what
// announces a new value once the session has reported one.
void LocalAttributionService::SetAttribution(std::optional<AttributionRecord> record) {
  std::lock_guard lock(mutex_);
  attribution_ = std::move(record);
}

std::string LocalAttributionService::DefaultAdid() const {
  // Stable for a profile, as the real id is stable for an install.
  const auto h1 = std::hash<std::string>{}(Application::profilePath().string());
  // The second half hashes the first hash's decimal text plus a suffix, which widens the id. Two
  // 64-bit values print as 16 hex digits each, so 32 characters and the terminator fit in the
  // 40-byte buffer.
  const auto h2 = std::hash<std::string>{}(std::to_string(h1) + "adid");
  char buf[40];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(h1),
                static_cast<unsigned long long>(h2));
  return buf;
}

// Reads both flags without locking, so the caller must hold mutex_. Locking here would deadlock,
// as the callers already hold it.
bool LocalAttributionService::Accepting() const { return session_ && enabled_; }

void LocalAttributionService::Start(const AttributionConfig& config) {
  Answer launch = Call("Start",
                       {{"appToken", config.appToken},
                        {"environment", EnvironmentName(config.environment)},
                        {"logLevel", static_cast<int>(config.logLevel)},
                        {"sendInBackground", config.sendInBackground}},
                       nullptr);
  // A scripted launch failure and a malformed token both throw before started_ is set, so the game
  // can call Start again after either.
  if (launch.outcome == Outcome::Fail)
    throw SdkError(launch.message.empty() ? "the attribution service could not be launched" : launch.message);
  if (!ValidAppToken(config.appToken)) throw SdkError("malformed app token");
  {
    std::lock_guard lock(mutex_);
    // A repeated start keeps the first configuration and makes no second session. Because started_
    // is set before the session is requested, this also covers a start made while the first answer
    // is pending.
    if (started_) {
      Log::Warning("attribution stand-in: already started; start ignored");
      return;
    }
    started_ = true;
    config_ = config;
  }
  Call("Session", json::object(), [this](const Answer& a) {
    AttributionConfig cfg;
    std::optional<AttributionRecord> attribution;
    std::string adid;
    bool sendAttribution = false;
    const bool ok = a.Succeeded();
    {
      std::lock_guard lock(mutex_);
      if (!config_) return;
      cfg = *config_;
      if (ok) {
        session_ = true;
        if (a.result.is_object()) {
          // Three cases: an object replaces the held attribution, any other value such as null
          // clears it, and a missing key keeps what SetAttribution stored.
          if (auto it = a.result.find("attribution"); it != a.result.end())
            attribution_ = it->is_object() ? std::optional(FromJson(*it)) : std::nullopt;
          if (auto it = a.result.find("adid"); it != a.result.end() && it->is_string()) adid_ = it->get<std::string>();
        }
        attribution = attribution_;
        adid = adid_;
        // The change is reported once at most, and only when there is an attribution. The flag is
        // set under the lock, before the handler runs.
        sendAttribution = attribution && !attributionSent_;
        if (sendAttribution) attributionSent_ = true;
      } else {
        // Cleared before trackingFailed is called, so that handler can already call Start. The
        // configuration stays, so the Deliver methods still reach its handlers after a failed
        // session.
        started_ = false;  // the game may launch it again
      }
    }
    if (!ok) {
      if (cfg.trackingFailed)
        cfg.trackingFailed(AttributionSessionFailure{a.message.empty() ? "session request failed" : a.message, "", "", true});
      return;
    }
    // The lock is released by now, so handlers may call into the service. Success is reported
    // before the attribution, so a game hears of the session first.
    if (cfg.trackingSucceeded) cfg.trackingSucceeded(AttributionSessionSuccess{"session tracked", "", adid});
    if (sendAttribution && cfg.attributionChanged) cfg.attributionChanged(attribution);
  });
}

void LocalAttributionService::TrackThirdPartySharing(bool enabled) {
  Record("TrackThirdPartySharing", {{"enabled", enabled}});
  std::lock_guard lock(mutex_);
  sharing_ = enabled;
}

// Pauses acceptance without ending the session or dropping what was already accepted. Enabling
// again resumes tracking with no new Start.
void LocalAttributionService::SetEnabled(bool enabled) {
  Record("SetEnabled", {{"enabled", enabled}});
  std::lock_guard lock(mutex_);
  enabled_ = enabled;
}

bool LocalAttributionService::IsEnabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

// The answer's outcome is not looked at: whenever an answer is delivered, done gets the held
// value. Absent can mean either no session yet or no attribution.
void LocalAttributionService::GetAttributionAsync(std::function<void(std::optional<AttributionRecord>)> done) {
  Call("GetAttributionAsync", json::object(), [this, done = std::move(done)](const Answer&) {
    std::optional<AttributionRecord> r;
    {
      std::lock_guard lock(mutex_);
      // The session is checked when the answer arrives, so a request made before the session came
      // up can still return the attribution.
      if (session_) r = attribution_;
    }
    if (done) done(r);
  });
}

void LocalAttributionService::TrackEvent(const AttributionEvent& event) {
  Record("TrackEvent", event.ToJson());
  std::lock_guard lock(mutex_);
  if (event.token.empty()) {
    Log::Warning("attribution stand-in: event without a token refused");
    return;
  }
  // An event sent before the session is up, or while disabled, is dropped and not queued for
  // later. It remains visible in the record alone.
  if (Accepting()) events_.push_back(event);
}

// Same gate as TrackEvent, except that the required field is the source.
void LocalAttributionService::TrackAdRevenue(const AdRevenueRecord& record) {
  Record("TrackAdRevenue", record.ToJson());
  std::lock_guard lock(mutex_);
  if (record.source.empty()) {
    Log::Warning("attribution stand-in: ad revenue without a source refused");
    return;
  }
  if (Accepting()) revenues_.push_back(record);
}

void LocalAttributionService::VerifyAndTrackPlayStorePurchase(const AttributionEvent& event,
                                                              std::function<void(PurchaseVerification)> done) {
  bool accepted;
  {
    std::lock_guard lock(mutex_);
    // Decided at the call and captured, unlike the getters above: a session that comes up before
    // the answer does not make this purchase acceptable.
    accepted = Accepting() && !event.token.empty();
  }
  Call("VerifyAndTrackPlayStorePurchase", event.ToJson(), [this, accepted, event, done = std::move(done)](const Answer& a) {
    PurchaseVerification result = PurchaseVerification::NotVerified;
    if (accepted && a.Succeeded()) {
      result = PurchaseVerification::Passed;
      // A success without a string, or with an unrecognised one, stays Passed. The result "Failed"
      // gives Failed and stores nothing, and a purchase not accepted at the call ends as
      // NotVerified whatever the script says.
      const std::string r = a.result.is_string() ? a.result.get<std::string>() : std::string();
      if (r == "Failed") result = PurchaseVerification::Failed;
      if (r == "Unknown") result = PurchaseVerification::Unknown;
      if (r == "NotVerified") result = PurchaseVerification::NotVerified;
      if (result == PurchaseVerification::Passed) {
        std::lock_guard lock(mutex_);
        purchases_.push_back(event);
      }
    }
    if (done) done(result);
  });
}

void LocalAttributionService::GetAdidAsync(std::function<void(std::optional<std::string>)> done) {
  Call("GetAdidAsync", json::object(), [this, done = std::move(done)](const Answer&) {
    std::optional<std::string> r;
    {
      std::lock_guard lock(mutex_);
      // The default id exists from construction, but it is handed out only once a session is up.
      if (session_) r = adid_;
    }
    if (done) done(r);
  });
}

// Reports the attribution held at delivery time, even when there is none, and does not check the
// session or whether one was already sent. Before the first successful Start there is no
// configuration, so nothing is called.
void LocalAttributionService::DeliverAttributionChanged() {
  Call("DeliverAttributionChanged", json::object(), [this](const Answer&) {
    std::function<void(std::optional<AttributionRecord>)> cb;
    std::optional<AttributionRecord> r;
    {
      std::lock_guard lock(mutex_);
      if (config_) cb = config_->attributionChanged;
      r = attribution_;
    }
    if (cb) cb(r);
  });
}

// Needs a stored configuration but no active session, so a link can arrive while the session is
// still pending.
void LocalAttributionService::DeliverDeferredDeeplink(std::string link) {
  Call("DeliverDeferredDeeplink", {{"link", link}}, [this, link](const Answer&) {
    std::function<void(std::string)> cb;
    {
      std::lock_guard lock(mutex_);
      if (config_) cb = config_->deferredDeeplink;
    }
    if (cb) cb(link);
  });
}

// False again after a failed session, while StartedConfig still returns the configuration of that
// attempt.
bool LocalAttributionService::Started() const {
  std::lock_guard lock(mutex_);
  return started_;
}
bool LocalAttributionService::SessionActive() const {
  std::lock_guard lock(mutex_);
  return session_;
}
std::optional<AttributionConfig> LocalAttributionService::StartedConfig() const {
  std::lock_guard lock(mutex_);
  return config_;
}
// A copy of the accepted events, taken under the lock. Purchases are kept apart, so a verified
// purchase appears in StorePurchases and not here.
std::vector<AttributionEvent> LocalAttributionService::TrackedEvents() const {
  std::lock_guard lock(mutex_);
  return events_;
}
std::vector<AdRevenueRecord> LocalAttributionService::AdRevenues() const {
  std::lock_guard lock(mutex_);
  return revenues_;
}
std::vector<AttributionEvent> LocalAttributionService::StorePurchases() const {
  std::lock_guard lock(mutex_);
  return purchases_;
}

}  // namespace eng::sdk
