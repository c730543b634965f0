#pragma once
// One analytics event: a name and its parameters in the order they were added. It goes to the
// analytics service and, for most events, to the attribution service as well.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "services/TrackingParameter.h"

namespace AdMod {
struct AdImpressionData;
}

class TrackingEvent {
 public:
  TrackingEvent() = default;
  explicit TrackingEvent(std::string eventName) : EventName(std::move(eventName)) {}

  std::string EventName;
  std::vector<TrackingParameter> Parameters;

  void AddParameter(const std::string& name, double value);
  // An empty text is not added.
  void AddParameter(const std::string& name, const std::string& value);
  void AddParameter(const std::string& name, const char* value);
  void AddParameter(const std::string& name, std::int32_t value);

  // Waits one frame, then sends to analytics and attribution. TrackEvent starts it without waiting.
  static eng::Task<void> TrackEventAsync(TrackingEvent event);
  void TrackEvent() const;
  // Waits one frame, then the parameterless analytics form and an attribution event whose token
  // is the name, with "event_name" = the name.
  static eng::Task<void> TrackEventWithoutParamAsync(std::string eventName);
  void TrackEventWithoutParam() const;
  // Sends at once.
  static void TrackEventWithoutParam(const std::string& eventName);

  // Analytics only: "event_name" = the name is added to an event without parameters.
  void TrackEventAnalytics();
  // Attribution only: token = the event name, every parameter a callback parameter.
  void TrackEventAttribution() const;

  const TrackingParameter* Find(const std::string& name) const;

  // Reports one ad's revenue to the attribution service on the main thread: in "USD", with
  // the ad's network and unit, the platform as the revenue's source and the placement given
  // (the ad's own when that is empty).
  static void TrackRevenueAttributionEvent(const AdMod::AdImpressionData& adInfo, const std::string& platform,
                                           const std::string& placement);
};
