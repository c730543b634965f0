/*
 * Turns numbers, dates and argument lists into text as directed by format strings. Finite numbers,
 * except in hexadecimal, first become a Digits value, so that rounding, scaling and layout work on
 * decimal digits and not on binary floating point. NumberFromDigits then picks a one-letter
 * standard form or Custom, which chooses a pattern section and fills it; dates go through Date to
 * DateCustom. Composite parses "{index,alignment:format}" items and passes them to
 * FormatArg::ToString, which comes back to the same number and date calls. Overloads taking a
 * culture publish it in a thread-local pointer for the length of the call, and the helpers read it
 * from there.
 */
#include "engine/text/TextFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace {

// The culture of the formatting call under way (the invariant one outside any call that names
// another).
thread_local const Culture* tCulture = nullptr;
const Culture& Active() { return tCulture ? *tCulture : Culture::Invariant(); }
char DecimalPoint() { return Active().decimalSeparator; }
char GroupSeparator() { return Active().groupSeparator; }

// Makes a culture active for one block on the current thread. Restoring in the destructor means a
// FormatError thrown halfway still puts the earlier culture back, and nested scopes unwind in
// order. Only a pointer is kept, so the culture must outlive the scope.
class CultureScope {
 public:
  explicit CultureScope(const Culture& c) : previous_(tCulture) { tCulture = &c; }
  ~CultureScope() { tCulture = previous_; }
  CultureScope(const CultureScope&) = delete;
  CultureScope& operator=(const CultureScope&) = delete;

 private:
  const Culture* previous_;
};

// A decimal number as significant digits: value = 0.digits × 10^exp. Empty digits is zero.
struct Digits {
  // Characters '0' to '9' with no leading zero; the functions that build or round a number also
  // strip trailing ones. 123.45 is "12345" with exp 3, 1200 is "12" with exp 4, and 0.05 is "5"
  // with exp -1.
  std::string d;
  int exp = 0;
  // Stays set when the number is zero or is rounded to zero, so code that writes a sign has to
  // check IsZero() as well.
  bool negative = false;
  bool IsZero() const { return d.empty(); }
};

void StripTrailingZeros(Digits& n) {
  while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
  // Zero has one form, empty digits with exp 0. A leftover positive exp would make IntegerPart
  // write a row of zeros for it.
  if (n.d.empty()) n.exp = 0;
}

// Goes through scientific notation, which always has one digit before the point. 123.45 with 15
// digits prints as "1.23450000000000e+02", giving "12345" after stripping. Needs a finite v, since
// "inf" and "nan" have no exponent to find.
Digits FromDouble(double v, int significant) {
  Digits n;
  n.negative = std::signbit(v);
  v = std::fabs(v);
  if (v == 0.0) return n;
  // Correctly rounded to `significant` digits from the exact binary value.
  std::string s = fmt::format("{:.{}e}", v, significant - 1);
  const auto e = s.find('e');
  // atoi accepts the explicit sign in "e+02" and "e-05".
  const int exp10 = std::atoi(s.c_str() + e + 1);
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') n.d.push_back(s[i]);
  // Scientific form reads d.ddd while Digits reads 0.dddd, so the exponent is one higher: e+02
  // becomes exp 3.
  n.exp = exp10 + 1;
  StripTrailingZeros(n);
  return n;
}

Digits FromUnsigned(std::uint64_t v, bool negative) {
  Digits n;
  n.negative = negative;
  if (v == 0) return n;
  n.d = std::to_string(v);
  // Set before stripping, because exp counts the integer digits: 1200 has exp 4 even though only
  // "12" is kept.
  n.exp = static_cast<int>(n.d.size());
  StripTrailingZeros(n);
  return n;
}

Digits FromInteger(std::int64_t v) {
  // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude 2^63 does not
  // fit in a signed value.
  const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  return FromUnsigned(mag, v < 0);
}

