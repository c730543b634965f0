/*
 * Drives the analytics service from start to shutdown. InitAnalyticsApp begins a dependency check
 * whose answer arrives on another thread; Update polls for it and either finishes the set-up
 * through OnInitialized or waits and checks again. The shared gate is dependencyStatus: until it
 * reads Available, events and user properties are not passed on. Awake must run before
 * InitAnalyticsApp, since it fills the service pointer that the check uses. The ad and attribution
 * handlers turn the records they receive into events and properties.
 */
#include "services/AnalyticsManager.h"

#include <fmt/format.h>

#include "data/service/DataManager.h"
#include "data/storage/GameConfig.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/level/GameplayManager.h"
#include "services/AnalyticsEventName.h"
#include "framework/shell/GameTimeManager.h"
#include "services/TrackingEvent.h"
#include "services/TrackingStageValues.h"
#include "services/UserBehaviorTracker.h"
#include "ui/screens/VictoryPanel.h"

using eng::sdk::AnalyticsParameter;
using eng::sdk::DependencyStatus;

namespace {

// The service's own user property that lets ad personalisation signals through.
constexpr const char* kAllowAdPersonalizationProperty = "allow_personalized_ads";
// The attribution record's install-referrer field, as the analytics event names it.
constexpr const char* kInstallReferrerParameter = "fb_install_referrer";

// The stage values of the player's position, or, for the end-of-level placements, of the level
// that has just ended (the campaign may already have moved on).
TrackingStageValues StageValuesFor(const std::string& placement) {
  // The two names are matched exactly, so an end-of-level placement under another name would
  // report the live position. If level 12 has just ended and the campaign already stands at 13,
  // ad_endgame_inter reports 12 and other placements report 13.
  if (placement == "ad_endgame_reward" || placement == "ad_endgame_inter") {
    TrackingStageValues v;
    v.current_stage = VictoryPanel::LevelDisplay;
    v.era_id = VictoryPanel::EraId;
    v.timeline_id = VictoryPanel::TimeLineId;
    v.current_stage_reset = VictoryPanel::EraLevelStage;
    v.loop_era_number = VictoryPanel::EraLoopAmount;
    return v;
  }
  return TrackingStageValues::Current();
}

// SDK calls never throw into the game: a dropped event is logged quietly, a failed set-up
// step as a warning, and the game goes on.
template <typename F>
void EventGuarded(const std::string& name, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    eng::Log::Debug("analytics event {} dropped: {}", name, e.what());
  }
}

template <typename F>
void SetUpGuarded(const char* what, F&& call) {
  // A throw skips the remaining lines of this one block; the caller carries on with its next
  // set-up step.
  try {
    call();
  } catch (const std::exception& e) {
    eng::Log::Warning("{} set-up failed: {}", what, e.what());
  }
}

// The name is taken by value so that the coroutine keeps its own copy across the wait; a reference
// could point to a string that is gone by the next frame.
eng::Task<void> LogWithoutParamNextFrame(std::string name) {
  auto wait = eng::NextFrame();
  co_await wait;
  // Tested after the wait and not before it, because ResetRunState may have run in between.
  if (!AnalyticsManager::AnalyticsAvailable()) co_return;
  std::vector<AnalyticsParameter> params;
  params.push_back(AnalyticsParameter::Text(AnalyticsEventName::EVENT_NAME, name));
  params.push_back(AnalyticsParameter::Text(AnalyticsEventName::ACTION, name));
  EventGuarded(name, [&] { eng::sdk::Analytics().LogEvent(name, params); });
}

}  // namespace

// The event is created on first use and belongs to no instance, so listeners can register before
// the manager exists. ResetRunState leaves them registered.
eng::Event<>& AnalyticsManager::OnAnalyticsInitialized() {
  static eng::Event<> e;
  return e;
}

void AnalyticsManager::Awake() {
  MonoSingleton::Awake();
  // An instance that is not the registered one leaves here with sdk_ still null, so
  // InitAnalyticsApp must not be called on it.
  if (!IsRegisteredInstance()) return;
  sdk_ = &eng::sdk::Analytics();
  eng::EnsureTaskScheduler();
  // SDK callbacks reach the game through its queue, drained by the scene's instance.
  GameTimeManager::Instance();
}

