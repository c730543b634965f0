#pragma once
// How a timer label writes a duration.
#include <cstdint>

enum class TimeDisplayFormat : std::int32_t { Standard = 0, Compact = 1, LessStandard = 2, DayHourMinute = 3 };