// Keeps `decimals` digits after the decimal point, ties away from zero.
void RoundAt(Digits& n, int decimals) {
  if (n.IsZero()) return;
  // Number of leading digits that survive. 9.99 at one decimal has exp 1, so keep is 2. A negative
  // `decimals` rounds to the left of the point, which the "G" format with a precision relies on.
  const int keep = n.exp + decimals;
  // The first dropped place lies before the first stored digit, so the value is below half a unit:
  // 0.05 at 0 decimals has keep -1 and becomes zero. With keep 0 the first digit still decides,
  // and 0.5 rounds up to 1.
  if (keep < 0) {
    n.d.clear();
    n.exp = 0;
    return;
  }
  if (keep >= static_cast<int>(n.d.size())) return;
  // Looking at the first dropped digit alone is enough for ties away from zero, since the digits
  // after it cannot change the outcome.
  const bool up = n.d[static_cast<std::size_t>(keep)] >= '5';
  n.d.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && n.d[static_cast<std::size_t>(i)] == '9') {
      n.d[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // Every kept digit was a 9, or none was kept. A new leading 1 moves the point: 9.99 at one
    // decimal goes from "99" to "00" to "100" with exp 2, stripped to "1", which is 10.
    if (i < 0) {
      n.d.insert(n.d.begin(), '1');
      n.exp += 1;
    } else {
      n.d[static_cast<std::size_t>(i)]++;
    }
  }
  StripTrailingZeros(n);
}

// Digits left of the point, without sign or grouping. Stripped zeros are put back up to exp, so
// "12" with exp 4 gives "1200", and values below one give "0".
std::string IntegerPart(const Digits& n) {
  if (n.exp <= 0) return "0";
  std::string s = n.d.substr(0, std::min<std::size_t>(n.d.size(), static_cast<std::size_t>(n.exp)));
  s.append(static_cast<std::size_t>(n.exp) - s.size(), '0');
  return s;
}

// The first `count` digits after the decimal point (zero padded).
std::string FractionPart(const Digits& n, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    // Negative while still in the zeros between the point and the first digit: for 0.05 exp is -1,
    // so the first place yields '0' and the second '5'. Places past the stored digits are zero
    // too.
    const int pos = n.exp + i;  // index into d
    s.push_back(pos >= 0 && pos < static_cast<int>(n.d.size()) ? n.d[static_cast<std::size_t>(pos)] : '0');
  }
  return s;
}

std::string Group(const std::string& digits) {
  std::string out;
  const int len = static_cast<int>(digits.size());
  for (int i = 0; i < len; ++i) {
    out.push_back(digits[static_cast<std::size_t>(i)]);
    // Digits still to come. A separator follows when that is a positive multiple of three, so
    // "1234567" gets one after the 1 and one after the 4.
    const int left = len - 1 - i;
    if (left > 0 && left % 3 == 0) out.push_back(GroupSeparator());
  }
  return out;
}

// Takes its own copy of the number because rounding changes it. Rounding comes before splitting so
// that a carry reaches the integer part: 9.999 at two decimals gives "10.00".
std::string Fixed(Digits n, int decimals, bool grouped) {
  RoundAt(n, decimals);
  std::string s = IntegerPart(n);
  if (grouped) s = Group(s);
  if (decimals > 0) s += DecimalPoint() + FractionPart(n, decimals);
  // Tested after rounding, so -0.001 at two decimals is "0.00" and not "-0.00".
  if (n.negative && !n.IsZero()) s.insert(s.begin(), '-');
  return s;
}

// Shortest text for a value given as digits ("G"): plain below 10^15 and from 10^-4 up,
// scientific ("1E+15", "1E-05") outside.
std::string General(const Digits& n, int precision) {
  if (n.IsZero()) return n.negative ? "-0" : "0";
  std::string s;
  // Exponent as written with one digit before the point, one less than exp. `precision` is the
  // upper limit for plain text: with 15, 10^14 is written out and 10^15 becomes "1E+15".
  const int sciExp = n.exp - 1;
  if (sciExp >= precision || sciExp < -4) {
    s.push_back(n.d[0]);
    if (n.d.size() > 1) s += DecimalPoint() + n.d.substr(1);
    const int a = std::abs(sciExp);
    s += sciExp < 0 ? "E-" : "E+";
    // The exponent has at least two digits, as in "1E-05".
    if (a < 10) s.push_back('0');
    s += std::to_string(a);
  } else if (n.exp <= 0) {
    s = "0." + std::string(static_cast<std::size_t>(-n.exp), '0') + n.d;
  } else {
    s = IntegerPart(n);
    if (static_cast<int>(n.d.size()) > n.exp) s += DecimalPoint() + n.d.substr(static_cast<std::size_t>(n.exp));
  }
  if (n.negative) s.insert(s.begin(), '-');
  return s;
}