void AnalyticsManager::OnDestroy() {
  // The handler captures this, so it has to leave the scene event before the object goes;
  // otherwise the next scene load would call into a destroyed manager.
  if (subscribed_) {
    eng::SceneManager::sceneLoaded().Remove(sceneLoadedHandler_);
    subscribed_ = false;
  }
  // The run state is static and shared, so only the registered instance may clear it. A duplicate
  // being destroyed would otherwise shut the gate for the live one.
  if (IsRegisteredInstance()) ResetRunState();
}

// Puts the static state back to its start values for a later instance. Clearing dependencyStatus
// also stops events that are already queued, zeroing fetchCount_ permits another remote fetch, and
// dropping userCampConfig_ makes the next lookup parse the stored text again.
void AnalyticsManager::ResetRunState() {
  IsInitialized = false;
  dependencyStatus = DependencyStatus::UnavailableOther;
  app.clear();
  GetRemoteConfigValueComplete = false;
  userCampConfig_.reset();
  fetchCount_ = 0;
}

// A second call changes nothing: the check starts only from Idle, and subscribed_ keeps a scene
// load from being reported twice.
void AnalyticsManager::InitAnalyticsApp() {
  if (loop_ == LoopState::Idle) BeginDependencyCheck();
  if (!subscribed_) {
    sceneLoadedHandler_ = eng::SceneManager::sceneLoaded().Add([this](eng::Scene* scene, eng::LoadSceneMode) {
      OnSceneLoaded(scene);
    });
    subscribed_ = true;
  }
}

void AnalyticsManager::OnSceneLoaded(eng::Scene* scene) {
  if (scene != nullptr) UserBehaviorTracker::SendSceneLoadTracking(scene->name());
}

void AnalyticsManager::BeginDependencyCheck() {
  // The callback shares ownership of the result and does not touch this, so an answer that comes
  // after the manager is destroyed still has somewhere to go. Each check gets a new result, which
  // keeps a late answer to an earlier check from being taken for the present one.
  auto result = std::make_shared<CheckResult>();
  check_ = result;
  loop_ = LoopState::Checking;
  try {
    // The answer comes on the service's thread; the loop reads it on the main thread.
    sdk_->CheckAndFixDependenciesAsync([result](DependencyStatus s) {
      // The status is written before done. Update tests done first, so once it sees true it reads
      // the answered status and not the initial UnavailableOther.
      result->status = s;
      result->done = true;
    });
  } catch (const std::exception& e) {
    eng::Log::Warning("analytics dependency check could not start: {}", e.what());
    // A check that cannot start is handled like a negative answer. Moving on to Waiting matters,
    // as staying in Checking would mean waiting for a callback that may never come.
    OnInitialized(false);
    loop_ = LoopState::Waiting;
    retryAt_ = eng::Time::unscaledTime() + RetryDelaySeconds;
  }
}

void AnalyticsManager::Update() {
  switch (loop_) {
    case LoopState::Checking:
      if (check_ && check_->done) {
        // Must be set before OnInitialized, because InitializeAnalytics returns at once while the
        // status is not Available.
        dependencyStatus = check_->status;
        check_.reset();
        if (dependencyStatus == DependencyStatus::Available) {
          OnInitialized(true);
          loop_ = LoopState::Done;
        } else {
          eng::Log::Warning("analytics not available ({}); retrying in {} s", eng::sdk::ToString(dependencyStatus),
                            RetryDelaySeconds);
          OnInitialized(false);
          loop_ = LoopState::Waiting;
          // A check that fails at 100 s is repeated in the first update at or after 160 s. The
          // number of tries has no limit.
          retryAt_ = eng::Time::unscaledTime() + RetryDelaySeconds;
        }
      }
      break;
    case LoopState::Waiting:
      if (eng::Time::unscaledTime() >= retryAt_) BeginDependencyCheck();
      break;
    case LoopState::Idle:
    case LoopState::Done:
      break;
  }
}

