#pragma once
// The one place that turns moments into stored texts and back, durations into timer texts,
// and runs the per-frame countdowns of timed features.
//
// Moments are UtcDateTime values (years 1 to 9999) held in UTC by convention. Stored texts
// always use the fixed "yyyy-MM-dd HH:mm:ss" form (ASCII digits, "-" and ":"), whatever the
// device language, so a record written on one device reads the same on any other.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Clock.h"
#include "framework/services/TimeDisplayFormat.h"
#include "framework/services/UtcDateTime.h"

class DateTimeHelper {
 public:
  // 2000-01-01 00:00:00: the earliest moment a stored text holds, and what an unreadable text reads as.
  static constexpr UtcDateTime MinDateTime = UtcDateTime::FromTicks(630'822'816'000'000'000);
  // "No date set": a date read as the calendar's first moment ("0001-01-01"). Not MinDateTime,
  // which is what an empty or unreadable text reads as.
  static constexpr bool IsNoDateSet(UtcDateTime t) { return t == UtcDateTime::MinValue(); }
  static constexpr const char* MomentFormat = "yyyy-MM-dd HH:mm:ss";
  static constexpr const char* DayFormat = "yyyy-MM-dd";

  static std::string ToDefaultString(UtcDateTime dateTime);
  static std::string ToDefaultDateString(UtcDateTime dateTime);
  // The round-trip form of a moment as the device's clock shows it: local time with seven
  // fraction digits and the offset ("2026-01-05T17:00:00.0000000+07:00"). `utc` is the
  // moment, `offset` the local time minus UTC. ParseGeneral(text, true) reads it back.
  static std::string ToRoundTripString(UtcDateTime utc, std::chrono::minutes offset);
  // Exact moment form first (no time-zone shift); otherwise the general parser, which converts
  // a text carrying an offset or "Z" to UTC. Anything unreadable gives MinDateTime.
  static UtcDateTime ToDefaultDateTime(std::string_view dateTimeString);
  static UtcDateTime ToDefaultDate(std::string_view dateString);
  // The same for an absent (null) text.
  static UtcDateTime ToDefaultDateTime(const std::string* dateTimeString) {
    return dateTimeString ? ToDefaultDateTime(std::string_view(*dateTimeString)) : MinDateTime;
  }

  static std::string FormatTime(TimeSpan timeSpan, TimeDisplayFormat format);
  static std::string FormatTime(TimeSpan timeSpan, int numberElements, bool timeChar);

  // Counts down to `nextTime` (UTC) once per frame. The first pass runs inside the call: an
  // end time already past gives countDown("00:00") and action() before the call returns.
  // Each later pass runs in the update phase of the next frame. A cancelled token ends the
  // task quietly (no further callback); a failing callback ends it with that failure.
  static eng::Task<void> CountDownTask(UtcDateTime nextTime, std::function<void(const std::string&)> countDown,
                                       std::function<void()> action, eng::CancellationToken cancellationToken = {},
                                       TimeDisplayFormat displayFormat = TimeDisplayFormat::Standard);

  // "GMT+7.00", "GMT-3.50": the device's offset from UTC in hours.
  static std::string GetTimeZone();

  // The general date parser: ISO 8601 dates and date-times ("2024-03-05", "2024-03-05T14:07",
  // "2024-03-05 14:07:09.250", "2024/03/05"), optionally ending in "Z" or an offset
  // ("+07:00", "-0330", "+07"). With `adjustToUniversal` an offset is converted to UTC;
  // without, the clock reading is taken as written.
  static std::optional<UtcDateTime> ParseGeneral(std::string_view text, bool adjustToUniversal);
};
