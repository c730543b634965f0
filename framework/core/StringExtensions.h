#pragma once
// Text helpers. Texts are UTF-8; lengths and indices count UTF-16 code units, as the rest of
// the game's text code does. An "absent" text is a null pointer.
#include <string>
#include <string_view>

class StringExtensions {
 public:
  static bool IsNullOrWhiteSpace(const std::string* val) { return val == nullptr || IsNullOrWhiteSpace(std::string_view(*val)); }
  static bool IsNullOrWhiteSpace(std::string_view val);
  static bool IsNullOrEmpty(const std::string* value) { return value == nullptr || value->empty(); }
  static bool IsNullOrEmpty(std::string_view value) { return value.empty(); }
  static bool IsBlank(const std::string* val) { return IsNullOrWhiteSpace(val); }
  static bool IsBlank(std::string_view val) { return IsNullOrWhiteSpace(val); }
  static std::string OrEmpty(const std::string* val) { return val ? *val : std::string(); }

  // The first maxLength characters; unchanged when blank or short enough. A negative
  // maxLength on a non-blank text throws std::out_of_range.
  static std::string Shorten(std::string_view val, int maxLength);
  // Characters [startIndex, endIndex); a negative endIndex counts from the end. Throws
  // std::invalid_argument for a blank text and std::out_of_range naming the bad index.
  static std::string Slice(std::string_view val, int startIndex, int endIndex);
  // Letters, digits, "_" (and "." when allowed); never starts with a digit or a period and
  // never ends with a period.
  static std::string ConvertToAlphanumeric(std::string_view input, bool allowPeriods = false);

  static std::string RichColor(std::string_view text, std::string_view color);
  static std::string RichSize(std::string_view text, int size);
  static std::string RichBold(std::string_view text);
  static std::string RichItalic(std::string_view text);
  static std::string RichUnderline(std::string_view text);
  static std::string RichStrikethrough(std::string_view text);
  static std::string RichFont(std::string_view text, std::string_view font);
  static std::string RichAlign(std::string_view text, std::string_view align);
  static std::string RichGradient(std::string_view text, std::string_view color1, std::string_view color2);
  static std::string RichRotation(std::string_view text, float angle);
  static std::string RichSpace(std::string_view text, float space);
};