// Runs with false after each failed check, and with true once per instance, since Update then
// moves to Done.
void AnalyticsManager::OnInitialized(bool ok) {
  IsInitialized = ok;
  if (!ok) return;
  // Collection, the user id and the user properties are set before anyone hears of the
  // ready service: what a listener reports at once (an attribution held until now, with its
  // properties and event) would otherwise reach a service that is not collecting yet.
  InitializeAnalytics();
  OnAnalyticsInitialized().Invoke();
  InitializeCrashReports();
  InitializeCloudMessaging();
  InitializeRemoteConfig();
}

void AnalyticsManager::InitializeAnalytics() {
  if (!AnalyticsAvailable()) return;
  SetUpGuarded("analytics", [&] {
    sdk_->SetUserProperty(kAllowAdPersonalizationProperty, "true");
    sdk_->SetAnalyticsCollectionEnabled(true);
    sdk_->SetUserId(GameConfig::DeviceId());
  });
}

void AnalyticsManager::InitializeCrashReports() {
  SetUpGuarded("crash reports", [&] {
    app = sdk_->DefaultAppName();
    sdk_->SetReportUncaughtExceptionsAsFatal(true);
    sdk_->SetCrashCollectionEnabled(true);
    sdk_->SetCrashUserId(GameConfig::DeviceId());
  });
}

void AnalyticsManager::InitializeCloudMessaging() {
  try {
    // The handlers can fire long after this method has returned. Each queues a copy of its message
    // or token, which outlives the callback's reference, and the life token is tested on the main
    // thread just before this is used.
    const eng::LifeToken life = Lifetime();
    sdk_->SetPushHandlers(
        [this, life](const eng::sdk::PushMessage& m) {
          GameTimeManager::ExecuteOnMainThread([this, life, m] {
            if (!life.expired()) OnMessageReceived(m);
          });
        },
        [this, life](const std::string& token) {
          GameTimeManager::ExecuteOnMainThread([this, life, token] {
            if (!life.expired()) OnTokenReceived(token);
          });
        });
    sdk_->SubscribeTopicAsync("", [](eng::sdk::TaskResult r) { LogTaskCompletion(r, "SubscribeAsync"); });
    sdk_->RequestPushPermissionAsync([](eng::sdk::TaskResult r) { LogTaskCompletion(r, "RequestPermissionAsync"); });
  } catch (const std::exception& e) {
    eng::Log::Warning("push set-up failed: {}", e.what());
  }
}

void AnalyticsManager::OnMessageReceived(const eng::sdk::PushMessage&) {}
void AnalyticsManager::OnTokenReceived(const std::string&) {}
void AnalyticsManager::OnConversionDataSuccess(const std::string&) {}

// Returns true for Completed alone. Being static, it needs no live instance, so the push callbacks
// can use it without a life token.
bool AnalyticsManager::LogTaskCompletion(eng::sdk::TaskResult task, const std::string& operation) {
  switch (task) {
    case eng::sdk::TaskResult::Completed:
      eng::Log::Debug("{} completed", operation);
      return true;
    case eng::sdk::TaskResult::Canceled:
      eng::Log::Debug("{} canceled", operation);
      return false;
    case eng::sdk::TaskResult::Faulted:
      eng::Log::Debug("{} faulted", operation);
      return false;
  }
  return false;
}

// Calls the service at once on the caller's thread, so code in a service callback has to queue it,
// as TrackingFirstLogin does for the device id.
void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
  if (!AnalyticsAvailable()) return;
  try {
    eng::sdk::Analytics().SetUserProperty(name, value);
  } catch (const std::exception& e) {
    eng::Log::Debug("user property {} dropped: {}", name, e.what());
  }
}

// Sends at once on the caller's thread, unlike AnalyticsLogEvent, which queues.
void AnalyticsManager::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!AnalyticsAvailable()) return;
  EventGuarded(name, [&] { sdk_->LogEvent(name, parameters); });
}

void AnalyticsManager::AnalyticsLogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
  if (!AnalyticsAvailable()) return;
  // The queued call holds its own name and parameters, so the caller's objects may go at once. The
  // gate is tested again when the call runs, since the state may have been reset while it waited.
  GameTimeManager::ExecuteOnMainThread([name, parameters = std::move(parameters)] {
    if (AnalyticsAvailable()) EventGuarded(name, [&] { eng::sdk::Analytics().LogEvent(name, parameters); });
  });
}

