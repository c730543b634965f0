/*
 * Exercises Guid generation, formatting and parsing: a thousand new values are matched against the
 * version 4 text form and checked for repeats, then generated and fixed texts are parsed back.
 * Parse gives a result that tests false for malformed text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/core/Guid.h"

using eng::Guid;

TEST(GuidTest, NewGuidTextIsLowerCaseVersion4) {
  // The third group must open with the version digit 4, and the fourth with 8 to b, whose top two
  // bits are the variant 10 (8 is 1000, b is 1011).
  const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    Guid g = Guid::NewGuid();
    const std::string d = g.ToString();
    ASSERT_TRUE(std::regex_match(d, form)) << d;
    EXPECT_EQ(g.version(), 4);
    const std::string n = g.ToString('N');
    ASSERT_EQ(n.size(), 32u);
    std::string stripped = d;
    std::erase(stripped, '-');
    EXPECT_EQ(n, stripped);
    seen.insert(d);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(GuidTest, ParseRoundTripsAndRejectsMalformedText) {
  const Guid g = Guid::NewGuid();
  EXPECT_EQ(Guid::Parse(g.ToString()), g);
  EXPECT_EQ(Guid::Parse(g.ToString('N')), g);
  EXPECT_EQ(Guid::Parse("{" + g.ToString() + "}"), g);

  auto upper = Guid::Parse("0123ABCD-4567-489A-BCDE-F0123456789A");
  ASSERT_TRUE(upper);
  EXPECT_EQ(upper->ToString(), "0123abcd-4567-489a-bcde-f0123456789a");

  // The text with the doubled dash still has 36 characters and four dashes, so only a check of
  // dash positions rejects it.
  for (const char* bad : {"", "0123abcd-4567-489a-bcde-f0123456789",  // one digit short
                          "0123abcd-4567-489a-bcde-f0123456789ab", "0123abcd_4567_489a_bcde_f0123456789a",
                          "0123abcd-4567-489a-bcde-f0123456789g", "0123abcd4567-489a-bcde--f0123456789a",
                          "{0123abcd-4567-489a-bcde-f0123456789a"}) {
    EXPECT_FALSE(Guid::Parse(bad)) << bad;
  }
  EXPECT_TRUE(Guid::Empty().IsEmpty());
  EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
}
