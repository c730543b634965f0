#pragma once
// Display texts: localised terms by key (with "\n" in a term read as a line break) and short
// texts for large counts (1,250 -> "1.2K").
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextFormat.h"

class TextUtility {
 public:
  TextUtility() = delete;

  // The term of the current language; the key itself when the term is empty or missing.
  static std::string GetI2(std::string_view key);
  // The term formatted with "{0}"-style values; the term unformatted when formatting fails.
  static std::string GetI2Format(std::string_view key, std::span<const eng::FormatArg> values);
  static std::string GetI2Format(std::string_view key, std::initializer_list<eng::FormatArg> values) {
    return GetI2Format(key, std::span<const eng::FormatArg>(values.begin(), values.size()));
  }
  // Every float is one value, however many there are.
  static std::string GetI2Format(std::string_view key, const std::vector<float>& values);

  // Below 1000 the plain number; above, K/M/B/T/a with one decimal, truncated: 1999 -> "1.9K".
  static std::string ToShortNumberString(std::int64_t num);
  // Below 10,000 grouped digits ("9,999"); above, K/M/B/T/a with at most two decimals.
  static std::string ToShortThreeDecimalNumberString(std::int64_t num);
};
