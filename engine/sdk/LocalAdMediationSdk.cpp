/*
 * Plays the ad SDK for the game: scripted answers decide whether loads and shows succeed, and the
 * outcomes come back as ad events. A call is recorded or looked up in the script, its answer
 * changes the state, and Post then hands the event to a callback thread, or runs it inline when
 * threading is off. Tick runs once a frame and drives the running full-screen ad, the banner strip
 * and the banner refresh. stateMutex_ guards what listeners may read from the callback thread,
 * while queueMutex_ guards only the queue. showing_ has no lock, so showing and closing ads belong
 * on the thread that runs Tick.
 */
#include "engine/sdk/LocalAdMediationSdk.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <type_traits>

#include "engine/async/MainThreadQueue.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/reflect/JsonLimits.h"

namespace eng::sdk {

using nlohmann::json;

// Looks the service up in the current World on each call instead of caching it, so the answer
// follows the World.
AdMediationSdk& AdMediation() { return World::Current().Service<LocalAdMediationSdk>(); }

namespace {
// Used when a failed load's answer carries code 0; any other scripted code goes through unchanged.
constexpr int kNoFill = 204;
constexpr int kNotReady = -24;  // the SDK's "ad not ready" display error

const char* FormatOf(LocalAdMediationSdk::AdKind kind) {
  return kind == LocalAdMediationSdk::AdKind::Rewarded ? "REWARDED" : "INTER";
}

LocalAdMediationSdk::ShowOutcome OutcomeNamed(const std::string& s) {
  using O = LocalAdMediationSdk::ShowOutcome;
  if (s == "hiddenEarly") return O::HiddenEarly;
  if (s == "displayFailed") return O::DisplayFailed;
  if (s == "neverHidden") return O::NeverHidden;
  if (!s.empty() && s != "watched") Log::Warning("ad mediation stand-in: unknown show outcome \"{}\", taken as watched", s);
  return O::Watched;
}

// Reads one optional script value. A missing key or a non-object gives the fallback silently,
// since most answers leave fields out; a value that cannot convert gives it with a warning. T
// usually follows from the fallback, so an int fallback of 1 turns a scripted 2.7 into 2.
template <typename T>
T Read(const json& j, const char* key, T fallback) {
  if (!j.is_object()) return fallback;
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  try {
    return it->get<T>();
  } catch (const json::exception&) {
    Log::Warning("ad mediation stand-in: \"{}\" has the wrong type; default used", key);
    return fallback;
  }
}
}  // namespace

LocalAdMediationSdk::LocalAdMediationSdk(World& world) : StandIn(world, "ad_mediation") {
  ReadSettingsFile();
  // The Input phase lets Tick freeze game time before later phases of the frame read it.
  tick_ = world.AddFrameHook(FramePhase::Input, [this] { Tick(); });
  // Started last, because CallbackLoop uses the queue and the listeners as soon as it runs.
  thread_ = std::thread([this] { CallbackLoop(); });
}

LocalAdMediationSdk::~LocalAdMediationSdk() {
  // The hook goes first, so that no Tick can start new work while the object is being torn down.
  world().RemoveFrameHook(tick_);
  {
    std::lock_guard lock(queueMutex_);
    // Set under the mutex so that the loop cannot test its condition, miss the notification and
    // sleep on. The loop still runs what is queued before it ends, and the join keeps the members
    // those callbacks refer to alive until then.
    stop_ = true;
  }
  queueCv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void LocalAdMediationSdk::ReadSettingsFile() {
  const auto path = world().app().profile / "sdk" / "ad_mediation.json";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::string error;
  json j = ParseJsonBounded(in, error);
  if (j.is_discarded() || !j.is_object()) return;  // the base reported it
  const json s = j.value("settings", json::object());
  // Starts from the defaults, and each read falls back to the value already there. A script that
  // sets only bannerHeight therefore leaves the refresh time, density and network name as they
  // were.
  Settings out;
  out.bannerRefreshSeconds = Read(s, "bannerRefreshSeconds", out.bannerRefreshSeconds);
  out.bannerHeight = Read(s, "bannerHeight", out.bannerHeight);
  out.screenDensity = Read(s, "screenDensity", out.screenDensity);
  out.network = Read(s, "network", out.network);
  const json r = s.value("revenue", json::object());
  out.bannerRevenue = Read(r, "banner", out.bannerRevenue);
  out.interstitialRevenue = Read(r, "interstitial", out.interstitialRevenue);
  out.rewardedRevenue = Read(r, "rewarded", out.rewardedRevenue);
  // Needs no lock: the constructor calls this before it starts the callback thread.
  settings_ = out;
}

// ---- callback thread

void LocalAdMediationSdk::Post(std::function<void()> fn) {
  {
    std::lock_guard lock(queueMutex_);
    // Once stop_ is set nothing more is queued, as the loop may already have returned; such a
    // callback runs on the caller's thread instead.
    if (threaded_ && !stop_) {
      queue_.push_back(std::move(fn));
      queueCv_.notify_all();
      return;
    }
  }
  // Runs after the lock is released, so a listener may itself call Post.
  fn();
}

void LocalAdMediationSdk::CallbackLoop() {
  MainThreadQueue::BindThisThread(MainThreadQueue::Current());
  std::unique_lock lock(queueMutex_);
  for (;;) {
    queueCv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    // Waking with an empty queue means stop_ is set. Testing the queue rather than stop_ is what
    // drains the remaining callbacks at shutdown.
    if (queue_.empty()) return;
    auto fn = std::move(queue_.front());
    queue_.pop_front();
    // Counts a callback that has left the queue but not finished; without it JoinCallbacks would
    // return while the last one was still running.
    ++running_;
    // The callback runs unlocked because it may call back into the SDK and post further events.
    lock.unlock();
    try {
      fn();
    } catch (const std::exception& e) {
      // A real SDK swallows what its listeners throw.
      Log::Error("ad mediation stand-in: a callback failed: {}", e.what());
    }
    // Releases whatever the callback captured before running_ drops, so after JoinCallbacks
    // nothing is still held by a finished callback.
    fn = nullptr;
    lock.lock();
    --running_;
    // JoinCallbacks waits on the same condition variable as the loop, hence notify_all.
    queueCv_.notify_all();
  }
}

// Waits until every posted callback has finished, including those posted by callbacks meanwhile.
// It must not be called from a callback on the callback thread, which would wait for itself.
void LocalAdMediationSdk::JoinCallbacks() {
  std::unique_lock lock(queueMutex_);
  queueCv_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void LocalAdMediationSdk::SetCallbackThread(bool on) {
  // Drains the queue first, so that callbacks run inline after the switch do not overtake ones
  // queued before it.
  JoinCallbacks();
  std::lock_guard lock(queueMutex_);
  threaded_ = on;
}

// ---- start

void LocalAdMediationSdk::SetSdkKey(const std::string& key) {
  Record("SetSdkKey", {{"key", key}});
  std::lock_guard lock(stateMutex_);
  sdkKey_ = key;
}

void LocalAdMediationSdk::SetExtraParameter(const std::string& key, const std::string& value) {
  Record("SetExtraParameter", {{"key", key}, {"value", value}});
  std::lock_guard lock(stateMutex_);
  extra_[key] = value;
}

void LocalAdMediationSdk::InitializeSdk(const std::vector<std::string>& adUnitIds) {
  {
    std::lock_guard lock(stateMutex_);
    // Stored at the call, so InitializedUnits() returns the list before the answer arrives.
    units_ = adUnitIds;
  }
  Call("InitializeSdk", {{"adUnitIds", adUnitIds}}, [this](const Answer& a) {
    {
      std::lock_guard lock(stateMutex_);
      // Records that the answer came, not that it was a success; the outcome travels in
      // IsSuccessfullyInitialized. Set before the event is posted, so a listener already sees
      // IsInitialized() as true.
      initialized_ = true;
    }
    SdkConfiguration config;
    config.IsSuccessfullyInitialized = a.Succeeded();
    Post([this, config] { OnSdkInitializedEvent.Invoke(config); });
  });
}

bool LocalAdMediationSdk::IsInitialized() const {
  std::lock_guard lock(stateMutex_);
  return initialized_;
}

void LocalAdMediationSdk::SetInterstitialExtraParameter(const std::string& unit, const std::string& key,
                                                        const std::string& value) {
  Record("SetInterstitialExtraParameter", {{"unit", unit}, {"key", key}, {"value", value}});
  std::lock_guard lock(stateMutex_);
  // Interstitial, rewarded and banner parameters share one map keyed by unit, so the same key set
  // twice for a unit keeps the last value, whichever setter wrote it.
  unitExtra_[unit][key] = value;
}
void LocalAdMediationSdk::SetRewardedAdExtraParameter(const std::string& unit, const std::string& key,
                                                      const std::string& value) {
  Record("SetRewardedAdExtraParameter", {{"unit", unit}, {"key", key}, {"value", value}});
  std::lock_guard lock(stateMutex_);
  unitExtra_[unit][key] = value;
}
void LocalAdMediationSdk::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                                  const std::string& value) {
  Record("SetBannerExtraParameter", {{"unit", unit}, {"key", key}, {"value", value}});
  std::lock_guard lock(stateMutex_);
  unitExtra_[unit][key] = value;
}

// ---- loads

StandIn::Answer LocalAdMediationSdk::Lookup(const std::string& op, const std::string& unit, json args,
                                            Delivery deliver) {
  // A script can answer for one unit alone: for unit "a", an entry "Load:a" wins over "Load",
  // which serves the units without an entry of their own.
  const std::string perUnit = op + ":" + unit;
  if (Scripted(perUnit)) return Call(perUnit, std::move(args), std::move(deliver));
  return Call(op, std::move(args), std::move(deliver));
}

AdInfo LocalAdMediationSdk::MakeInfo(const std::string& unit, const char* format, double revenue) const {
  AdInfo info;
  info.AdUnitIdentifier = unit;
  info.AdFormat = format;
  // settings() takes stateMutex_, so MakeInfo is called without that lock held.
  info.NetworkName = settings().network;
  info.RevenuePrecision = "exact";
  info.Revenue = revenue;
  return info;
}

void LocalAdMediationSdk::Load(AdKind kind, const std::string& unit) {
  Lookup("Load", unit, {{"unit", unit}, {"format", FormatOf(kind)}}, [this, kind, unit](const Answer& a) {
    // The cast gives both branches the same type. The reference points into this object, which
    // outlives the posted callbacks because the destructor joins the thread.
    auto& cb = kind == AdKind::Rewarded ? static_cast<FullscreenAdCallbacks&>(Rewarded) : Interstitial;
    if (a.Succeeded()) {
      const Settings s = settings();
      AdInfo info = MakeInfo(unit, FormatOf(kind), kind == AdKind::Rewarded ? s.rewardedRevenue : s.interstitialRevenue);
      info.NetworkName = Read(a.result, "network", info.NetworkName);
      {
        std::lock_guard lock(stateMutex_);
        // Marked ready before the event goes out, so a listener may check readiness or show the ad
        // straight away.
        ready_.insert(unit);
      }
      Post([&cb, unit, info] { cb.OnAdLoadedEvent.Invoke(unit, info); });
    } else {
      AdErrorInfo error{a.code == 0 ? kNoFill : a.code, a.message.empty() ? "No Fill" : a.message};
      Post([&cb, unit, error] { cb.OnAdLoadFailedEvent.Invoke(unit, error); });
    }
  });
}

bool LocalAdMediationSdk::IsInterstitialReady(const std::string& unit) const {
  std::lock_guard lock(stateMutex_);
  return ready_.count(unit) > 0;
}
// Both formats share the ready_ set, so readiness depends on the unit id alone.
bool LocalAdMediationSdk::IsRewardedAdReady(const std::string& unit) const { return IsInterstitialReady(unit); }
void LocalAdMediationSdk::LoadInterstitial(const std::string& unit) { Load(AdKind::Interstitial, unit); }
void LocalAdMediationSdk::LoadRewardedAd(const std::string& unit) { Load(AdKind::Rewarded, unit); }
void LocalAdMediationSdk::ShowInterstitial(const std::string& unit) { Show(AdKind::Interstitial, unit); }
void LocalAdMediationSdk::ShowRewardedAd(const std::string& unit) { Show(AdKind::Rewarded, unit); }

// Changes readiness directly, without a load and without sending any event.
void LocalAdMediationSdk::SetReady(const std::string& unit, bool ready) {
  std::lock_guard lock(stateMutex_);
  if (ready) ready_.insert(unit);
  else ready_.erase(unit);
}

// ---- full-screen ads

void LocalAdMediationSdk::Show(AdKind kind, const std::string& unit) {
  bool wasReady;
  {
    std::lock_guard lock(stateMutex_);
    // Spent at the call, not at the answer: a second Show of the same unit before the first is
    // answered counts as not ready. A display that fails uses the ad up too, and it must be loaded
    // again.
    wasReady = ready_.erase(unit) > 0;  // a shown ad is spent
  }
  Lookup("Show", unit, {{"unit", unit}, {"format", FormatOf(kind)}, {"ready", wasReady}},
         [this, kind, unit, wasReady](const Answer& a) {
           auto& cb = kind == AdKind::Rewarded ? static_cast<FullscreenAdCallbacks&>(Rewarded) : Interstitial;
           const Settings s = settings();
           AdInfo info = MakeInfo(unit, FormatOf(kind), kind == AdKind::Rewarded ? s.rewardedRevenue : s.interstitialRevenue);
           AdErrorInfo error;
           // The checks run in order of precedence, and a missing load hides any scripted failure.
           // showing_ is tested when the answer arrives, since another ad may have begun after
           // this Show was called.
           if (!wasReady) error = {kNotReady, "Ad not ready"};
           else if (showing_) error = {-23, "Another ad is already showing"};
           else if (!a.Succeeded()) error = {a.code == 0 ? -1 : a.code, a.message.empty() ? "Display failed" : a.message};
           else if (OutcomeNamed(Read<std::string>(a.result, "outcome", "")) == ShowOutcome::DisplayFailed)
             error = {-1, "Display failed"};
           else {
             BeginShow(kind, unit, a);
             return;
           }
           Post([&cb, unit, error, info] { cb.OnAdDisplayFailedEvent.Invoke(unit, error, info); });
         });
}

// Puts the ad on screen: fixes its outcome and times from the answer, posts the display events,
// pauses the game and builds the screen. Called only from Show's answer, once no other ad is
// showing.
void LocalAdMediationSdk::BeginShow(AdKind kind, const std::string& unit, const Answer& a) {
  const Settings s = settings();
  Showing sh;
  sh.kind = kind;
  sh.unit = unit;
  sh.outcome = OutcomeNamed(Read<std::string>(a.result, "outcome", ""));
  sh.info = MakeInfo(unit, FormatOf(kind), kind == AdKind::Rewarded ? s.rewardedRevenue : s.interstitialRevenue);
  sh.info.Revenue = Read(a.result, "revenue", sh.info.Revenue);
  sh.info.NetworkName = Read(a.result, "network", sh.info.NetworkName);
  sh.info.RevenuePrecision = Read(a.result, "precision", sh.info.RevenuePrecision);
  const json reward = a.result.is_object() ? a.result.value("reward", json::object()) : json::object();
  sh.reward.Label = Read<std::string>(reward, "label", "coins");
  sh.reward.Amount = Read(reward, "amount", 1);
  const double seconds = std::max(0.0, Read(a.result, "seconds", 0.0));
  sh.startedAt = world().time().unscaledTime;
  sh.endsAt = sh.startedAt + seconds;
  // The reward point defaults to the end of the ad and is clamped to its length. An ad started at
  // 100 with seconds 5 and rewardAt 3 rewards at 103 and ends at 105; with rewardAt 9 it rewards
  // at 105.
  sh.rewardAt = sh.startedAt + std::clamp(Read(a.result, "rewardAt", seconds), 0.0, seconds);
  showing_ = sh;

  auto& cb = kind == AdKind::Rewarded ? static_cast<FullscreenAdCallbacks&>(Rewarded) : Interstitial;
  const AdInfo info = sh.info;
  // One post for both events keeps revenue directly after display, with no other callback in
  // between.
  Post([&cb, unit, info] {
    cb.OnAdDisplayedEvent.Invoke(unit, info);
    cb.OnAdRevenuePaidEvent.Invoke(unit, info);
  });
  // The ad's activity covers the game: focus goes, then the app pauses.
  Application::SetFocus(false);
  Application::SetPause(true);
  ShowAdScreen();
  Tick();  // an ad of 0 seconds ends in the frame it began
}

// Ends the running ad: a reward still due, then the hidden event, then the game resumes. A
// NeverHidden ad also gives the game back, but its hidden event is not sent.
void LocalAdMediationSdk::EndShow(bool sendHidden) {
  if (!showing_) return;
  Showing sh = *showing_;
  // Cleared before anything is posted, so a listener run inline finds no ad showing and a nested
  // EndShow returns at once.
  showing_.reset();
  // Covers an ad closed after its reward point but before the next Tick could send the reward;
  // rewardSent prevents a second one.
  if (sh.kind == AdKind::Rewarded && sh.outcome == ShowOutcome::Watched && !sh.rewardSent) {
    Post([this, sh] { Rewarded.OnAdReceivedRewardEvent.Invoke(sh.unit, sh.reward, sh.info); });
  }
  if (sendHidden && sh.outcome != ShowOutcome::NeverHidden) {
    auto& cb = sh.kind == AdKind::Rewarded ? static_cast<FullscreenAdCallbacks&>(Rewarded) : Interstitial;
    Post([&cb, sh] { cb.OnAdHiddenEvent.Invoke(sh.unit, sh.info); });
  }
  HideAdScreen();
  // Undoes BeginShow in reverse: the app resumes first, then regains focus.
  Application::SetPause(false);
  Application::SetFocus(true);
}

void LocalAdMediationSdk::CloseCurrentAd() {
  // An ad may already have ended when the close button or a caller gets here.
  if (!showing_) return;
  // Closed before the reward point: no reward.
  if (world().time().unscaledTime < showing_->rewardAt && showing_->outcome == ShowOutcome::Watched)
    showing_->outcome = ShowOutcome::HiddenEarly;
  EndShow(true);
}

void LocalAdMediationSdk::Tick() {
  auto& t = world().time();
  if (showing_) {
    // A device runs no game frames behind a full-screen ad: game time stands still.
    t.time -= t.delta;
    // Also makes a second Tick in the same frame harmless, as BeginShow calls it directly: time
    // 10.5 with delta 0.5 becomes 10.0, and the next call subtracts 0. The ad itself is timed by
    // unscaledTime, which this leaves alone.
    t.delta = 0.f;
    const double now = t.unscaledTime;
    if (showing_->kind == AdKind::Rewarded && showing_->outcome == ShowOutcome::Watched && !showing_->rewardSent &&
        now >= showing_->rewardAt) {
      // Set before the copy and the post, so EndShow, perhaps later in this same Tick, does not
      // reward again.
      showing_->rewardSent = true;
      Showing sh = *showing_;
      Post([this, sh] { Rewarded.OnAdReceivedRewardEvent.Invoke(sh.unit, sh.reward, sh.info); });
    }
    if (now >= showing_->endsAt) EndShow(true);
    else UpdateAdScreen();
  }
  UpdateBannerStrip();
  std::string unit;
  {
    std::lock_guard lock(stateMutex_);
    // A negative bannerNextRefresh_ means that no refresh is scheduled.
    if (!bannerRefresh_ || bannerLoading_ || bannerNextRefresh_ < 0 || t.unscaledTime < bannerNextRefresh_) return;
    // Cleared so that each due time starts one load; the answer schedules the next.
    bannerNextRefresh_ = -1;
    unit = bannerUnit_;
  }
  // Called after the lock is released, because LoadBanner takes it again.
  LoadBanner(unit);
}

// ---- the ad on screen

namespace {
// The stand-in's screens are templates (assets/templates/sdk/); null, with the error logged,
// when one cannot be built: the ad then runs its course unseen.
GameObject* BuildScreen(const std::string& name) {
  static std::set<std::string> reported;  // a screen that cannot be built is said once
  std::string error;
  auto t = Template::Load("sdk/" + name, &error);
  if (!t) {
    if (reported.insert(name).second) Log::Error("ad stand-in: cannot build its screen: {}", error);
    return nullptr;
  }
  return Instantiate(*t).Get();
}
// Finds a part of a screen by its path, or null if the path or the part is missing. A Transform
// type is the node itself and needs only a cast; any other type is looked up as a component on
// that node.
template <typename T>
T* Under(GameObject* root, const char* path) {
  Transform* t = root->transform()->Find(path);
  if (!t) return nullptr;
  if constexpr (std::is_base_of_v<Transform, T>) return dynamic_cast<T*>(t);
  else return t->gameObject()->GetComponent<T>();
}
}  // namespace

// Tells whether screens are built at all. Without a render service, on the "null" backend or while
// creation is blocked, ads still run and send their events, only unseen.
bool LocalAdMediationSdk::Drawing() {
  RenderSystem* render = world().FindService<RenderSystem>();
  return render != nullptr && std::string(render->backend().name()) != "null" && !world().creationBlocked();
}

// Brings the strip in line with the banner state on each Tick: destroyed when it should not be
// seen, built when it is missing, otherwise left alone. A changed height therefore shows only when
// the strip is next built.
void LocalAdMediationSdk::UpdateBannerStrip() {
  bool visible;
  float height;
  {
    std::lock_guard lock(stateMutex_);
    visible = bannerVisible_ && bannerLoaded_;
    height = settings_.bannerHeight * settings_.screenDensity;
  }
  if (!visible || !Drawing()) {
    if (GameObject* go = bannerStrip_.Get()) Object::Destroy(go);
    bannerStrip_ = nullptr;
    return;
  }
  if (bannerStrip_) return;
  GameObject* root = BuildScreen("AdMediationStandInBanner");
  if (!root) return;
  if (auto* strip = Under<RectTransform>(root, "Strip")) {
    // With bannerHeight 50 and density 2 the height is 100: the strip sits 50 from its anchor, and
    // its label gets font size 40.
    strip->SetAnchoredPosition({0, height / 2});
    strip->SetSizeDelta({0, height});
  }
  if (Text* label = Under<Text>(root, "Strip/Text")) label->SetFontSize(height * 0.4f);
  bannerStrip_ = root;
}

void LocalAdMediationSdk::ShowAdScreen() {
  if (!Drawing()) return;
  GameObject* root = BuildScreen("AdMediationStandInAd");
  if (!root) return;
  if (Text* title = Under<Text>(root, "Title/Text"))
    title->SetText(showing_ && showing_->kind == AdKind::Rewarded ? "Rewarded ad" : "Ad");
  countdown_ = Under<Text>(root, "Countdown/Text");
  if (auto* close = Under<Button>(root, "Close")) close->onClick.AddListener([this] { CloseCurrentAd(); });
  adScreen_ = root;
  // The seconds left are never negative, so -1 makes the first UpdateAdScreen write the text.
  shownSeconds_ = -1;
  UpdateAdScreen();
}

void LocalAdMediationSdk::UpdateAdScreen() {
  // The cast holds because countdown_ is only ever given the Text found by ShowAdScreen, or null.
  auto* text = static_cast<Text*>(countdown_.Get());
  if (text == nullptr || !showing_) return;
  // Rounded up, so 4.2 seconds left reads "5 s" and 0 appears only once the time is up. The text
  // is touched only when the whole number changes.
  const int left = static_cast<int>(std::ceil(std::max(0.0, showing_->endsAt - world().time().unscaledTime)));
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  text->SetText(std::to_string(left) + " s");
}

void LocalAdMediationSdk::HideAdScreen() {
  if (GameObject* go = adScreen_.Get()) Object::Destroy(go);
  adScreen_ = nullptr;
  countdown_ = nullptr;
}

// ---- banner

void LocalAdMediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
  Record("CreateBanner", {{"unit", unit}, {"position", position == BannerPosition::TopCenter ? "top" : "bottom"}});
  {
    std::lock_guard lock(stateMutex_);
    // One banner exists at a time: a new unit replaces the old one, and later calls naming the old
    // unit are ignored. bannerVisible_ is kept, so a replacement for a shown banner appears as
    // soon as it loads.
    bannerUnit_ = unit;
    bannerCreated_ = true;
    bannerLoaded_ = false;
    bannerRefresh_ = false;
    bannerNextRefresh_ = -1;
  }
  LoadBanner(unit);
}

void LocalAdMediationSdk::LoadBanner(const std::string& unit) {
  {
    std::lock_guard lock(stateMutex_);
    bannerLoading_ = true;
  }
  Lookup("Banner", unit, {{"unit", unit}}, [this, unit](const Answer& a) {
    const Settings s = settings();
    bool visible;
    {
      std::lock_guard lock(stateMutex_);
      bannerLoading_ = false;
      if (unit != bannerUnit_) return;  // a newer banner replaced it
      bannerLoaded_ = a.Succeeded();
      // Read under the lock together with the loaded flag: a banner visible now earns its revenue
      // event with this load, a hidden one when ShowBanner puts it up.
      visible = bannerVisible_;
      // Counted from the answer, not the request: loaded at 100 with 30 seconds between refreshes,
      // the next load is due at 130.
      if (bannerRefresh_) bannerNextRefresh_ = world().time().unscaledTime + s.bannerRefreshSeconds;
      if (!a.Succeeded()) bannerNextRefresh_ = -1;  // no automatic retry: the app retries
    }
    if (a.Succeeded()) {
      AdInfo info = MakeInfo(unit, "BANNER", s.bannerRevenue);
      Post([this, unit, info, visible] {
        Banner.OnAdLoadedEvent.Invoke(unit, info);
        if (visible) Banner.OnAdRevenuePaidEvent.Invoke(unit, info);
      });
    } else {
      AdErrorInfo error{a.code == 0 ? kNoFill : a.code, a.message.empty() ? "No Fill" : a.message};
      Post([this, unit, error] { Banner.OnAdLoadFailedEvent.Invoke(unit, error); });
    }
  });
}

void LocalAdMediationSdk::StartBannerAutoRefresh(const std::string& unit) {
  Record("StartBannerAutoRefresh", {{"unit", unit}});
  std::lock_guard lock(stateMutex_);
  if (unit != bannerUnit_) return;
  bannerRefresh_ = true;
  // With a load still under way nothing is scheduled here; its answer sees bannerRefresh_ and sets
  // the time itself.
  if (bannerLoaded_ && !bannerLoading_) bannerNextRefresh_ = world().time().unscaledTime + settings_.bannerRefreshSeconds;
}

void LocalAdMediationSdk::ShowBanner(const std::string& unit) {
  Record("ShowBanner", {{"unit", unit}});
  bool impression;
  {
    std::lock_guard lock(stateMutex_);
    if (unit != bannerUnit_ || !bannerCreated_) return;
    // Showing a visible banner again pays nothing, and one not yet loaded is paid for when its
    // load succeeds. Hiding and showing a loaded banner counts as a new impression.
    impression = !bannerVisible_ && bannerLoaded_;  // a loaded banner put on screen is paid for
    bannerVisible_ = true;
  }
  if (impression) {
    AdInfo info = MakeInfo(unit, "BANNER", settings().bannerRevenue);
    Post([this, unit, info] { Banner.OnAdRevenuePaidEvent.Invoke(unit, info); });
  }
}

void LocalAdMediationSdk::HideBanner(const std::string& unit) {
  Record("HideBanner", {{"unit", unit}});
  std::lock_guard lock(stateMutex_);
  // Only visibility changes. The banner stays loaded and refreshes go on while hidden, sending
  // load events but no revenue.
  if (unit == bannerUnit_) bannerVisible_ = false;
}

// The width is ignored: every width gets the configured height, before screen density is applied.
float LocalAdMediationSdk::GetAdaptiveBannerHeight(float) const {
  std::lock_guard lock(stateMutex_);
  return settings_.bannerHeight;
}

float LocalAdMediationSdk::GetScreenDensity() const {
  std::lock_guard lock(stateMutex_);
  return settings_.screenDensity;
}

// ---- reading back

LocalAdMediationSdk::Settings LocalAdMediationSdk::settings() const {
  std::lock_guard lock(stateMutex_);
  return settings_;
}
void LocalAdMediationSdk::SetSettings(const Settings& s) {
  std::lock_guard lock(stateMutex_);
  // Takes effect at the next use; a banner refresh already scheduled keeps its time.
  settings_ = s;
}
std::string LocalAdMediationSdk::SdkKey() const {
  std::lock_guard lock(stateMutex_);
  return sdkKey_;
}
std::map<std::string, std::string> LocalAdMediationSdk::ExtraParameters() const {
  std::lock_guard lock(stateMutex_);
  return extra_;
}
std::map<std::string, std::string> LocalAdMediationSdk::UnitExtraParameters(const std::string& unit) const {
  std::lock_guard lock(stateMutex_);
  auto it = unitExtra_.find(unit);
  return it == unitExtra_.end() ? std::map<std::string, std::string>{} : it->second;
}
std::vector<std::string> LocalAdMediationSdk::InitializedUnits() const {
  std::lock_guard lock(stateMutex_);
  return units_;
}
bool LocalAdMediationSdk::BannerVisible() const {
  std::lock_guard lock(stateMutex_);
  // A banner asked for but not loaded does not count as visible, the same test UpdateBannerStrip
  // uses before it looks at Drawing().
  return bannerVisible_ && bannerLoaded_;
}
bool LocalAdMediationSdk::BannerLoaded() const {
  std::lock_guard lock(stateMutex_);
  return bannerLoaded_;
}

}  // namespace eng::sdk
