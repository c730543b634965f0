#pragma once
// A moment of the calendar, in UTC by convention: 100 ns ticks from 0001-01-01 00:00:00, so it
// holds every date from year 1 to 9999. Stored records use the ends of that range as markers
// ("0001-01-01": no date set), which the clock's own time point (nanoseconds from 1970, about
// 1678 to 2262) cannot hold. Every clock reading converts to one implicitly; the way back is
// explicit, since a moment outside the clock's range has no exact clock reading.
#include <chrono>
#include <compare>
#include <cstdint>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/text/TextFormat.h"

// A duration in the same 100 ns ticks (±29,000 years).
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class UtcDateTime {
 public:
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr UtcDateTime() = default;  // 0001-01-01 00:00:00
  UtcDateTime(eng::UtcTime t)  // NOLINT: every clock reading fits
      : ticks_(std::chrono::floor<TimeSpan>(t.time_since_epoch()).count() + kTicksToEpoch) {}

  // Ticks outside 0 .. kMaxTicks are clamped to the calendar's ends.
  static constexpr UtcDateTime FromTicks(std::int64_t ticks) {
    UtcDateTime d;
    d.ticks_ = ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks);
    return d;
  }
  static UtcDateTime FromFields(const eng::DateTimeFields& f) { return FromTicks(f.ToTicks()); }
  static UtcDateTime FromDate(std::chrono::year_month_day date) {
    eng::DateTimeFields f;
    f.year = static_cast<int>(date.year());
    f.month = static_cast<int>(static_cast<unsigned>(date.month()));
    f.day = static_cast<int>(static_cast<unsigned>(date.day()));
    return FromFields(f);
  }

  static constexpr UtcDateTime MinValue() { return FromTicks(0); }
  static constexpr UtcDateTime MaxValue() { return FromTicks(kMaxTicks); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  eng::DateTimeFields Fields() const { return eng::DateTimeFields::FromTicks(ticks_); }
  std::chrono::year_month_day Date() const {
    const eng::DateTimeFields f = Fields();
    return std::chrono::year_month_day{std::chrono::year{f.year}, std::chrono::month{static_cast<unsigned>(f.month)},
                                       std::chrono::day{static_cast<unsigned>(f.day)}};
  }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

  // The clock's time point; a moment beyond the clock's range is clamped to it.
  eng::UtcTime ToUtcTime() const {
    using Clock = eng::UtcTime::duration;
    constexpr std::int64_t perTick = Clock::period::den / 10'000'000;  // clock units per tick
    static_assert(Clock::period::num == 1 && Clock::period::den % 10'000'000 == 0);
    const std::int64_t sinceEpoch = ticks_ - kTicksToEpoch;
    constexpr std::int64_t limit = std::numeric_limits<Clock::rep>::max() / perTick;
    const std::int64_t clamped = sinceEpoch > limit ? limit : (sinceEpoch < -limit ? -limit : sinceEpoch);
    return eng::UtcTime(Clock(clamped * perTick));
  }

  friend constexpr bool operator==(UtcDateTime a, UtcDateTime b) { return a.ticks_ == b.ticks_; }
  friend constexpr std::strong_ordering operator<=>(UtcDateTime a, UtcDateTime b) { return a.ticks_ <=> b.ticks_; }

  // Adding past either end of the calendar stops at that end.
  template <typename Rep, typename Period>
  friend UtcDateTime operator+(UtcDateTime t, std::chrono::duration<Rep, Period> d) {
    return FromTicks(SaturatingAdd(t.ticks_, std::chrono::duration_cast<TimeSpan>(d).count()));
  }
  template <typename Rep, typename Period>
  friend UtcDateTime operator-(UtcDateTime t, std::chrono::duration<Rep, Period> d) {
    return FromTicks(SaturatingAdd(t.ticks_, -std::chrono::duration_cast<TimeSpan>(d).count()));
  }
  template <typename Rep, typename Period>
  UtcDateTime& operator+=(std::chrono::duration<Rep, Period> d) {
    return *this = *this + d;
  }
  template <typename Rep, typename Period>
  UtcDateTime& operator-=(std::chrono::duration<Rep, Period> d) {
    return *this = *this - d;
  }
  friend constexpr TimeSpan operator-(UtcDateTime a, UtcDateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }

 private:
  static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
  static constexpr std::int64_t kTicksToEpoch = 621'355'968'000'000'000;  // 0001-01-01 to 1970-01-01
  static constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) return std::numeric_limits<std::int64_t>::max();
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) return std::numeric_limits<std::int64_t>::min();
    return a + b;
  }

  std::int64_t ticks_ = 0;
};
