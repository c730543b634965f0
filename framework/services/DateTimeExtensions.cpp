#include "framework/services/DateTimeExtensions.h"

#include <stdexcept>

DateTime DateTimeExtensions::WithDate(DateTime dt, std::optional<int> y, std::optional<int> mo, std::optional<int> d) {
  using namespace std::chrono;
  const auto dp = floor<days>(dt);
  const year_month_day ymd{dp};
  const int year = y.value_or(static_cast<int>(ymd.year()));
  const int month = mo.value_or(static_cast<int>(static_cast<unsigned>(ymd.month())));
  int day = d.value_or(static_cast<int>(static_cast<unsigned>(ymd.day())));
  if (month < 1 || month > 12) throw std::out_of_range("month");
  if (year < 1 || year > 9999) throw std::out_of_range("year");
  const year_month_day_last last{std::chrono::year{year}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
  const int maxDay = static_cast<int>(static_cast<unsigned>(last.day()));
  if (day > maxDay) day = maxDay;
  if (day < 1) throw std::out_of_range("day");
  // Time of day to the millisecond; finer fractions are dropped.
  const auto tod = floor<milliseconds>(dt - dp);
  const year_month_day target{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
  return DateTime(sys_days(target)) + duration_cast<system_clock::duration>(tod);
}
