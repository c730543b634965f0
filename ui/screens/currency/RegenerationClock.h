#pragma once
// The regeneration arithmetic the hearts and the tickets share: whole periods elapsed since a
// clock text, and that clock moved forward by whole periods.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/services/UtcDateTime.h"

namespace regeneration {

// The clock of a stored text for regeneration: empty or unreadable reads as 2000-01-01.
UtcDateTime ClockOf(const std::optional<std::string>& text);
// The clock of a stored text for a countdown target: empty reads as the calendar's first
// moment, so the target lies in the past.
UtcDateTime CountdownClockOf(const std::optional<std::string>& text);

// floor(elapsed / period), both operands in single precision. An infinite or undefined
// quotient (a period of 0) gives the most negative 32-bit number; a quotient past the 32-bit
// range stops at its top.
std::int32_t WholePeriods(UtcDateTime start, UtcDateTime now, std::int64_t periodSeconds);

// start + periods x period, computed in 64 bits (stops at the calendar's end).
UtcDateTime Advance(UtcDateTime start, std::int32_t periods, std::int64_t periodSeconds);

}  // namespace regeneration
