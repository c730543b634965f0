/*
 * Passes event calls to the platform that AuthUtility looks up. An increment takes no callback, so
 * its caller learns no outcome. Both fetches wrap their callback with AdaptCompletion, which lets
 * a caller pass an empty one.
 */
#include "framework/services/EventUtility.h"

#include "framework/services/AuthUtility.h"
#include "framework/services/Completion.h"

void EventUtility::IncrementEvent(const std::string& eventId, std::uint32_t steps) {
  AuthUtility::Platform().IncrementEvent(eventId, steps);
}

void EventUtility::FetchEvent(const std::string& eventId,
                              std::function<void(eng::ResponseStatus, std::optional<eng::GameEvent>)> onComplete) {
  AuthUtility::Platform().FetchEvent(eng::DataSource::ReadNetworkOnly, eventId,
                                     AdaptCompletion(std::move(onComplete)));
}

void EventUtility::FetchAllEvents(std::function<void(eng::ResponseStatus, std::vector<eng::GameEvent>)> onComplete) {
  AuthUtility::Platform().FetchAllEvents(eng::DataSource::ReadNetworkOnly,
                                         AdaptCompletion(std::move(onComplete)));
}
