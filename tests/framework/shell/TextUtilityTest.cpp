/*
 * Pins the exact strings that the number shorteners and the localized-term lookups return, then
 * the value, culture, cancellation and reward helpers of T_Utility. The number and reward checks
 * run over literal inputs without a world. The term tests run in a headless world, because they
 * read and change the current Localization.
 */
#include "framework/shell/TextUtility.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/i18n/Localization.h"
#include "framework/shell/T_Utility.h"
#include "support/HeadlessWorld.h"

namespace {

TEST(TextUtility, ShortNumbersTruncateToOneDecimal) {
  struct Case {
    std::int64_t num;
    const char* expected;
  } cases[] = {
      {999, "999"},
      {-5000, "-5000"},
      {0, "0"},
      {1000, "1K"},
      {1250, "1.2K"},
      {1999, "1.9K"},
      {999999, "999.9K"},
      {1000000, "1M"},
      {1050000, "1M"},
      {2345678901, "2.3B"},
      {999999999999, "999.9B"},
      {1000000000000, "1T"},
      {1000000000000000, "1a"},
      {std::numeric_limits<std::int64_t>::max(), "9223.3a"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextUtility::ToShortNumberString(c.num), c.expected) << c.num;
}

// Three decimals are kept by truncation, then "0.##" rounds them to two (ties away from zero).
TEST(TextUtility, ShortThreeDecimalNumbers) {
  // Shortening starts at 10000 here; smaller and negative numbers are written in full with comma
  // groups. 1234567 is cut to 1.234 million and then rounded to "1.23M".
  struct Case {
    std::int64_t num;
    const char* expected;
  } cases[] = {
      {1234, "1,234"},
      {9999, "9,999"},
      {-123456, "-123,456"},
      {10000, "10K"},
      {12000, "12K"},
      {12345, "12.35K"},  // 12.345 -> "12.35"
      {12344, "12.34K"},
      {12349, "12.35K"},  // truncated to 12.349, then rounded
      {999999, "1000K"},  // 999.999 rounds up under "0.##"
      {1234567, "1.23M"},
      {5000000000, "5B"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextUtility::ToShortThreeDecimalNumberString(c.num), c.expected) << c.num;
}

class TextUtilityTerms : public testing_support::HeadlessWorld {};

TEST_F(TextUtilityTerms, TermsByKeyWithLineBreaksAndFallbacks) {
  auto& loc = eng::Localization::Current();
  EXPECT_EQ(TextUtility::GetI2("ui_no_ads"), "No ads available right now.\nPlease try again later.");
  // A key without a term comes back as itself, and so does a key whose term is empty, so a caller
  // gets visible text in both cases.
  EXPECT_EQ(TextUtility::GetI2("no_such_key"), "no_such_key");
  loc.SetTerm({"English {United States}", "en-US"}, "empty_term", "");
  EXPECT_EQ(TextUtility::GetI2("empty_term"), "empty_term");
  // The next lookup already answers in the new language, with no reload between.
  loc.SetCurrentLanguage("Vietnamese");
  EXPECT_EQ(TextUtility::GetI2("ui_setting_sound"), "Âm thanh");
}

TEST_F(TextUtilityTerms, FormattedTerms) {
  EXPECT_EQ(TextUtility::GetI2Format("ui_mainmenu_level", {12}), "Level 12");
  auto& loc = eng::Localization::Current();
  loc.SetTerm({"English {United States}", "en-US"}, "clock", "{0:D2}:{1:D2}");
  // D2 pads each number to two digits, so 5 and 7 become "05" and "07".
  EXPECT_EQ(TextUtility::GetI2Format("clock", {5, 7}), "05:07");
  loc.SetTerm({"English {United States}", "en-US"}, "two_counts", "Watch {0}/{1} ads to unlock");
  EXPECT_EQ(TextUtility::GetI2Format("two_counts", {}), "Watch {0}/{1} ads to unlock");
  // A placeholder beyond the values: the term unformatted.
  EXPECT_EQ(TextUtility::GetI2Format("two_counts", {1}), "Watch {0}/{1} ads to unlock");
  // The term holds a backslash and an n as two characters, and the result has a real line break
  // there. The 0.0 pattern forces one decimal, so 4 prints "4.0", while the plain placeholder
  // prints 2 as "2".
  loc.SetTerm({"English {United States}", "en-US"}, "four", "{0}|{1}|{2}|{3:0.0}\\n");
  EXPECT_EQ(TextUtility::GetI2Format("four", std::vector<float>{1.5f, 2.f, 3.25f, 4.f}), "1.5|2|3.25|4.0\n");
  EXPECT_EQ(TextUtility::GetI2Format("ui_day", std::vector<float>{}), "Day {0}");
}

TEST(T_Utility, DefaultsForEmptyValues) {
  EXPECT_EQ(T_Utility::ZeroReplace(0, 5), 5);
  // Negative integers count as empty too, not only zero.
  EXPECT_EQ(T_Utility::ZeroReplace(-3, 5), 5);
  EXPECT_EQ(T_Utility::ZeroReplace(1, 5), 1);
  EXPECT_FLOAT_EQ(T_Utility::ZeroReplace(0.f, 2.5f), 2.5f);
  EXPECT_FLOAT_EQ(T_Utility::ZeroReplace(0.1f, 2.5f), 0.1f);
  EXPECT_EQ(T_Utility::NullReplace("", "x"), "x");
  EXPECT_EQ(T_Utility::NullReplace("a", "x"), "a");
}

TEST(T_Utility, EnCultureFormatsAsTheUnitedStates) {
  const eng::DateTimeFields t{2025, 7, 4, 18, 45, 0};
  EXPECT_EQ(T_Utility::EN_Culture.name, "en-US");
  EXPECT_EQ(eng::TextFormat::Composite("{0:N2} {1:g}", {eng::FormatArg(1234.5), eng::FormatArg(t)}, T_Utility::EN_Culture),
            "1,234.50 7/4/2025 6:45 PM");
}

TEST(T_Utility, TryCancelCancelsAndToleratesNullAndRepeats) {
  T_Utility::TryCancel(nullptr);
  eng::CancellationTokenSource source;
  // The token is taken before the cancel, because TryCancel also disposes the source; the token
  // must still report the cancellation afterwards.
  auto token = source.Token();
  T_Utility::TryCancel(&source);
  EXPECT_TRUE(token.IsCancellationRequested());
  T_Utility::TryCancel(&source);  // already cancelled and disposed
}

RewardItem R(RewardType t, std::int32_t id, std::int32_t q) { return RewardItem{t, id, q}; }

// The product is rounded up to a whole number: 3 x 1.5 = 4.5 gives 5, and 5 x -1.5 = -7.5 gives
// -7. Results beyond the 32-bit range, infinity included, stop at its limits, and NaN gives 0.
TEST(T_Utility, MultiplyKeepsTheSinglePrecisionProductAndSaturates) {
  struct Case {
    std::int32_t quantity;
    float multiplier;
    std::int32_t expected;
  } cases[] = {
      {3, 1.5f, 5},
      {3, 0.f, 0},
      {10, 1.1f, 11},  // 11.00000024 in double would round up to 12
      {100, 1.1f, 110},
      {7, 2.f, 14},
      {5, -1.5f, -7},
      {2000000000, 2.f, std::numeric_limits<std::int32_t>::max()},
      {-2000000000, 2.f, std::numeric_limits<std::int32_t>::min()},
      {1, std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::max()},
      {1, std::numeric_limits<float>::quiet_NaN(), 0},
      {16777217, 1.f, 16777216},  // the quantity itself is read in single precision
  };
  for (const auto& c : cases) {
    const std::vector<RewardItem> in{R(RewardType::Gem, 4, c.quantity)};
    const auto out = T_Utility::Multiply(in, c.multiplier);
    ASSERT_EQ(out.size(), 1u);
    // The whole item is compared, so the kind and the item id must survive the multiplication.
    EXPECT_EQ(out[0], R(RewardType::Gem, 4, c.expected)) << c.quantity << " x " << c.multiplier;
    EXPECT_EQ(in[0].Quantity, c.quantity);  // the input is left alone
  }
  EXPECT_TRUE(T_Utility::Multiply(nullptr, 2.f).empty());
}

TEST(T_Utility, MergeRewardsByKindAndItemId) {
  const std::vector<RewardItem> in{R(RewardType::Cash, 0, 100), R(RewardType::Gun, 2, 1), R(RewardType::Cash, 0, 50),
                                   R(RewardType::Gun, 3, 1), R(RewardType::Gun, 2, 1)};
  // The two rows of gun 2 add up, gun 3 stays apart, and cash becomes 100 + 50 = 150. The guns
  // come out ahead of the cash although the cash opens the input.
  EXPECT_EQ(T_Utility::MergeRewards(in),
            (std::vector<RewardItem>{R(RewardType::Gun, 2, 2), R(RewardType::Gun, 3, 1), R(RewardType::Cash, 0, 150)}));

  // Other kinds merge by kind alone and keep the first item id; kinds keep first-seen order.
  const std::vector<RewardItem> mixed{R(RewardType::Energy, 7, 1),      R(RewardType::PetFragment, 1, 5),
                                      R(RewardType::Gem, 0, 10),        R(RewardType::Energy, 9, 2),
                                      R(RewardType::PetFragment, 1, 5), R(RewardType::Avatar, 3, 1),
                                      R(RewardType::Frame, 3, 1),       R(RewardType::Ticket, 0, 2)};
  // Kinds merged by item id form the first group, so even Ticket, last in the input, precedes
  // Energy, which opens it. The Energy rows with ids 7 and 9 become one row under id 7 with 1 + 2
  // = 3.
  EXPECT_EQ(T_Utility::MergeRewards(mixed),
            (std::vector<RewardItem>{R(RewardType::PetFragment, 1, 10), R(RewardType::Avatar, 3, 1),
                                     R(RewardType::Frame, 3, 1), R(RewardType::Ticket, 0, 2),
                                     R(RewardType::Energy, 7, 3), R(RewardType::Gem, 0, 10)}));

  // The sum of 4000000000 does not fit in 32 bits; it must stop at the maximum and not wrap to a
  // negative quantity.
  const std::vector<RewardItem> huge{R(RewardType::Cash, 0, 2000000000), R(RewardType::Cash, 0, 2000000000)};
  EXPECT_EQ(T_Utility::MergeRewards(huge)[0].Quantity, std::numeric_limits<std::int32_t>::max());
  EXPECT_TRUE(T_Utility::MergeRewards({}).empty());
}

}  // namespace
