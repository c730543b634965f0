#pragma once
// The days of the week of the weekend sale: Sunday 0, Monday 1 ... Saturday 6.
#include <cstdint>
#include <optional>
#include <vector>

struct WeekendSaleDaysData {
  std::optional<std::vector<std::int32_t>> Days;
};