// Shortest round-trip digits of a double or float.
template <typename F>
Digits Shortest(F v) {
  // to_chars without a precision yields the fewest digits that read back to the same value of type
  // F. It has to run on the original type: 0.1f gives "1", whereas the same value widened to
  // double would need many more digits.
  Digits n;
  n.negative = std::signbit(v);
  if (v == 0) return n;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  const std::string s(buf, res.ptr);
  const auto e = s.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') n.d.push_back(s[i]);
  n.exp = std::atoi(s.c_str() + e + 1) + 1;
  StripTrailingZeros(n);
  return n;
}

// Recognises a letter followed by nothing or by digits, such as "N" or "F2"; precision is -1 when
// no digits follow. On false the outputs are untouched, and NumberFromDigits reads the format as a
// custom pattern, as with "0.00".
bool ParseStandard(std::string_view f, char& letter, int& precision) {
  if (f.empty() || !std::isalpha(static_cast<unsigned char>(f[0]))) return false;
  // At most nine digits can follow the letter, so the atoi below stays within int.
  if (f.size() > 10) return false;
  for (std::size_t i = 1; i < f.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
  letter = f[0];
  precision = f.size() > 1 ? std::atoi(std::string(f.substr(1)).c_str()) : -1;
  return true;
}

// ---- custom numeric patterns ("0.##", "#,##0", "00", "0.0 'km'", "0%", sections by ';')

std::vector<std::string_view> SplitSections(std::string_view f) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      out.push_back(f.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(f.substr(start));
  return out;
}

// What a pattern section asks for, gathered before any output because the first integer
// placeholder already has to know how many follow it. "#,##0.0#" gives intPlaceholders 4, minInt
// 1, maxDec 2, minDec 1 and grouping.
struct PatternInfo {
  int intPlaceholders = 0;
  int minInt = 0;      // '0' placeholders from the first '0' to the decimal point
  int maxDec = 0;
  int minDec = 0;      // up to and including the last '0' after the point
  bool grouping = false;
  // Commas directly before the point or the end of the integer part; each divides the value by
  // 1000.
  int scaleThousands = 0;
  // Number of unquoted percent signs; each multiplies the value by 100.
  int percent = 0;
  bool hasPoint = false;
};

// Must skip quotes and escapes the same way as ApplyPattern, or the counts would not match the
// placeholders met while writing.
PatternInfo Analyse(std::string_view p) {
  PatternInfo info;
  char quote = 0;
  bool afterPoint = false;
  bool firstZeroSeen = false;
  int pendingCommas = 0;  // commas right after the last integer placeholder
  int decIndex = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    switch (c) {
      case '\\': ++i; break;
      case '\'': case '"': quote = c; break;
      case '%': info.percent++; break;
      case '.':
        if (!afterPoint) {
          afterPoint = true;
          info.hasPoint = true;
          info.scaleThousands += pendingCommas;
          pendingCommas = 0;
        }
        break;
      case ',':
        // The meaning of a comma depends on what comes next. A further integer placeholder makes
        // it grouping ("#,##0"); the point or the end of the pattern makes it scaling ("0,,"
        // divides by a million).
        if (!afterPoint && info.intPlaceholders > 0) pendingCommas++;
        break;
      case '0': case '#':
        if (afterPoint) {
          decIndex++;
          info.maxDec++;
          if (c == '0') info.minDec = decIndex;
        } else {
          if (pendingCommas > 0) info.grouping = true;
          pendingCommas = 0;
          info.intPlaceholders++;
          if (c == '0') firstZeroSeen = true;
          // Once a '0' is seen, later '#' places count as required too, so "0#" writes 5 as "05".
          if (firstZeroSeen) info.minInt++;
        }
        break;
      default: break;
    }
  }
  if (!afterPoint) info.scaleThousands += pendingCommas;
  return info;
}

