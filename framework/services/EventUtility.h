#pragma once
// Game-services events (counters kept by the platform). Reads go to the network only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/GameServicesPlatform.h"

class EventUtility {
 public:
  static void IncrementEvent(const std::string& eventId, std::uint32_t steps);
  static void FetchEvent(const std::string& eventId, std::function<void(eng::ResponseStatus, std::optional<eng::GameEvent>)> onComplete);
  static void FetchAllEvents(std::function<void(eng::ResponseStatus, std::vector<eng::GameEvent>)> onComplete);
};
