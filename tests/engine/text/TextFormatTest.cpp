/*
 * Checks TextFormat's text output for numbers, composite strings and dates, mostly with tables of
 * a value, a pattern and the exact text expected. The entry points treat their input differently:
 * doubles, floats, signed and unsigned integers each have their own precision or range rules, and
 * composite strings pass the part after the colon on as a pattern. Calls without a culture give
 * invariant text, while one test passes en-US explicitly. The last tests carry dates through UTC
 * time and tick counts and back, using the formatted text as the proof.
 */
#include "engine/text/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using eng::DateTimeFields;
using eng::FormatArg;
using eng::FormatError;
using eng::TextFormat;

namespace {

struct DoubleCase {
  double value;
  const char* format;
  const char* expected;
};

// Ties: the texts were written against .NET-style formatting, which reduces a double to 15
// significant digits and then rounds half away from zero (not to even, and not on the
// exact binary value). 0.125 is exact in binary and a true tie; 0.05 and 1.005 are not
// exact (0.05000000000000000277, 1.00499999999999989) but are ties at 15 digits.
TEST(TextFormat, DoublePatternsRoundTiesAwayFromZero) {
  // 2.5 must give 3, where rounding half to even would give 2. 2.675 is stored slightly below its
  // decimal value, but at 15 digits it is a tie again and becomes 2.68.
  const DoubleCase cases[] = {
      {0.125, "0.##", "0.13"},
      {2.5, "N0", "3"},
      {3.5, "N0", "4"},
      {-2.5, "N0", "-3"},
      {0.05, "0.#", "0.1"},
      {1.005, "0.00", "1.01"},
      {0.375, "0.##", "0.38"},
      {1.25, "0.#", "1.3"},
      {0.5, "0", "1"},
      {1.5, "F0", "2"},
      {2.675, "F2", "2.68"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFormat::Number(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(TextFormat, CustomNumberPatterns) {
  // Each comma after the last digit place divides by 1000, so "#,##0,K" turns 1234567 into 1,235K.
  // Digits beyond the pattern's places go in front of the first one, which makes 12345 with
  // "00-00" read 123-45. The section is settled after rounding: -0.004 becomes zero at two
  // decimals and takes the third section, and -0.001 loses its minus sign.
  const DoubleCase cases[] = {
      {1.2, "0.#", "1.2"},
      {1.0, "0.#", "1"},
      {999.9, "0.#", "999.9"},
      {12.0, "0.##", "12"},
      {12.345, "0.##", "12.35"},
      {12.3, "0.00", "12.30"},
      {0.0, "0.00", "0.00"},
      {0.0, "0.#", "0"},
      {0.0, "#", ""},
      {0.4, "#.#", ".4"},
      {7.0, "00", "07"},
      {123.0, "00", "123"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {1234.0, "#,#", "1,234"},
      {999.0, "#,##0", "999"},
      {1234567.0, "0,,", "1"},
      {1234567.0, "#,##0,K", "1,235K"},
      {0.256, "0%", "26%"},
      {5.0, "0 'pts'", "5 pts"},
      {-5.0, "0;(0)", "(5)"},
      {0.0, "0;(0);zero", "zero"},
      {-0.001, "0.00", "0.00"},
      {-0.004, "0.00;(0.00);nil", "nil"},
      {1234.0, "00-00", "12-34"},
      {12345.0, "00-00", "123-45"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFormat::Number(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(TextFormat, StandardNumberFormats) {
  // An empty format gives the shortest text that reads back as the same double, so 0.1 + 0.2 shows
  // 17 digits instead of the 15 used by patterns. It turns to an exponent at 1e15 and for 0.00001.
  // "N" and "F" without a number mean two decimals.
  const DoubleCase cases[] = {
      {1234567.891, "N0", "1,234,568"},
      {1234567.891, "N2", "1,234,567.89"},
      {1234.5, "N", "1,234.50"},
      {-1234.5, "N1", "-1,234.5"},
      {0.0, "N0", "0"},
      {-0.4, "N0", "0"},
      {3.14159, "F3", "3.142"},
      {3.0, "F", "3.00"},
      {0.1234, "P1", "12.3 %"},
      {1e15, "", "1E+15"},
      {123456789012345.0, "", "123456789012345"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {0.1 + 0.2, "", "0.30000000000000004"},
      {-1.5, "", "-1.5"},
      {1234.5678, "G6", "1234.57"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFormat::Number(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(TextFormat, FloatsUseSevenDigits) {
  // Widened to a double, 0.1f is about 0.10000000149, so the float's own precision must be kept
  // for the text to stay 0.1.
  EXPECT_EQ(TextFormat::Number(0.1f), "0.1");
  EXPECT_EQ(TextFormat::Number(1.1f * 10.f, "0.##"), "11");
  EXPECT_EQ(TextFormat::Number(2.5f, "N0"), "3");
  EXPECT_EQ(TextFormat::Number(1.005f, "0.00"), "1.01");  // 1.00499999523 is 1.005000 at 7 digits
}

struct IntCase {
  std::int64_t value;
  const char* format;
  const char* expected;
};

TEST(TextFormat, IntegerFormats) {
  // "D3" counts digits without the sign, so -5 becomes -005. The smallest 64-bit value has no
  // positive counterpart, so negating it to print its digits would overflow. The case of the X
  // sets the case of the hex digits.
  const IntCase cases[] = {
      {5, "D2", "05"},
      {123, "D2", "123"},
      {-5, "D3", "-005"},
      {0, "D2", "00"},
      {9999, "N0", "9,999"},
      {-1234567, "N0", "-1,234,567"},
      {1000, "N2", "1,000.00"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {42, "", "42"},
      {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
      {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
      {7, "00.0", "07.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFormat::Integer(c.value, c.format), c.expected) << c.value << " " << c.format;
  // The largest unsigned 64-bit value does not fit the signed call.
  EXPECT_EQ(TextFormat::Unsigned(18446744073709551615ull, "N0"), "18,446,744,073,709,551,615");
}

TEST(TextFormat, FormatErrors) {
  // "D" is for integers only, and a letter that names no format is an error for numbers and dates
  // alike, not literal text.
  EXPECT_THROW(TextFormat::Number(1.5, "D2"), FormatError);
  EXPECT_THROW(TextFormat::Number(1.5, "Q2"), FormatError);
  EXPECT_THROW(TextFormat::Date(DateTimeFields{}, "Q"), FormatError);
}

TEST(TextFormat, CompositeFormatting) {
  EXPECT_EQ(TextFormat::Composite("{0:D2}:{1:D2}", {5, 7}), "05:07");
  EXPECT_EQ(TextFormat::Composite("Level {0}", {12}), "Level 12");
  EXPECT_EQ(TextFormat::Composite("{1} then {0} then {1}", {"a", "b"}), "b then a then b");
  EXPECT_EQ(TextFormat::Composite("{0:N0} coins", {1234567}), "1,234,567 coins");
  // A positive width pads on the left and a negative one on the right.
  EXPECT_EQ(TextFormat::Composite("x{0,4}|{0,-4}|", {7}), "x   7|7   |");
  EXPECT_EQ(TextFormat::Composite("{{literal}} {0}", {true}), "{literal} True");
  EXPECT_EQ(TextFormat::Composite("{0:0.#}%", {12.25f}), "12.3%");  // 12.25 is a tie at 7 digits
  EXPECT_EQ(TextFormat::Composite("{0}", {nullptr}), "");
  // Eight digits show that the argument keeps its 32-bit width; widened to 64 bits, -1 would print
  // sixteen.
  EXPECT_EQ(TextFormat::Composite("{0:X}", {-1}), "FFFFFFFF");
  EXPECT_EQ(TextFormat::Composite("no placeholders", {}), "no placeholders");

  // "{1}" is well formed but asks for a second argument when only one is passed; the others are
  // broken in their syntax.
  const char* malformed[] = {"{1}", "{0", "{a}", "}", "{0:{x}}", "{0,}", "{}"};
  for (const char* f : malformed) EXPECT_THROW(TextFormat::Composite(f, {1}), FormatError) << f;
}

TEST(TextFormat, DatePatterns) {
  DateTimeFields t;
  t.year = 2026;
  t.month = 1;
  t.day = 5;
  t.hour = 14;
  t.minute = 3;
  t.second = 9;
  // Ticks hold the part below a second in units of 100 ns, here 0.1234567 s. "fff" keeps just the
  // first three digits, 123.
  t.ticks = 1234567;
  // A single letter selects a standard format, so "d" gives the whole short date. The percent sign
  // in "%d" makes it a custom pattern, which gives the day alone.
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"dd/MM/yyyy", "05/01/2026"},
      {"d/M/yy", "5/1/26"},
      {"HH:mm:ss", "14:03:09"},
      {"hh:mm tt", "02:03 PM"},
      {"ddd, MMM d", "Mon, Jan 5"},
      {"dddd dd MMMM", "Monday 05 January"},
      {"yyyy-MM-dd HH:mm:ss.fff", "2026-01-05 14:03:09.123"},
      {"'Day' d", "Day 5"},
      {"s", "2026-01-05T14:03:09"},
      {"o", "2026-01-05T14:03:09.1234567Z"},
      {"G", "01/05/2026 14:03:09"},
      {"d", "01/05/2026"},
      {"%d", "5"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFormat::Date(t, c.format), c.expected) << c.format;
  EXPECT_EQ(TextFormat::Composite("{0:yyyy/MM/dd}", {t}), "2026/01/05");
}

TEST(TextFormat, EnUSCultureWritesNumbersAndDatesAsTheUnitedStatesDoes) {
  const eng::Culture& us = eng::Culture::EnUS();
  EXPECT_EQ(us.name, "en-US");
  const DateTimeFields t{2024, 3, 5, 14, 7, 9};
  // Hour 0 must read as 12 AM on a 12-hour clock.
  const DateTimeFields morning{2024, 12, 25, 0, 30, 0};
  // The texts are made in order while the table is built, so the last entry runs right after a
  // call with en-US and would show 3/5/2024 if that culture stayed in force.
  struct Case {
    std::string got, expected;
  } cases[] = {
      {TextFormat::Number(1234567.891, "N2", us), "1,234,567.89"},
      {TextFormat::Number(1234.5, "#,##0.00", us), "1,234.50"},
      {TextFormat::Number(0.256, "P1", us), "25.6%"},
      {TextFormat::Number(0.256, "P1"), "25.6 %"},  // the invariant culture keeps its space
      {TextFormat::Integer(9999, "N0", us), "9,999"},
      {TextFormat::Date(t, "d", us), "3/5/2024"},
      {TextFormat::Date(t, "D", us), "Tuesday, March 5, 2024"},
      {TextFormat::Date(t, "t", us), "2:07 PM"},
      {TextFormat::Date(t, "G", us), "3/5/2024 2:07:09 PM"},
      {TextFormat::Date(morning, "g", us), "12/25/2024 12:30 AM"},
      {TextFormat::Date(t, "M", us), "March 5"},
      {TextFormat::Date(t, "Y", us), "March 2024"},
      {TextFormat::Date(t, "s", us), "2024-03-05T14:07:09"},
      {TextFormat::Date(t, "d"), "03/05/2024"},
      {TextFormat::Composite("{0:N0} on {1:d}", {FormatArg(12000), FormatArg(t)}, us), "12,000 on 3/5/2024"},
      // The culture ends with the call.
      {TextFormat::Composite("{0:d}", {FormatArg(t)}), "03/05/2024"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TextFormat, DateTimeRoundTripsThroughUtc) {
  DateTimeFields t;
  t.year = 2024;
  t.month = 2;
  t.day = 29;
  t.hour = 23;
  t.minute = 59;
  t.second = 58;
  // Half a second in ticks, on a leap day just before midnight, so a lost fraction or a wrong
  // carry shows in the text.
  t.ticks = 5000000;
  const DateTimeFields back = DateTimeFields::FromUtc(t.ToUtc());
  EXPECT_EQ(TextFormat::Date(back, "o"), "2024-02-29T23:59:58.5000000Z");
  // Days of the week count from Sunday as 0.
  EXPECT_EQ(back.DayOfWeek(), 4);  // a Thursday
}

TEST(TextFormat, TicksFromYearOneCoverTheWholeCalendar) {
  struct Case {
    std::int64_t ticks;
    const char* text;
  };
  // The count starts at 0 on 1 January of year 1; 719162 days of 864000000000 ticks reach 1970.
  // The years 1601 and 2300 lie outside what a signed 64-bit count of nanoseconds from 1970 can
  // hold, and the last entry is the final tick of 9999.
  const Case cases[] = {
      {0, "0001-01-01T00:00:00.0000000Z"},
      {621355968000000000, "1970-01-01T00:00:00.0000000Z"},
      {630822816000000000, "2000-01-01T00:00:00.0000000Z"},
      {504911232000000000, "1601-01-01T00:00:00.0000000Z"},
      {725493888000000000, "2300-01-01T00:00:00.0000000Z"},
      {3155378975999999999, "9999-12-31T23:59:59.9999999Z"},
  };
  for (const auto& c : cases) {
    const DateTimeFields f = DateTimeFields::FromTicks(c.ticks);
    EXPECT_EQ(TextFormat::Date(f, "o"), c.text) << c.ticks;
    EXPECT_EQ(f.ToTicks(), c.ticks) << c.text;
  }
}

}  // namespace
