/*
 * Turns term keys and large counts into display text. Both GetI2Format overloads here build on
 * GetI2, so the key fallback and line breaks apply to them too. The two number formats share
 * ScaleOf and differ in their threshold and decimals.
 */
#include "framework/shell/TextUtility.h"

#include <cmath>

#include "engine/i18n/Localization.h"

namespace {

// Replaces backslash plus n with one line feed; any other backslash, even a final one, is kept.
std::string WithLineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

struct Scale {
  double divisor;
  const char* suffix;
};

// Expects at least 1000, as smaller numbers would also get K.
Scale ScaleOf(std::int64_t num) {
  if (num > 999'999'999'999'999LL) return {1e15, "a"};
  if (num > 999'999'999'999LL) return {1e12, "T"};
  if (num > 999'999'999LL) return {1e9, "B"};
  if (num > 999'999LL) return {1e6, "M"};
  return {1e3, "K"};
}

}  // namespace

std::string TextUtility::GetI2(std::string_view key) {
  std::string text = eng::Localization::Current().GetTranslation(key);
  if (text.empty()) return std::string(key);
  return WithLineBreaks(std::move(text));
}

std::string TextUtility::GetI2Format(std::string_view key, std::span<const eng::FormatArg> values) {
  std::string text = GetI2(key);
  if (values.empty()) return text;
  try {
    // Run again because the inserted values may carry their own written line breaks.
    return WithLineBreaks(eng::TextFormat::Composite(text, values));
  } catch (const eng::FormatError&) {
    return text;
  }
}

std::string TextUtility::GetI2Format(std::string_view key, const std::vector<float>& values) {
  std::vector<eng::FormatArg> args(values.begin(), values.end());
  return GetI2Format(key, std::span<const eng::FormatArg>(args));
}

std::string TextUtility::ToShortNumberString(std::int64_t num) {
  if (num < 1000) return std::to_string(num);
  const Scale s = ScaleOf(num);
  // Truncated, never rounded up: 1,999,999 gives 1.999999, then 19 tenths, so "1.9M". Negative
  // numbers returned above in full.
  const double q = std::trunc(static_cast<double>(num) / s.divisor * 10.0) / 10.0;
  return eng::TextFormat::Number(q, "0.#") + s.suffix;
}

std::string TextUtility::ToShortThreeDecimalNumberString(std::int64_t num) {
  if (num < 10000) return eng::TextFormat::Integer(num, "N0");
  const Scale s = ScaleOf(num);
  // Cut to three decimals before formatting: 1,234,567 becomes 1.234 and shows as "1.23M".
  const double q = std::trunc(static_cast<double>(num) / s.divisor * 1000.0) / 1000.0;
  return eng::TextFormat::Number(q, "0.##") + s.suffix;
}