std::string ApplyPattern(std::string_view p, Digits n, bool withSign) {
  const PatternInfo info = Analyse(p);
  // Scaling only moves the point, so it is exact: 0.256 with "0%" goes from exp 0 to 2 and rounds
  // to 26, and 1234567 with "0,," goes from exp 7 to 1 and rounds to 1. Zero is left out to keep
  // its exp at 0.
  if (!n.IsZero()) n.exp += 2 * info.percent - 3 * info.scaleThousands;
  RoundAt(n, info.maxDec);
  // Empty below one, so "#.##" writes 0.5 as ".5", while "0.##" gets its zero from minInt.
  const std::string intDigits = n.exp > 0 ? IntegerPart(n) : std::string();
  const int numInt = static_cast<int>(intDigits.size());
  // The fraction's digits after rounding (trailing zeros already stripped).
  int fracLen = 0;
  if (!n.IsZero()) fracLen = std::max(0, static_cast<int>(n.d.size()) - n.exp);
  // Long enough for the real digits and for the required zeros: 1.5 gives "50" under "0.00" but
  // "5" under "0.##".
  const std::string frac = FractionPart(n, std::max(fracLen, info.minDec));

  std::string out;
  if (withSign && n.negative && !n.IsZero()) out.push_back('-');
  const int totalIntPositions = std::max({numInt, info.minInt, info.intPlaceholders});
  int placeholderIndex = 0;  // integer placeholders met so far
  int decIndex = 0;
  bool afterPoint = false;
  char quote = 0;
  // Writes the integer digit at a place counted from the right, or '0' beyond the number's own
  // digits. The separator follows places 3, 6 and so on, so it falls correctly whichever
  // placeholder emits the digit.
  auto emitIntDigit = [&](int pos /* from the right */) {
    const char digit = pos < numInt ? intDigits[static_cast<std::size_t>(numInt - 1 - pos)] : '0';
    out.push_back(digit);
    if (info.grouping && pos > 0 && pos % 3 == 0) out.push_back(GroupSeparator());
  };
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    if (quote) {
      if (c == quote) quote = 0;
      else out.push_back(c);
      continue;
    }
    if (c == '\\') {
      if (i + 1 < p.size()) out.push_back(p[++i]);
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    if (c == '0' || c == '#') {
      if (afterPoint) {
        // Optional places beyond the digits at hand write nothing, so "0.##" ends early.
        if (decIndex < static_cast<int>(frac.size())) out.push_back(frac[static_cast<std::size_t>(decIndex)]);
        decIndex++;
        continue;
      }
      // Position (from the right) of this placeholder among the integer placeholders.
      const int pos = info.intPlaceholders - 1 - placeholderIndex;
      // For 1234567 under "#,##0" the first of four placeholders has pos 3, so places 6, 5 and 4
      // are written here. Literals between later placeholders therefore keep their position
      // relative to the last digits.
      if (placeholderIndex == 0) {
        // The first placeholder takes every digit the pattern has no room for.
        for (int q = totalIntPositions - 1; q > pos; --q)
          if (q < numInt || q < info.minInt) emitIntDigit(q);
      }
      if (pos < numInt || pos < info.minInt) emitIntDigit(pos);
      placeholderIndex++;
      continue;
    }
    if (c == '.') {
      if (!afterPoint) {
        afterPoint = true;
        // With no fraction to show the point is dropped as well: 3 under "0.##" is "3".
        if (!frac.empty()) out.push_back(DecimalPoint());
      }
      continue;
    }
    if (c == ',') continue;  // grouping or scaling, never literal
    out.push_back(c);
  }
  return out;
}

// Repeats the scaling and rounding of ApplyPattern without writing. The two must stay in step, or
// Custom would pick the wrong section.
bool RoundsToZero(std::string_view p, Digits n) {
  const PatternInfo info = Analyse(p);
  if (!n.IsZero()) n.exp += 2 * info.percent - 3 * info.scaleThousands;
  RoundAt(n, info.maxDec);
  return n.IsZero();
}

// Sections are positive, negative and zero, in that order. With its own section a negative number
// loses the automatic sign, so -5 under "0;(0)" is "(5)"; when that section is missing or empty,
// the first is used with a minus.
std::string Custom(std::string_view format, const Digits& value) {
  const auto sections = SplitSections(format);
  std::string_view p = sections[0];
  bool withSign = true;
  const bool hasZeroSection = sections.size() >= 3 && !sections[2].empty();
  if (value.IsZero() && hasZeroSection) {
    p = sections[2];
    withSign = false;
  } else if (value.negative && sections.size() >= 2 && !sections[1].empty()) {
    p = sections[1];
    withSign = false;
  }
  // A value that becomes zero in its own section is written by the zero section.
  if (hasZeroSection && !value.IsZero() && RoundsToZero(p, value)) {
    p = sections[2];
    withSign = false;
  }
  return ApplyPattern(p, value, withSign);
}

