/*
 * Exercises text helpers along with the small Math_Utility and TypeExtensions helpers. The string
 * cases fix three things: which characters survive, how lengths and negative indexes are counted,
 * and which bad input is reported by which exception. The type checks are static assertions, so a
 * wrong answer there stops the build rather than failing a test.
 */
#include "framework/core/StringExtensions.h"

#include <gtest/gtest.h>

#include "framework/core/Math_Utility.h"
#include "framework/core/TypeExtensions.h"

namespace {

TEST(StringExtensionsTest, ConvertToAlphanumeric) {
  struct Case {
    const char* in;
    bool periods;
    const char* out;
  };
  // With the flag set, digits and periods before the first letter and periods at the end are cut,
  // so "12..3." leaves nothing. Without it, periods are dropped but a leading underscore or digit
  // stays. Accented letters count as letters in UTF-8 text.
  const Case cases[] = {
      {"12.ab-c_d..", true, "abc_d"}, {"12..3.", true, ""},  {"", true, ""},
      {"a.b", false, "ab"},           {"_9x", false, "_9x"}, {"ünï-cødé", false, "ünïcødé"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::ConvertToAlphanumeric(c.in, c.periods), c.out) << c.in;
}

TEST(StringExtensionsTest, SliceAndShorten) {
  // A negative end counts back from the length: 6 - 1 = 5, so indexes 1 to 4 are kept.
  EXPECT_EQ(StringExtensions::Slice("abcdef", 1, -1), "bcde");
  // The start must lie below the length, so 3 fails on "abc" even for an empty slice.
  EXPECT_THROW(StringExtensions::Slice("abc", 3, 3), std::out_of_range);
  try {
    StringExtensions::Slice("abc", 0, 4);
    // Reached only if Slice returns; without it a missing exception would go unnoticed.
    ADD_FAILURE();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "endIndex");
  }
  try {
    StringExtensions::Slice("abc", 3, 3);
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "startIndex");
  }
  // Blank text is rejected as an argument, although the range 0 to 1 would fit.
  EXPECT_THROW(StringExtensions::Slice("  ", 0, 1), std::invalid_argument);
  EXPECT_EQ(StringExtensions::Shorten("abc", 5), "abc");
  EXPECT_EQ(StringExtensions::Shorten("abcdef", 3), "abc");
  // Lengths count characters, not bytes: "hé" is two characters but three bytes in UTF-8.
  EXPECT_EQ(StringExtensions::Shorten("héllo", 2), "hé");  // never cuts inside a character
  // Blank text is returned before the length is looked at, so -1 does not throw here as it does
  // for "abc" below.
  EXPECT_EQ(StringExtensions::Shorten(" ", -1), " ");
  EXPECT_THROW(StringExtensions::Shorten("abc", -1), std::out_of_range);
  const std::string* none = nullptr;
  EXPECT_TRUE(StringExtensions::IsNullOrWhiteSpace(none));
  EXPECT_TRUE(StringExtensions::IsBlank(" \t\n"));
  EXPECT_FALSE(StringExtensions::IsNullOrEmpty(" "));
  EXPECT_EQ(StringExtensions::OrEmpty(none), "");
}

TEST(StringExtensionsTest, RichTags) {
  EXPECT_EQ(StringExtensions::RichSize("x", 12), "<size=12>x</size>");
  EXPECT_EQ(StringExtensions::RichColor("x", "#fff"), "<color=#fff>x</color>");
  EXPECT_EQ(StringExtensions::RichGradient("x", "a", "b"), "<gradient=a,b>x</gradient>");
  EXPECT_EQ(StringExtensions::RichRotation("x", 1.5f), "<rotate=1.5>x</rotate>");
  // A whole number is written without a decimal part.
  EXPECT_EQ(StringExtensions::RichSpace("x", 2.f), "<space=2>x</space>");
  EXPECT_EQ(StringExtensions::RichStrikethrough(StringExtensions::RichBold("x")), "<s><b>x</b></s>");
}

template <typename A, typename B>
struct Generic {};
struct Derived : Generic<int, float> {};
// Two levels below the template, so the check has to climb through Derived to reach it.
struct Deeper : Derived {};
template <typename A>
struct OtherGeneric {};

TEST(StringExtensionsTest, MathAndTypeHelpers) {
  // The source range is empty, which would divide by zero; the answer is the middle of the target
  // range, (10 + 20) / 2 = 15.
  EXPECT_EQ(Math_Utility::Remap(5, 2, 2, 10, 20), 15);
  EXPECT_EQ(Math_Utility::Remap(15, 10, 20, 0, 1), 0.5f);
  EXPECT_EQ(Math_Utility::Remap(30, 10, 20, 0, 1), 2.f);  // no clamping
  EXPECT_EQ(Math_Utility::FastAbs(-2.5f), 2.5f);
  static_assert(TypeExtensions::IsSubclassOfRawGeneric<Deeper, Generic>());
  static_assert(TypeExtensions::IsSubclassOfRawGeneric<Generic<int, int>, Generic>());
  static_assert(!TypeExtensions::IsSubclassOfRawGeneric<Deeper, OtherGeneric>());
  static_assert(!TypeExtensions::IsSubclassOfRawGeneric<int, Generic>());
}

}  // namespace