void AnalyticsManager::AnalyticsLogEventWithoutParam(const std::string& name) {
  if (!AnalyticsAvailable()) return;
  GameTimeManager::ExecuteOnMainThread([name] { LogWithoutParamNextFrame(name).Forget(); });
}

// Sends the login event, then describes the player through user properties. Without player data
// the play-day and stage properties are left out and the others still go.
void AnalyticsManager::TrackingFirstLogin() {
  UserBehaviorTracker::SendLoginTracking();
  const auto& pd = DataManager::PlayerData;
  SetUserProperty("data_version", eng::Application::version());
  if (pd) {
    SetUserProperty("day_play", std::to_string(pd->DayPlayCount));
  }
  SetUserProperty("device_id", GameConfig::DeviceId());
  if (pd) {
    // The stored current_stage wins, and the level in the player data serves when nothing is
    // stored. With 14 stored and LevelDisplay at 15, the property is 14.
    SetUserProperty("current_stage", std::to_string(eng::PlayerPrefs::GetInt("current_stage", pd->LevelDisplay)));
    if (pd->LevelSaveData) {
      SetUserProperty("timeline_id", std::to_string(pd->LevelSaveData->TimeLineIdDisplay));
      SetUserProperty("era_id", std::to_string(pd->LevelSaveData->EraId));
      SetUserProperty("current_stage_reset", std::to_string(pd->LevelSaveData->EraLevelStage));
    }
  }
  // Counts calls in the stored settings, from 0 to 1 on the first one. The count does not depend
  // on the gate, so it goes up even when the properties above were dropped.
  eng::PlayerPrefs::SetInt("login_time", eng::PlayerPrefs::GetInt("login_time", 0) + 1);
  try {
    eng::sdk::Attribution().GetAdidAsync([](std::optional<std::string> adid) {
      // A missing id and an empty one both become Unknown. Nothing here captures the manager, so
      // the answer may arrive after it is gone.
      std::string value = adid && !adid->empty() ? *adid : std::string("Unknown");
      GameTimeManager::ExecuteOnMainThread([value] { SetUserProperty("attrio_device_id", value); });
    });
  } catch (const std::exception& e) {
    eng::Log::Debug("attribution device id query failed: {}", e.what());
  }
}

std::string AnalyticsManager::GetAdTypeText(AdMod::AdType type) {
  switch (type) {
    case AdMod::AdType::INTERSTITIAL: return "ad_interstitial";
    case AdMod::AdType::REWARDED: return "ad_rewarded";
    case AdMod::AdType::BANNER: return "ad_banner";
    case AdMod::AdType::MREC: return "ad_mrec";
    case AdMod::AdType::APP_OPEN: return "ad_app_open";
  }
  // Reached for a value with no case above, so a new ad type reads Unknown until it gets its own
  // text.
  return "Unknown";
}

void AnalyticsManager::OnAdImpression(const AdMod::AdImpressionData& impression) {
  const TrackingStageValues s = StageValuesFor(impression.Placement);
  TrackingEvent e(AnalyticsEventName::AD_IMPRESSION);
  e.AddParameter(AnalyticsEventName::AD_PLATFORM, impression.Platform);
  e.AddParameter(AnalyticsEventName::AD_SOURCE, impression.NetworkName);
  e.AddParameter(AnalyticsEventName::AD_UNIT_NAME, impression.AdUnitIdentifier);
  e.AddParameter(AnalyticsEventName::AD_REVENUE, impression.Revenue);
  e.AddParameter(AnalyticsEventName::REVENUE_PRECISION, impression.RevenuePrecision);
  e.AddParameter(AnalyticsEventName::PLACEMENT, impression.Placement);
  e.AddParameter(AnalyticsEventName::AD_FORMAT, impression.AdFormat);
  // The currency is fixed: Revenue is sent as it comes, without conversion, and labelled as US
  // dollars.
  e.AddParameter(AnalyticsEventName::CURRENCY, "USD");
  e.AddParameter(AnalyticsEventName::AD_SESSION_ID, impression.SessionId);
  // The play id is read live for every placement, including the end-of-level ones whose stage
  // values come from VictoryPanel.
  e.AddParameter(AnalyticsEventName::PLAY_ID, GameplayManager::PlayID);
  e.AddParameter(AnalyticsEventName::CURRENT_STAGE, s.current_stage);
  e.AddParameter(AnalyticsEventName::ERA_ID, s.era_id);
  e.AddParameter(AnalyticsEventName::TIMELINE_ID, s.timeline_id);
  e.AddParameter(AnalyticsEventName::CURRENT_STAGE_RESET, s.current_stage_reset);
  e.AddParameter(AnalyticsEventName::LOOP_ERA_NUMBER, s.loop_era_number);
  e.TrackEventAnalytics();
}

