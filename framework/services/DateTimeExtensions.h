#pragma once
// Changing the calendar date of a moment.
#include <optional>

#include "framework/services/DateTimeHelper.h"

class DateTimeExtensions {
 public:
  // Year, month and day replaced where given (the day lowered to the month's length); the
  // time of day kept to the millisecond. A month outside 1-12 or a year outside 1-9999 throws
  // std::out_of_range.
  static UtcDateTime WithDate(UtcDateTime dt, std::optional<int> year = std::nullopt, std::optional<int> month = std::nullopt,
                           std::optional<int> day = std::nullopt);
};
