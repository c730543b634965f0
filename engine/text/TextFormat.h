#pragma once
// Number, date and composite ("{0:N0}") formatting in the invariant culture (or a named one),
// the way the game's texts were written: standard formats N, F, D, G, X, P; custom patterns such as
// "0.#", "0.##", "#,##0.00"; date patterns such as "dd/MM/yyyy HH:mm".
//
// Rounding: a double is first reduced to 15 significant digits (a float to 7), then rounded
// at the requested decimal place with ties away from zero. So 2.5 "N0" is "3", 0.125 "0.##"
// is "0.13" and 1.005 "0.00" is "1.01" (its binary value is 1.00499..., but its 15-digit
// form is 1.005). A value that rounds to zero carries no minus sign.
#include <chrono>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// The calendar fields of a date and time (what a date pattern prints), read without any
// time-zone shift. Moments themselves are held elsewhere: the clock's time point, or the
// game's 100 ns ticks from year 1 (FromTicks / ToTicks), which reach years 1 to 9999.
struct DateTimeFields {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int ticks = 0;  // 100 ns units within the second, 0..9'999'999
  bool utc = true;

  static DateTimeFields FromUtc(std::chrono::system_clock::time_point t);
  std::chrono::system_clock::time_point ToUtc() const;
  // 100 ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian calendar).
  static DateTimeFields FromTicks(std::int64_t ticksFromYearOne);
  std::int64_t ToTicks() const;
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
};

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One value handed to a composite format.
class FormatArg {
 public:
  FormatArg() = default;  // null: formats as nothing
  FormatArg(std::nullptr_t) {}
  FormatArg(bool v) : value_(v) {}
  FormatArg(int v) : value_(Int{v, 32}) {}
  FormatArg(long v) : value_(Int{v, 64}) {}
  FormatArg(long long v) : value_(Int{static_cast<std::int64_t>(v), 64}) {}
  FormatArg(short v) : value_(Int{v, 16}) {}
  FormatArg(unsigned v) : value_(static_cast<std::uint64_t>(v)) {}
  FormatArg(unsigned long v) : value_(static_cast<std::uint64_t>(v)) {}
  FormatArg(unsigned long long v) : value_(static_cast<std::uint64_t>(v)) {}
  FormatArg(float v) : value_(v) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const DateTimeFields& v) : value_(v) {}

  // Formats this value with a format string ("" for the default form).
  std::string ToString(std::string_view format = {}) const;

 private:
  struct Int {
    std::int64_t v;
    int bits;
  };
  std::variant<std::monostate, bool, Int, std::uint64_t, float, double, std::string, DateTimeFields> value_;
};

// How one culture writes numbers and dates. The invariant culture is the default of every
// call; a call that names a culture formats in it.
struct Culture {
  std::string name;  // "" for the invariant culture, "en-US"
  char decimalSeparator = '.';
  char groupSeparator = ',';
  std::string percentSuffix = " %";
  // The standard date formats: d, D, t, T; f, F, g, G combine them; M and Y.
  std::string shortDatePattern, longDatePattern, shortTimePattern, longTimePattern, monthDayPattern, yearMonthPattern;

  static const Culture& Invariant();
  static const Culture& EnUS();
};

class TextFormat {
 public:
  static std::string Number(double value, std::string_view format = {});
  static std::string Number(float value, std::string_view format = {});
  static std::string Integer(std::int64_t value, std::string_view format = {});
  static std::string Unsigned(std::uint64_t value, std::string_view format = {});
  static std::string Date(const DateTimeFields& value, std::string_view format = {});

  // "{index[,alignment][:format]}" with "{{" and "}}" for literal braces. Throws FormatError
  // for a malformed text or an index beyond the values given.
  static std::string Composite(std::string_view format, std::span<const FormatArg> args);
  static std::string Composite(std::string_view format, std::initializer_list<FormatArg> args) {
    return Composite(format, std::span<const FormatArg>(args.begin(), args.size()));
  }

  // The same in a given culture.
  static std::string Number(double value, std::string_view format, const Culture& culture);
  static std::string Number(float value, std::string_view format, const Culture& culture);
  static std::string Integer(std::int64_t value, std::string_view format, const Culture& culture);
  static std::string Date(const DateTimeFields& value, std::string_view format, const Culture& culture);
  static std::string Composite(std::string_view format, std::span<const FormatArg> args, const Culture& culture);
  static std::string Composite(std::string_view format, std::initializer_list<FormatArg> args, const Culture& culture) {
    return Composite(format, std::span<const FormatArg>(args.begin(), args.size()), culture);
  }
};

}  // namespace eng
