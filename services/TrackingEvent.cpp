/*
 * Builds an event from typed parameters and sends it to analytics and attribution. The usual path
 * is TrackEvent, which copies the event into a coroutine that waits a frame and then sends to
 * analytics first and attribution second. The TrackEventAnalytics and TrackEventAttribution
 * methods can also be called directly and send without the wait.
 */
#include "services/TrackingEvent.h"

#include "engine/async/Waits.h"
#include "services/AnalyticsEventName.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/ads/AdImpressionData.h"

void TrackingEvent::AddParameter(const std::string& name, double value) {
  Parameters.push_back(TrackingParameter::Real(name, value));
}

void TrackingEvent::AddParameter(const std::string& name, const std::string& value) {
  if (value.empty()) return;
  Parameters.push_back(TrackingParameter::Text(name, value));
}

void TrackingEvent::AddParameter(const std::string& name, const char* value) {
  // Building a std::string from null is undefined behaviour, so this check must come first.
  if (value == nullptr) return;
  AddParameter(name, std::string(value));
}

void TrackingEvent::AddParameter(const std::string& name, std::int32_t value) {
  Parameters.push_back(TrackingParameter::Integer(name, value));
}

const TrackingParameter* TrackingEvent::Find(const std::string& name) const {
  for (const auto& p : Parameters)
    if (p.ParameterName == name) return &p;
  return nullptr;
}

// Taken by value: the coroutine outlives the caller's event, and a reference would dangle after
// the wait.
eng::Task<void> TrackingEvent::TrackEventAsync(TrackingEvent event) {
  auto wait = eng::NextFrame();
  co_await wait;
  // Analytics runs first and may add "event_name" to an empty event, so attribution then carries
  // that parameter too.
  event.TrackEventAnalytics();
  event.TrackEventAttribution();
}

void TrackingEvent::TrackEvent() const { TrackEventAsync(*this).Forget(); }

eng::Task<void> TrackingEvent::TrackEventWithoutParamAsync(std::string eventName) {
  auto wait = eng::NextFrame();
  co_await wait;
  TrackEventWithoutParam(eventName);
}

void TrackingEvent::TrackEventWithoutParam() const { TrackEventWithoutParamAsync(EventName).Forget(); }

void TrackingEvent::TrackEventWithoutParam(const std::string& eventName) {
  AnalyticsManager::AnalyticsLogEventWithoutParam(eventName);
  eng::sdk::AttributionEvent attribution(eventName);
  attribution.AddCallbackParameter(AnalyticsEventName::EVENT_NAME, eventName);
  if (AttributionManager::Instance() != nullptr) AttributionManager::TrackEvent(attribution);
}

void TrackingEvent::TrackEventAnalytics() {
  // Changes the event itself, so a second call finds the parameter and does not add it again.
  if (Parameters.empty()) AddParameter(AnalyticsEventName::EVENT_NAME, EventName);
  std::vector<eng::sdk::AnalyticsParameter> params;
  params.reserve(Parameters.size());
  for (const auto& p : Parameters) params.push_back(p.ToAnalyticsParameter());
  AnalyticsManager::AnalyticsLogEvent(EventName, std::move(params));
}

void TrackingEvent::TrackEventAttribution() const {
  eng::sdk::AttributionEvent attribution(EventName);
  // Attribution takes text only, so numbers go through GetValue: a real 1.5 becomes "1.50".
  for (const auto& p : Parameters) attribution.AddCallbackParameter(p.ParameterName, p.GetValue());
  if (AttributionManager::Instance() != nullptr) AttributionManager::TrackEvent(attribution);
}

void TrackingEvent::TrackRevenueAttributionEvent(const AdMod::AdImpressionData& adInfo, const std::string& platform,
                                                 const std::string& placement) {
  AttributionManager::TrackAdRevenue(
      AttributionManager::RevenueRecord(adInfo, platform, placement.empty() ? adInfo.Placement : placement));
}
