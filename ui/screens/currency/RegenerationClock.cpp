#include "ui/screens/currency/RegenerationClock.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "framework/services/DateTimeHelper.h"

namespace regeneration {

UtcDateTime ClockOf(const std::optional<std::string>& text) {
  return text ? DateTimeHelper::ToDefaultDateTime(std::string_view(*text)) : DateTimeHelper::MinDateTime;
}

UtcDateTime CountdownClockOf(const std::optional<std::string>& text) {
  if (!text || text->empty()) return UtcDateTime::MinValue();
  return DateTimeHelper::ToDefaultDateTime(std::string_view(*text));
}

std::int32_t WholePeriods(UtcDateTime start, UtcDateTime now, std::int64_t periodSeconds) {
  const double elapsed = std::chrono::duration<double>(now - start).count();
  const float quotient = static_cast<float>(elapsed) / static_cast<float>(periodSeconds);
  if (!std::isfinite(quotient)) return std::numeric_limits<std::int32_t>::min();
  const float whole = std::floor(quotient);
  // 2^31 is the first float past the 32-bit range.
  if (whole >= 2147483648.f) return std::numeric_limits<std::int32_t>::max();
  if (whole < -2147483648.f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(whole);
}

UtcDateTime Advance(UtcDateTime start, std::int32_t periods, std::int64_t periodSeconds) {
  // More seconds than the calendar holds: the sum stops at its end either way, and the
  // product never overflows (a 32-bit product wrapped once the clock passed about 2068).
  constexpr std::int64_t kCalendarSeconds = 10'000LL * 366 * 24 * 3600;
  std::int64_t seconds = 0;
  if (periods > 0 && periodSeconds > 0)
    seconds = periodSeconds > kCalendarSeconds / periods ? kCalendarSeconds : periods * periodSeconds;
  return start + std::chrono::seconds(seconds);
}

}  // namespace regeneration
