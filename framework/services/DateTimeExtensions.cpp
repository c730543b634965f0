/*
 * Changes the date of a moment by splitting it into fields, checking the new date and joining the
 * fields again.
 */
#include "framework/services/DateTimeExtensions.h"

#include <stdexcept>

UtcDateTime DateTimeExtensions::WithDate(UtcDateTime dt, std::optional<int> y, std::optional<int> mo,
                                         std::optional<int> d) {
  using namespace std::chrono;
  eng::DateTimeFields f = dt.Fields();
  const int year = y.value_or(f.year);
  const int month = mo.value_or(f.month);
  int day = d.value_or(f.day);
  // Checked before the month's last day is computed, which has a meaning only for a valid month.
  if (month < 1 || month > 12) throw std::out_of_range("month");
  if (year < 1 || year > 9999) throw std::out_of_range("year");
  const year_month_day_last last{std::chrono::year{year}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
  const int maxDay = static_cast<int>(static_cast<unsigned>(last.day()));
  // 2024-01-31 with month 2 becomes 2024-02-29. A day below 1 is not raised but throws.
  if (day > maxDay) day = maxDay;
  if (day < 1) throw std::out_of_range("day");
  f.year = year;
  f.month = month;
  f.day = day;
  // Time of day to the millisecond; finer fractions are dropped.
  f.ticks -= f.ticks % 10'000;
  return UtcDateTime::FromFields(f);
}
