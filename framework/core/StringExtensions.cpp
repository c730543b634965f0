/*
 * Tests, cuts, filters and wraps UTF-8 text. The blank test decodes code points through IsSpace,
 * and Shorten and Slice both run it before they look at their numbers. Those two measure and cut
 * in UTF-16 units, while the filter works on decoded code points. The tag builders only format
 * their arguments and keep no state.
 */
#include "framework/core/StringExtensions.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Utf.h"

namespace {
// Takes a decoded code point, not a byte, since most of these values span several bytes in UTF-8.
// The zero-width space 0x200B lies just past the 0x2000 range, so a text made of it is not blank.
bool IsSpace(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}
// Shortest round-trip text of a float, as the game writes numbers in tags ("12", "1.5").
std::string Num(float v) { return fmt::format("{}", v); }
}  // namespace

bool StringExtensions::IsNullOrWhiteSpace(std::string_view val) {
  std::size_t pos = 0;
  // DecodeUtf8 moves pos forward itself, so the loop has no increment. An empty text never enters
  // it and counts as blank.
  while (pos < val.size())
    if (!IsSpace(eng::DecodeUtf8(val, pos))) return false;
  return true;
}

std::string StringExtensions::Shorten(std::string_view val, int maxLength) {
  // Tested before the range check, so a blank text comes back whole even with a negative
  // maxLength.
  if (IsBlank(val)) return std::string(val);
  if (maxLength < 0) throw std::out_of_range("maxLength");
  // The cast relies on the negative check above: -1 would turn into a huge size and pass as long
  // enough.
  if (static_cast<std::size_t>(maxLength) >= eng::Utf16Length(val)) return std::string(val);
  return eng::Utf16Substring(val, 0, static_cast<std::size_t>(maxLength));
}

std::string StringExtensions::Slice(std::string_view val, int startIndex, int endIndex) {
  if (IsBlank(val)) throw std::invalid_argument("val: Value cannot be null or empty.");
  const int length = static_cast<int>(eng::Utf16Length(val));
  if (startIndex < 0 || startIndex > length - 1) throw std::out_of_range("startIndex");
  // With "abcdef", 1 and -1, the end becomes 5 and the result is "bcde". An end still negative
  // after this is below startIndex and throws.
  if (endIndex < 0) endIndex += length;
  // Equal indices pass and give an empty text.
  if (endIndex < startIndex || endIndex > length) throw std::out_of_range("endIndex");
  return eng::Utf16Substring(val, static_cast<std::size_t>(startIndex), static_cast<std::size_t>(endIndex - startIndex));
}

std::string StringExtensions::ConvertToAlphanumeric(std::string_view input, bool allowPeriods) {
  std::string out;
  std::size_t pos = 0;
  while (pos < input.size()) {
    const char32_t c = eng::DecodeUtf8(input, pos);
    const bool keep = eng::IsLetterOrDigit(c) || c == U'_' || (allowPeriods && c == U'.');
    if (!keep) continue;
    // Looks at what has been kept so far, not at the input position: with periods allowed,
    // "1.2ab3." drops "1.2", keeps "ab3." and then loses the last period.
    if (out.empty() && (eng::IsDigit(c) || c == U'.')) continue;
    eng::AppendUtf8(out, c);
  }
  while (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

std::string StringExtensions::RichColor(std::string_view t, std::string_view c) { return fmt::format("<color={}>{}</color>", c, t); }
std::string StringExtensions::RichSize(std::string_view t, int size) { return fmt::format("<size={}>{}</size>", size, t); }
std::string StringExtensions::RichBold(std::string_view t) { return fmt::format("<b>{}</b>", t); }
std::string StringExtensions::RichItalic(std::string_view t) { return fmt::format("<i>{}</i>", t); }
std::string StringExtensions::RichUnderline(std::string_view t) { return fmt::format("<u>{}</u>", t); }
std::string StringExtensions::RichStrikethrough(std::string_view t) { return fmt::format("<s>{}</s>", t); }
std::string StringExtensions::RichFont(std::string_view t, std::string_view f) { return fmt::format("<font={}>{}</font>", f, t); }
std::string StringExtensions::RichAlign(std::string_view t, std::string_view a) { return fmt::format("<align={}>{}</align>", a, t); }
std::string StringExtensions::RichGradient(std::string_view t, std::string_view c1, std::string_view c2) {
  return fmt::format("<gradient={},{}>{}</gradient>", c1, c2, t);
}
std::string StringExtensions::RichRotation(std::string_view t, float angle) { return fmt::format("<rotate={}>{}</rotate>", Num(angle), t); }
std::string StringExtensions::RichSpace(std::string_view t, float space) { return fmt::format("<space={}>{}</space>", Num(space), t); }