// Gets two digit strings for one number. `value` has limited significant digits and feeds the
// fixed, percent and custom forms; `shortest` reads back exactly and feeds the general form. For
// integers both are the same. generalPrecision is the size at which the general form turns
// scientific.
std::string NumberFromDigits(const Digits& value, Digits shortest, std::string_view format, int generalPrecision,
                             bool integral) {
  char letter = 0;
  int precision = -1;
  if (format.empty()) return General(shortest, generalPrecision);
  if (ParseStandard(format, letter, precision)) {
    switch (letter) {
      case 'N': case 'n': return Fixed(value, precision < 0 ? 2 : precision, true);
      case 'F': case 'f': return Fixed(value, precision < 0 ? 2 : precision, false);
      case 'P': case 'p': {
        Digits v = value;
        // Multiplies by 100 by moving the point: 0.256 with "P1" becomes 25.6 followed by the
        // culture's suffix.
        if (!v.IsZero()) v.exp += 2;
        return Fixed(v, precision < 0 ? 2 : precision, true) + Active().percentSuffix;
      }
      case 'G': case 'g': case 'R': case 'r':
        if (precision <= 0 || letter == 'R' || letter == 'r') return General(shortest, generalPrecision);
        {
          Digits v = value;
          // Round to `precision` significant digits.
          RoundAt(v, precision - v.exp);
          return General(v, precision);
        }
      case 'D': case 'd':
        if (!integral) throw FormatError("format '" + std::string(format) + "' needs an integral value");
        {
          std::string s = IntegerPart(value);
          if (value.IsZero()) s = "0";
          // Padding comes before the sign, so the precision counts digits only: -42 with "D5" is
          // "-00042".
          if (precision > 0 && static_cast<int>(s.size()) < precision)
            s.insert(0, static_cast<std::size_t>(precision) - s.size(), '0');
          if (value.negative && !value.IsZero()) s.insert(s.begin(), '-');
          return s;
        }
      default:
        throw FormatError("unknown number format '" + std::string(format) + "'");
    }
  }
  return Custom(format, value);
}

// ---- dates

