#pragma once
// Week of the year as the game's resets count it: weeks start on Monday and the first week of
// a year is the first with at least four days in it. Unlike ISO weeks, the last days of
// December never roll into week 1 of the next year (they are week 53 instead).
#include <chrono>

namespace CalendarWeek {

inline int WeekOfYear(std::chrono::year_month_day ymd) {
  using namespace std::chrono;
  const sys_days day{ymd};
  const sys_days jan1{ymd.year() / January / 1};
  const int dayOfYear = static_cast<int>((day - jan1).count());  // 0-based
  // 0 = Sunday ... 6 = Saturday.
  const int dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
  constexpr int firstDayOfWeek = 1;  // Monday
  constexpr int fullDays = 4;
  const int dayForJan1 = dayOfWeek - (dayOfYear % 7);
  int offset = (firstDayOfWeek - dayForJan1 + 14) % 7;
  if (offset != 0 && offset >= fullDays) offset -= 7;
  const int d = dayOfYear - offset;
  if (d >= 0) return d / 7 + 1;
  // Falls in the last week of the previous year.
  const year_month_day dec31{day - days(dayOfYear + 1)};
  return WeekOfYear(dec31);
}

// Whether two days fall in another week of the year or another year: the weekly resets' test.
inline bool IsOtherWeek(std::chrono::year_month_day a, std::chrono::year_month_day b) {
  return WeekOfYear(a) != WeekOfYear(b) || a.year() != b.year();
}

}  // namespace CalendarWeek
