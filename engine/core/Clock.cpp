/*
 * Takes the local offset from the C library's time zone data, in whole minutes with daylight
 * saving included.
 */
#include "engine/core/Clock.h"

#include <ctime>

#include "engine/core/World.h"

namespace eng {

std::chrono::minutes SystemClock::LocalOffset() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::minutes(local.tm_gmtoff / 60);
}

Clock& GetClock() { return World::Current().clock(); }

}  // namespace eng
