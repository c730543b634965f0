#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf.h"

using namespace eng;

TEST(Utf, ConvertsBothWaysIncludingSurrogatePairs) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"h\xC3\xA9llo", u"h\u00E9llo"},                 // é, two bytes
      {"\xE4\xBD\xA0\xE5\xA5\xBD", u"\u4F60\u597D"},  // CJK, three bytes each
      {"a\xF0\x9F\x98\x80z", u"a\U0001F600z"},        // emoji: four bytes, one surrogate pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size()) << c.utf8;
    EXPECT_EQ(Utf16LengthIfValid(c.utf8), c.utf16.size()) << c.utf8;
    EXPECT_TRUE(IsValidUtf8(c.utf8));
  }
}

TEST(Utf, IllFormedPartsBecomeReplacementCharacters) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\x80" "b", "a\xEF\xBF\xBD" "b"},                       // lone continuation byte
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong: each byte replaced
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // encoded surrogate
      {"\xE4\xBD", "\xEF\xBF\xBD"},                             // truncated: one maximal part
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
      {"ok\xFF", "ok\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(IsValidUtf8(c.in));
    EXPECT_EQ(Utf16LengthIfValid(c.in), std::string_view::npos);
    EXPECT_EQ(SanitizeUtf8(c.in), c.out);
    EXPECT_TRUE(IsValidUtf8(c.out));
  }
  // A real U+FFFD in the text is well-formed.
  EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));
  // Lone surrogates in UTF-16 come out as U+FFFD.
  std::u16string lone = u"x";
  lone.push_back(char16_t(0xD800));
  EXPECT_EQ(Utf16ToUtf8(lone), "x\xEF\xBF\xBD");
}

TEST(Utf, SubstringCountsUtf16Units) {
  const std::string s = "a\xC3\xA9\xF0\x9F\x98\x80" "b";  // units: a, é, hi, lo, b
  struct Case {
    std::size_t start, count;
    std::string want;
  } cases[] = {
      {0, 2, "a\xC3\xA9"},
      {1, 3, "\xC3\xA9\xF0\x9F\x98\x80"},
      {2, 2, "\xF0\x9F\x98\x80"},
      {3, 2, "\xEF\xBF\xBD" "b"},   // starts inside the pair
      {0, 3, "a\xC3\xA9\xEF\xBF\xBD"},  // ends inside the pair
      {4, 100, "b"},
      {9, 2, ""},
      {1, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16Substring(s, c.start, c.count), c.want) << c.start << "," << c.count;
  EXPECT_EQ(Utf16Substring(s, 0), s);
}

TEST(Utf, LetterOrDigitAcrossScripts) {
  struct Case {
    char32_t cp;
    bool letter, digit;
  } cases[] = {
      {U'a', true, false},    {U'Z', true, false},     {U'5', false, true},   {U' ', false, false},
      {U'_', false, false},   {U'!', false, false},    {0x00E9, true, false}, {0x4F60, true, false},
      {0x0416, true, false},  {0x05D0, true, false},   {0x0661, false, true}, {0x0967, false, true},
      {0xFF10, false, true},  {0x3000, false, false},  {0x1F600, false, false}, {0x20000, true, false},
      {0x00B2, false, false},  // superscript two is a number but not a decimal digit
      {0x02B0, true, false},   // modifier letter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLetter(c.cp), c.letter) << std::hex << uint32_t(c.cp);
    EXPECT_EQ(IsDigit(c.cp), c.digit) << std::hex << uint32_t(c.cp);
    EXPECT_EQ(IsLetterOrDigit(c.cp), c.letter || c.digit) << std::hex << uint32_t(c.cp);
  }
}

TEST(Utf, LongTextsAreCheckedAtEveryPosition) {
  // The ASCII scan takes many bytes a step: a non-ASCII piece must be found wherever it sits
  // relative to those steps, and the text after it still counted.
  struct Piece {
    std::string bytes;
    std::size_t units;      // npos: ill-formed
    std::string sanitized;  // what the piece becomes in SanitizeUtf8
  } pieces[] = {
      {"\xC3\xA9", 1, "\xC3\xA9"},
      {"\xF0\x9F\x98\x80", 2, "\xF0\x9F\x98\x80"},
      {"\xFF", std::string_view::npos, "\xEF\xBF\xBD"},
      {"\xE4\xBD", std::string_view::npos, "\xEF\xBF\xBD"},  // cut short, then ASCII
  };
  for (const auto& piece : pieces) {
    for (std::size_t len = 0; len <= 150; ++len) {
      for (std::size_t at = 0; at <= len; ++at) {
        const std::string before(at, 'a'), after(len - at, 'b');
        const std::string text = before + piece.bytes + after;
        const bool valid = piece.units != std::string_view::npos;
        ASSERT_EQ(Utf16LengthIfValid(text), valid ? len + piece.units : std::string_view::npos)
            << "length " << len << ", piece at " << at;
        ASSERT_EQ(Utf16Length(text), len + (valid ? piece.units : 1)) << "length " << len << ", piece at " << at;
        ASSERT_EQ(SanitizeUtf8(text), before + piece.sanitized + after) << "length " << len << ", piece at " << at;
      }
      ASSERT_EQ(Utf16LengthIfValid(std::string(len, 'x')), len);
    }
  }
}
