/*
 * Checks the name tables that the ENG_ENUM macros attach to enumerations. The types at the top
 * cover the awkward cases: gaps and negative values, two names for one value, an unscoped
 * enumeration and one nested in a class. The tests read tables in order, turn text into values and
 * values into text, and pin down what happens to names and numbers that were not declared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EnumTable.h"

namespace shop {
// Free is the smallest value but is declared last, so a table sorted by value would be caught.
enum class Category { None = 0, DailyFeed20 = 10, DailyEgg4 = 11, WeeklyFeed150 = 20, Free = -1 };
ENG_ENUM_TABLE(Category, None, DailyFeed20, DailyEgg4, WeeklyFeed150, Free)

// Two names for one value: the first declared is the value's name.
enum class Alias : std::uint8_t { First = 3, Second = 3, Other = 7 };
ENG_ENUM_TABLE(Alias, First, Second, Other)

ENG_ENUM(Declared, int, Minus = -1, Zero, Five = 5, Six, AlsoFive = Five)
}  // namespace shop

struct Holder {
  enum class Kind { A, B };
  ENG_ENUM_TABLE_MEMBER(Kind, A, B)
};

enum PlainEnum { kRed = 2, kGreen = 1 };
ENG_ENUM_TABLE(PlainEnum, kRed, kGreen)

using shop::Alias;
using shop::Category;
using shop::Declared;

TEST(EnumTableTest, EntriesKeepDeclarationOrderNotValueOrder) {
  const auto& t = eng::EnumTableOf<Category>();
  std::vector<std::string> names;
  std::vector<int> values;
  for (const auto& e : t) {
    names.emplace_back(e.name);
    values.push_back(static_cast<int>(e.value));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"None", "DailyFeed20", "DailyEgg4", "WeeklyFeed150", "Free"}));
  EXPECT_EQ(values, (std::vector<int>{0, 10, 11, 20, -1}));
  EXPECT_EQ(eng::EnumValues<PlainEnum>(), (std::vector<PlainEnum>{kRed, kGreen}));
}

TEST(EnumTableTest, ParseByName) {
  struct Case {
    std::string text;
    bool ignoreCase;
    std::optional<Category> expected;
  };
  const std::vector<Case> cases = {
      {"DailyEgg4", false, Category::DailyEgg4},
      {"Free", false, Category::Free},
      {"dailyegg4", false, std::nullopt},
      {"dailyegg4", true, Category::DailyEgg4},
      {"WEEKLYFEED150", true, Category::WeeklyFeed150},
      {"", false, std::nullopt},
      {"DailyEgg", true, std::nullopt},      // a prefix is not a name
      {"DailyEgg4 ", false, std::nullopt},   // names are exact
      {"11", false, std::nullopt},           // numbers are not names
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::EnumParse<Category>(c.text, c.ignoreCase), c.expected) << c.text;
    // None is not expected by any case, so an output still at None shows that it was not written.
    Category out = Category::None;
    EXPECT_EQ(eng::EnumTableOf<Category>().TryParse(c.text, out, c.ignoreCase), c.expected.has_value()) << c.text;
    if (c.expected) {
      EXPECT_EQ(out, *c.expected);
    } else {
      EXPECT_EQ(out, Category::None) << "a failed parse must leave the output alone";
    }
  }
}

TEST(EnumTableTest, ParseNameOrNumberAcceptsUndeclaredNumbers) {
  const auto& t = eng::EnumTableOf<Category>();
  // Outer spaces are dropped here, unlike in the name-only parse, which refuses "DailyEgg4 " with
  // its trailing space.
  EXPECT_EQ(t.ParseNameOrNumber(" DailyFeed20 "), Category::DailyFeed20);
  EXPECT_EQ(t.ParseNameOrNumber("11"), Category::DailyEgg4);
  EXPECT_EQ(t.ParseNameOrNumber("+20"), Category::WeeklyFeed150);
  EXPECT_EQ(t.ParseNameOrNumber("-1"), Category::Free);
  // A number needs no declared name, so a caller that must have a declared value has to ask
  // IsDefined as well.
  EXPECT_EQ(t.ParseNameOrNumber("42"), static_cast<Category>(42));
  EXPECT_EQ(t.ParseNameOrNumber("4x"), std::nullopt);
  EXPECT_EQ(t.ParseNameOrNumber(""), std::nullopt);
  // Out of range for the underlying type fails rather than wrapping.
  EXPECT_EQ(eng::EnumTableOf<Alias>().ParseNameOrNumber("300"), std::nullopt);
}

TEST(EnumTableTest, SharedValuesKeepBothNamesAndTheFirstNameWins) {
  const auto& t = eng::EnumTableOf<Alias>();
  EXPECT_EQ(t.size(), 3u);
  EXPECT_EQ(t.Parse("Second"), Alias::First);  // same value
  EXPECT_EQ(eng::EnumName(Alias::Second), "First");
  // Second equals First in value, so the answer is the first entry holding 3, at index 0, and not
  // Second's own place.
  EXPECT_EQ(t.IndexOf(Alias::Second), 0);
  EXPECT_EQ(t.names(), (std::vector<std::string_view>{"First", "Second", "Other"}));
}

TEST(EnumTableTest, NamesOfUndeclaredValues) {
  EXPECT_EQ(eng::EnumName(static_cast<Category>(99)), "");
  EXPECT_EQ(eng::EnumToString(static_cast<Category>(99)), "99");
  // Must come out as digits, though a std::uint8_t written to a stream would usually print as one
  // character.
  EXPECT_EQ(eng::EnumToString(static_cast<Alias>(250)), "250");
  EXPECT_EQ(eng::EnumToString(Category::Free), "Free");
  // 12 lies between the declared 11 and 20, so a mere range check would accept it.
  EXPECT_FALSE(eng::EnumTableOf<Category>().IsDefined(static_cast<Category>(12)));
  EXPECT_EQ(eng::EnumTableOf<Category>().IndexOf(static_cast<Category>(12)), -1);
}

TEST(EnumTableTest, DeclaredTogetherReadsInitialisers) {
  // A name without an initialiser takes the previous value plus 1: Zero is -1 + 1 = 0 and Six is 5
  // + 1 = 6.
  const auto& t = eng::EnumTableOf<Declared>();
  std::vector<std::pair<std::string, int>> got;
  for (const auto& e : t) got.emplace_back(std::string(e.name), static_cast<int>(e.value));
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                     {"Minus", -1}, {"Zero", 0}, {"Five", 5}, {"Six", 6}, {"AlsoFive", 5}}));
  EXPECT_EQ(eng::EnumName(Declared::AlsoFive), "Five");
  EXPECT_EQ(eng::EnumParse<Declared>("AlsoFive"), Declared::Five);
}

TEST(EnumTableTest, MemberEnumerationsHaveTablesToo) {
  static_assert(eng::HasEnumTable<Holder::Kind>);
  // std::byte is an enumeration too, but no table was declared for it.
  static_assert(!eng::HasEnumTable<std::byte>);
  EXPECT_EQ(eng::EnumName(Holder::Kind::B), "B");
  EXPECT_EQ(eng::EnumParse<Holder::Kind>("A"), Holder::Kind::A);
}
