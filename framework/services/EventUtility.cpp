#include "framework/services/EventUtility.h"

#include "framework/services/AuthUtility.h"

void EventUtility::IncrementEvent(const std::string& eventId, std::uint32_t steps) {
  AuthUtility::Platform().IncrementEvent(eventId, steps);
}

void EventUtility::FetchEvent(const std::string& eventId,
                              std::function<void(eng::ResponseStatus, std::optional<eng::GameEvent>)> onComplete) {
  AuthUtility::Platform().FetchEvent(eng::DataSource::ReadNetworkOnly, eventId,
                                     [onComplete](eng::ResponseStatus s, std::optional<eng::GameEvent> e) {
                                       if (onComplete) onComplete(s, std::move(e));
                                     });
}

void EventUtility::FetchAllEvents(std::function<void(eng::ResponseStatus, std::vector<eng::GameEvent>)> onComplete) {
  AuthUtility::Platform().FetchAllEvents(eng::DataSource::ReadNetworkOnly,
                                         [onComplete](eng::ResponseStatus s, std::vector<eng::GameEvent> all) {
                                           if (onComplete) onComplete(s, std::move(all));
                                         });
}