// The event name comes with the record, so one method serves different ad events. The whole
// parameter set is added each time, error fields and revenue included.
void AnalyticsManager::SendTrackingAdsEvent(const AdMod::AdEventInfo& info) {
  const TrackingStageValues s = StageValuesFor(info.Placement);
  TrackingEvent e(info.EventName);
  e.AddParameter(AnalyticsEventName::AD_PLATFORM, info.Platform);
  e.AddParameter(AnalyticsEventName::ERROR_CODE, info.ErrorCode);
  e.AddParameter(AnalyticsEventName::ERROR_MESSAGE, info.ErrorMessage);
  e.AddParameter(AnalyticsEventName::PLACEMENT, info.Placement);
  e.AddParameter(AnalyticsEventName::AD_SESSION_ID, info.SessionId);
  e.AddParameter(AnalyticsEventName::CURRENT_STAGE, s.current_stage);
  e.AddParameter(AnalyticsEventName::ERA_ID, s.era_id);
  e.AddParameter(AnalyticsEventName::TIMELINE_ID, s.timeline_id);
  e.AddParameter(AnalyticsEventName::PLAY_ID, GameplayManager::PlayID);
  e.AddParameter(AnalyticsEventName::CURRENT_STAGE_RESET, s.current_stage_reset);
  e.AddParameter(AnalyticsEventName::LOOP_ERA_NUMBER, s.loop_era_number);
  e.AddParameter(AnalyticsEventName::AD_SOURCE, info.Source);
  e.AddParameter(AnalyticsEventName::AD_UNIT_NAME, info.UnitName);
  e.AddParameter(AnalyticsEventName::AD_FORMAT, info.Format);
  e.AddParameter(AnalyticsEventName::CURRENCY, "USD");
  e.AddParameter(AnalyticsEventName::AD_REVENUE, info.Revenue);
  e.AddParameter(AnalyticsEventName::REVENUE_PRECISION, info.RevenuePrecision);
  e.TrackEventAnalytics();
}

void AnalyticsManager::OnAttributionChanged(const std::optional<eng::sdk::AttributionRecord>& attribution) {
  if (!attribution) return;
  try {
    const auto& a = *attribution;
    // The properties go to the service now while the event below is queued, so they are handed
    // over before the event is logged.
    SetUserProperty("network", a.network);
    SetUserProperty("campaign", a.campaign);
    SetUserProperty("adgroup", a.adgroup);
    SetUserProperty("creative", a.creative);
    SetUserProperty("clicklabel", a.clickLabel);
    std::vector<AnalyticsParameter> params;
    params.push_back(AnalyticsParameter::Text("trackertoken", a.trackerToken));
    params.push_back(AnalyticsParameter::Text("trackername", a.trackerName));
    params.push_back(AnalyticsParameter::Text(kInstallReferrerParameter, a.fbInstallReferrer));
    params.push_back(AnalyticsParameter::Text("costType", a.costType));
    // An absent amount goes out as empty text and not as 0, which keeps an unknown cost apart from
    // a cost of nothing.
    params.push_back(AnalyticsParameter::Text("costAmount", a.costAmount ? fmt::format("{}", *a.costAmount) : std::string()));
    params.push_back(AnalyticsParameter::Text("costCurrency", a.costCurrency));
    AnalyticsLogEvent(AnalyticsEventName::CALLBACK_ATTRIO_ATRIBUTES, std::move(params));
  } catch (const std::exception& e) {
    eng::Log::Debug("attribution record not reported: {}", e.what());
  }
}