const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
// Starts at Sunday to match the numbering returned by DayOfWeek().
const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Width is a minimum; longer numbers are not cut.
std::string Pad(int v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// Walks the pattern by runs of the same letter, the length of the run choosing the form ("d",
// "dd", "ddd", "dddd"). Each case leaves in n the number of pattern characters it used. Month and
// day names come from the English tables above, whatever the culture.
std::string DateCustom(const DateTimeFields& t, std::string_view p) {
  std::string out;
  std::size_t i = 0;
  auto run = [&](char c) {
    std::size_t n = 1;
    while (i + n < p.size() && p[i + n] == c) ++n;
    return static_cast<int>(n);
  };
  while (i < p.size()) {
    const char c = p[i];
    int n = 1;
    switch (c) {
      case 'y':
        n = run(c);
        if (n <= 2) out += Pad(t.year % 100, n);
        else out += Pad(t.year, n);
        break;
      case 'M':
        n = run(c);
        // The month is 1 to 12 and indexes the name table directly, so the fields must hold a
        // valid date.
        if (n <= 2) out += Pad(t.month, n);
        else if (n == 3) out += std::string(kMonths[t.month - 1]).substr(0, 3);
        else out += kMonths[t.month - 1];
        break;
      case 'd':
        n = run(c);
        if (n <= 2) out += Pad(t.day, n);
        else if (n == 3) out += std::string(kDays[t.DayOfWeek()]).substr(0, 3);
        else out += kDays[t.DayOfWeek()];
        break;
      case 'H': n = run(c); out += Pad(t.hour, std::min(n, 2)); break;
      // Twelve-hour clock: 0 and 12 both show as 12, and 13 shows as 1.
      case 'h': n = run(c); out += Pad(t.hour % 12 == 0 ? 12 : t.hour % 12, std::min(n, 2)); break;
      case 'm': n = run(c); out += Pad(t.minute, std::min(n, 2)); break;
      case 's': n = run(c); out += Pad(t.second, std::min(n, 2)); break;
      case 'f': case 'F': {
        n = std::min(run(c), 7);
        // ticks counts 100 ns units, so seven digits make a full second. Taking a prefix truncates
        // rather than rounds: 1234567 ticks under "ff" gives "12".
        std::string digits = Pad(t.ticks, 7).substr(0, static_cast<std::size_t>(n));
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // With 'F' an all-zero fraction disappears together with the point before it, so
          // "ss.FFF" on a whole second leaves just the seconds.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        // n was capped at seven for the digits; the whole run has to be counted again so that i
        // moves past all of it.
        n = run(c);
        break;
      }
      case 't':
        n = run(c);
        out += n == 1 ? (t.hour < 12 ? "A" : "P") : (t.hour < 12 ? "AM" : "PM");
        break;
      case 'K': case 'z':
        n = run(c);
        if (c == 'K') out += t.utc ? "Z" : "";
        else out += n == 1 ? "+0" : (n == 2 ? "+00" : "+00:00");
        break;
      case '\'': case '"': {
        std::size_t j = i + 1;
        while (j < p.size() && p[j] != c) out.push_back(p[j++]);
        if (j >= p.size()) throw FormatError("unterminated quote in date format");
        // Covers both quotes and the text between them.
        n = static_cast<int>(j - i + 1);
        break;
      }
      case '\\':
        if (i + 1 >= p.size()) throw FormatError("date format ends with an escape");
        out.push_back(p[i + 1]);
        n = 2;
        break;
      case '%': break;  // marks a one-letter custom pattern
      default: out.push_back(c); break;
    }
    i += static_cast<std::size_t>(n);
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- DateTimeFields

DateTimeFields DateTimeFields::FromUtc(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  // floor rounds towards the past, so times before 1970 also get a non-negative remainder: one
  // second before the epoch is 23:59:59 on 1969-12-31.
  const auto dp = floor<days>(t);
  const year_month_day ymd{dp};
  const auto rest = duration_cast<nanoseconds>(t - dp);
  DateTimeFields d;
  d.year = static_cast<int>(ymd.year());
  d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  const auto secs = duration_cast<seconds>(rest);
  d.hour = static_cast<int>(secs.count() / 3600);
  d.minute = static_cast<int>(secs.count() / 60 % 60);
  d.second = static_cast<int>(secs.count() % 60);
  // What is left under a second, in nanoseconds, cut to 100 ns units.
  d.ticks = static_cast<int>((rest - secs).count() / 100);
  return d;
}

// Reads the fields as UTC, without any zone shift. The final cast drops whatever the system
// clock's own resolution cannot hold.
std::chrono::system_clock::time_point DateTimeFields::ToUtc() const {
  using namespace std::chrono;
  const sys_days dp = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
  return time_point_cast<system_clock::duration>(dp + hours{hour} + minutes{minute} + seconds{second} +
                                                 nanoseconds{static_cast<std::int64_t>(ticks) * 100});
}

namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysYearOneToEpoch = 719162;
// 86,400 seconds of 10,000,000 ticks, each 100 ns.
constexpr std::int64_t kTicksPerDay = 864'000'000'000;
}  // namespace

DateTimeFields DateTimeFields::FromTicks(std::int64_t ticksFromYearOne) {
  using namespace std::chrono;
  std::int64_t dayCount = ticksFromYearOne / kTicksPerDay;
  std::int64_t rest = ticksFromYearOne % kTicksPerDay;
  // Integer division truncates towards zero, so a negative count needs its remainder moved into
  // the day before: -1 becomes day -1 with the last tick of that day.
  if (rest < 0) {
    rest += kTicksPerDay;
    --dayCount;
  }
  const sys_days dp{days{static_cast<int>(dayCount - kDaysYearOneToEpoch)}};
  const year_month_day ymd{dp};
  DateTimeFields d;
  d.year = static_cast<int>(ymd.year());
  d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  const std::int64_t secs = rest / 10'000'000;
  d.hour = static_cast<int>(secs / 3600);
  d.minute = static_cast<int>(secs / 60 % 60);
  d.second = static_cast<int>(secs % 60);
  d.ticks = static_cast<int>(rest % 10'000'000);
  return d;
}

// Inverse of FromTicks for valid fields, in integer arithmetic throughout. Midnight on 1970-01-01
// gives 719162 days, or 621,355,968,000,000,000 ticks.
std::int64_t DateTimeFields::ToTicks() const {
  using namespace std::chrono;
  const sys_days dp = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
  const std::int64_t dayCount = dp.time_since_epoch().count() + kDaysYearOneToEpoch;
  return dayCount * kTicksPerDay + ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 10'000'000 + ticks;
}

// Computed from the date on every call, 0 for Sunday to 6 for Saturday; 1970-01-01 gives 4,
// Thursday.
int DateTimeFields::DayOfWeek() const {
  using namespace std::chrono;
  const sys_days dp = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
  return static_cast<int>(weekday{dp}.c_encoding());
}

// ---------------------------------------------------------------- TextFormat

std::string TextFormat::Number(double value, std::string_view format) {
  // NaN and the infinities have no digits, so they are answered before any conversion and ignore
  // the format.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Fifteen digits hide binary noise in fixed and custom formats, while the general form keeps it:
  // 0.1 + 0.2 is "0.30000000000000004" with an empty format but "0.3" under "0.####".
  return NumberFromDigits(FromDouble(value, 15), Shortest(value), format, 15, false);
}

std::string TextFormat::Number(float value, std::string_view format) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return NumberFromDigits(FromDouble(static_cast<double>(value), 7), Shortest(value), format, 7, false);
}

std::string TextFormat::Integer(std::int64_t value, std::string_view format) {
  char letter = 0;
  int precision = -1;
  // Hexadecimal is handled here because it shows the 64-bit two's complement pattern and not
  // signed digits: -1 with "X" is sixteen F's. Precision pads with zeros on the left.
  if (ParseStandard(format, letter, precision) && (letter == 'X' || letter == 'x')) {
    std::string s = letter == 'X' ? fmt::format("{:X}", static_cast<std::uint64_t>(value))
                                  : fmt::format("{:x}", static_cast<std::uint64_t>(value));
    if (precision > 0 && static_cast<int>(s.size()) < precision)
      s.insert(0, static_cast<std::size_t>(precision) - s.size(), '0');
    return s;
  }
  const Digits d = FromInteger(value);
  // An int64 has at most 19 digits, so with this limit the general form without a precision stays
  // plain. Unsigned passes 20 for the same reason.
  return NumberFromDigits(d, d, format, 19, true);
}

std::string TextFormat::Unsigned(std::uint64_t value, std::string_view format) {
  char letter = 0;
  int precision = -1;
  // The cast keeps all the bits and Integer casts back before writing, so values above the int64
  // range come out right.
  if (ParseStandard(format, letter, precision) && (letter == 'X' || letter == 'x')) return Integer(static_cast<std::int64_t>(value), format);
  const Digits d = FromUnsigned(value, false);
  return NumberFromDigits(d, d, format, 20, true);
}

std::string TextFormat::Date(const DateTimeFields& t, std::string_view format) {
  const Culture& c = Active();
  if (format.empty()) format = "G";
  // A single character is always a standard format; a custom pattern of one letter needs a '%' in
  // front, as in "%d".
  if (format.size() == 1) {
    switch (format[0]) {
      case 'd': return DateCustom(t, c.shortDatePattern);
      case 'D': return DateCustom(t, c.longDatePattern);
      case 't': return DateCustom(t, c.shortTimePattern);
      case 'T': return DateCustom(t, c.longTimePattern);
      // The joined pattern is a temporary that lives until DateCustom returns, which is long
      // enough for the view taken of it.
      case 'f': return DateCustom(t, c.longDatePattern + " " + c.shortTimePattern);
      case 'F': return DateCustom(t, c.longDatePattern + " " + c.longTimePattern);
      case 'g': return DateCustom(t, c.shortDatePattern + " " + c.shortTimePattern);
      case 'G': return DateCustom(t, c.shortDatePattern + " " + c.longTimePattern);
      case 'M': case 'm': return DateCustom(t, c.monthDayPattern);
      case 'Y': case 'y': return DateCustom(t, c.yearMonthPattern);
      // The sortable and round-trip forms are the same in every culture.
      case 's': return DateCustom(t, "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
      case 'u': return DateCustom(t, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
      case 'o': case 'O': return DateCustom(t, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
      default: throw FormatError("unknown date format '" + std::string(format) + "'");
    }
  }
  return DateCustom(t, format);
}

// Chooses the formatter by the type held. An empty argument gives empty text; bool and string
// ignore the format. No culture is passed on, so the one active on this thread applies.
std::string FormatArg::ToString(std::string_view format) const {
  return std::visit(
      [&](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return {};
        else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
        else if constexpr (std::is_same_v<V, Int>) {
          char letter = 0;
          int precision = -1;
          // A narrow negative integer was widened with sign bits, so hexadecimal output is masked
          // to its own width: an 8-bit -1 gives "FF". The test for fewer than 64 bits also keeps
          // the shift below the width of the type.
          if (v.bits < 64 && v.v < 0 && ParseStandard(format, letter, precision) && (letter == 'X' || letter == 'x'))
            return TextFormat::Integer(static_cast<std::int64_t>(static_cast<std::uint64_t>(v.v) & ((1ull << v.bits) - 1)), format);
          return TextFormat::Integer(v.v, format);
        } else if constexpr (std::is_same_v<V, std::uint64_t>) return TextFormat::Unsigned(v, format);
        else if constexpr (std::is_same_v<V, float>) return TextFormat::Number(v, format);
        else if constexpr (std::is_same_v<V, double>) return TextFormat::Number(v, format);
        else if constexpr (std::is_same_v<V, std::string>) return v;
        else return TextFormat::Date(v, format);
      },
      value_);
}

// Copies literal text and replaces each item; "{{" and "}}" stand for single braces. Arguments may
// be used repeatedly, in any order or not at all, and their text is not scanned again for braces.
std::string TextFormat::Composite(std::string_view f, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(f.size() + 16);
  std::size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    if (c == '}') {
      if (i + 1 < f.size() && f[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      throw FormatError("input string was not in a correct format: lone '}'");
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    ++i;
    // index
    std::size_t start = i;
    while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) ++i;
    // The six-digit limit keeps the atoi below from overflowing; the alignment has the same limit.
    if (i == start || i - start > 6) throw FormatError("input string was not in a correct format: bad index");
    const int index = std::atoi(std::string(f.substr(start, i - start)).c_str());
    while (i < f.size() && f[i] == ' ') ++i;
    int alignment = 0;
    if (i < f.size() && f[i] == ',') {
      ++i;
      while (i < f.size() && f[i] == ' ') ++i;
      bool neg = false;
      if (i < f.size() && f[i] == '-') {
        neg = true;
        ++i;
      }
      start = i;
      while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i]))) ++i;
      if (i == start || i - start > 6) throw FormatError("input string was not in a correct format: bad alignment");
      alignment = std::atoi(std::string(f.substr(start, i - start)).c_str());
      if (neg) alignment = -alignment;
      while (i < f.size() && f[i] == ' ') ++i;
    }
    std::string formatSpec;
    if (i < f.size() && f[i] == ':') {
      ++i;
      while (i < f.size() && f[i] != '}') {
        // Braces cannot be escaped inside an item's format: the first '}' ends it and a '{' is an
        // error.
        if (f[i] == '{') throw FormatError("input string was not in a correct format: '{' in a format");
        formatSpec.push_back(f[i++]);
      }
    }
    if (i >= f.size() || f[i] != '}') throw FormatError("input string was not in a correct format: missing '}'");
    ++i;
    // Checked before the span is indexed, and only after the whole item has parsed, so a malformed
    // item is reported as such first.
    if (index >= static_cast<int>(args.size()))
      throw FormatError(fmt::format("index {} is beyond the {} value(s) given", index, args.size()));
    std::string text = args[static_cast<std::size_t>(index)].ToString(formatSpec);
    // A minimum width, counted in chars; longer text is kept whole. 12.5 in "{0,8:F2}" gets three
    // spaces in front of "12.50", and with -8 they go behind.
    const int width = std::abs(alignment);
    if (static_cast<int>(text.size()) < width) {
      const std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
      text = alignment > 0 ? pad + text : text + pad;
    }
    out += text;
  }
  return out;
}

// ---------------------------------------------------------------- cultures

const Culture& Culture::Invariant() {
  // Created on first use and kept until the program ends, so references to it may be held. The
  // values are positional and must follow the order Culture expects.
  static const Culture c{"", '.', ',', " %", "MM/dd/yyyy", "dddd, dd MMMM yyyy", "HH:mm", "HH:mm:ss", "MMMM dd",
                         "yyyy MMMM"};
  return c;
}

const Culture& Culture::EnUS() {
  static const Culture c{"en-US", '.', ',', "%", "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", "MMMM d",
                         "MMMM yyyy"};
  return c;
}

std::string TextFormat::Number(double value, std::string_view format, const Culture& culture) {
  // The scope must be a named object: an unnamed temporary would restore the old culture before
  // the next line runs. The two-argument call then does the work under the new one.
  CultureScope scope(culture);
  return Number(value, format);
}
std::string TextFormat::Number(float value, std::string_view format, const Culture& culture) {
  CultureScope scope(culture);
  return Number(value, format);
}
std::string TextFormat::Integer(std::int64_t value, std::string_view format, const Culture& culture) {
  CultureScope scope(culture);
  return Integer(value, format);
}
std::string TextFormat::Date(const DateTimeFields& value, std::string_view format, const Culture& culture) {
  CultureScope scope(culture);
  return Date(value, format);
}
std::string TextFormat::Composite(std::string_view format, std::span<const FormatArg> args, const Culture& culture) {
  CultureScope scope(culture);
  return Composite(format, args);
}

}  // namespace eng
