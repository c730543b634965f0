#pragma once
// Names and values of an enumeration, in declaration order: parse by name, name of a value,
// iteration. Two names may share one value; the first declared name is the value's name.
//
// Declare a table next to an existing enumeration (same namespace):
//     enum class TicketType { GoldKey = 0, GreenKey = 1 };
//     ENG_ENUM_TABLE(TicketType, GoldKey, GreenKey)
// or, for an enumeration nested in a class, inside that class:
//     ENG_ENUM_TABLE_MEMBER(Kind, A, B)
// or declare the enumeration and its table in one go (initialisers allowed):
//     ENG_ENUM(PetShopCategory, int, None = 0, DailyFeed20 = 10, DailyEgg4 = 11)
// then: eng::EnumTableOf<TicketType>().Parse("GreenKey"), eng::EnumName(TicketType::GoldKey),
//       for (auto& e : eng::EnumTableOf<TicketType>()) ...
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

template <typename E>
class EnumTable {
  static_assert(std::is_enum_v<E>);

 public:
  using Underlying = std::underlying_type_t<E>;
  struct Entry {
    E value;
    std::string_view name;
  };

  EnumTable() = default;
  EnumTable(std::initializer_list<Entry> entries) : entries_(entries) {}
  explicit EnumTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  // Every declared name with its value, in declaration order (shared values appear once per name).
  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  std::vector<E> values() const {
    std::vector<E> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.value);
    return out;
  }
  std::vector<std::string_view> names() const {
    std::vector<std::string_view> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
  }

  // The value of a declared name (exact, or ignoring ASCII case when asked); nothing when unknown.
  std::optional<E> Parse(std::string_view name, bool ignoreCase = false) const {
    for (const auto& e : entries_)
      if (ignoreCase ? EqualsIgnoreCase(e.name, name) : e.name == name) return e.value;
    return std::nullopt;
  }
  bool TryParse(std::string_view name, E& out, bool ignoreCase = false) const {
    auto v = Parse(name, ignoreCase);
    if (v) out = *v;
    return v.has_value();
  }
  // A declared name, or a decimal number (which need not be a declared value), surrounding
  // spaces ignored.
  std::optional<E> ParseNameOrNumber(std::string_view text, bool ignoreCase = false) const {
    text = Trim(text);
    if (auto v = Parse(text, ignoreCase)) return v;
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    if (digits.front() == '+') digits.remove_prefix(1);
    Underlying n{};
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
    return static_cast<E>(n);
  }

  // First declared name of a value; empty when the value is not declared.
  std::string_view Name(E value) const {
    for (const auto& e : entries_)
      if (e.value == value) return e.name;
    return {};
  }
  // The name, or the number's decimal text for an undeclared value.
  std::string ToString(E value) const {
    auto n = Name(value);
    if (!n.empty()) return std::string(n);
    return std::to_string(static_cast<long long>(static_cast<Underlying>(value)));
  }
  bool IsDefined(E value) const { return !Name(value).empty(); }
  // Position of the value's first name in declaration order, or -1.
  int IndexOf(E value) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].value == value) return static_cast<int>(i);
    return -1;
  }

  static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  }
  static std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
  }

 private:
  std::vector<Entry> entries_;
};

namespace enum_detail {

// Found by argument-dependent lookup: the ENG_ENUM_TABLE macros define an overload of
// DovalethEnumTable(E*) next to the enumeration.
template <typename E>
concept HasTable = requires { DovalethEnumTable(static_cast<E*>(nullptr)); };

// "B = 5" -> "B" (the ENG_ENUM form stringises whole enumerator declarations).
constexpr std::string_view NameOfDeclarator(std::string_view s) {
  std::size_t end = 0;
  while (end < s.size() && s[end] != '=' && s[end] != ' ' && s[end] != '\t' && s[end] != '\n') ++end;
  std::size_t begin = 0;
  while (begin < end && (s[begin] == ' ' || s[begin] == '\t' || s[begin] == '\n')) ++begin;
  return s.substr(begin, end - begin);
}

// Lets "(Assign)E::B = 5" read as the value of E::B (the initialiser is thrown away).
template <typename E>
struct Assign {
  E value;
  constexpr explicit Assign(E v) : value(v) {}
  template <typename T>
  constexpr const Assign& operator=(const T&) const {
    return *this;
  }
};

}  // namespace enum_detail

template <typename E>
inline constexpr bool HasEnumTable = enum_detail::HasTable<E>;

template <typename E>
const EnumTable<E>& EnumTableOf() {
  static_assert(enum_detail::HasTable<E>, "declare the table with ENG_ENUM_TABLE next to the enumeration");
  return DovalethEnumTable(static_cast<E*>(nullptr));
}

template <typename E>
std::string_view EnumName(E value) {
  return EnumTableOf<E>().Name(value);
}
template <typename E>
std::string EnumToString(E value) {
  return EnumTableOf<E>().ToString(value);
}
template <typename E>
std::optional<E> EnumParse(std::string_view name, bool ignoreCase = false) {
  return EnumTableOf<E>().Parse(name, ignoreCase);
}
template <typename E>
std::vector<E> EnumValues() {
  return EnumTableOf<E>().values();
}

}  // namespace eng

// ---- one-pass "for each argument" over up to 342 arguments
#define ENG_ENUM_PARENS ()
#define ENG_ENUM_EXPAND(...) ENG_ENUM_EXPAND4(ENG_ENUM_EXPAND4(ENG_ENUM_EXPAND4(ENG_ENUM_EXPAND4(__VA_ARGS__))))
#define ENG_ENUM_EXPAND4(...) ENG_ENUM_EXPAND3(ENG_ENUM_EXPAND3(ENG_ENUM_EXPAND3(ENG_ENUM_EXPAND3(__VA_ARGS__))))
#define ENG_ENUM_EXPAND3(...) ENG_ENUM_EXPAND2(ENG_ENUM_EXPAND2(ENG_ENUM_EXPAND2(ENG_ENUM_EXPAND2(__VA_ARGS__))))
#define ENG_ENUM_EXPAND2(...) ENG_ENUM_EXPAND1(ENG_ENUM_EXPAND1(ENG_ENUM_EXPAND1(ENG_ENUM_EXPAND1(__VA_ARGS__))))
#define ENG_ENUM_EXPAND1(...) __VA_ARGS__
#define ENG_ENUM_FOR_EACH(macro, E, ...) __VA_OPT__(ENG_ENUM_EXPAND(ENG_ENUM_FOR_EACH_STEP(macro, E, __VA_ARGS__)))
#define ENG_ENUM_FOR_EACH_STEP(macro, E, a, ...) \
  macro(E, a) __VA_OPT__(ENG_ENUM_FOR_EACH_AGAIN ENG_ENUM_PARENS(macro, E, __VA_ARGS__))
#define ENG_ENUM_FOR_EACH_AGAIN() ENG_ENUM_FOR_EACH_STEP

#define ENG_ENUM_ENTRY_NAME(E, n) ::eng::EnumTable<E>::Entry{E::n, #n},
#define ENG_ENUM_ENTRY_DECL(E, d) \
  ::eng::EnumTable<E>::Entry{((::eng::enum_detail::Assign<E>)E::d).value, ::eng::enum_detail::NameOfDeclarator(#d)},

// A table for an enumeration declared just before, listing its names in declaration order.
#define ENG_ENUM_TABLE(E, ...)                                                              \
  [[maybe_unused]] inline const ::eng::EnumTable<E>& DovalethEnumTable(E*) {                \
    static const ::eng::EnumTable<E> table{ENG_ENUM_FOR_EACH(ENG_ENUM_ENTRY_NAME, E, __VA_ARGS__)}; \
    return table;                                                                           \
  }

// The same, for an enumeration nested in a class (write it inside the class).
#define ENG_ENUM_TABLE_MEMBER(E, ...)                                                       \
  [[maybe_unused]] friend const ::eng::EnumTable<E>& DovalethEnumTable(E*) {                \
    static const ::eng::EnumTable<E> table{ENG_ENUM_FOR_EACH(ENG_ENUM_ENTRY_NAME, E, __VA_ARGS__)}; \
    return table;                                                                           \
  }

// Declares `enum class E : U { ... }` and its table together.
#define ENG_ENUM(E, U, ...)                                                                 \
  enum class E : U { __VA_ARGS__ };                                                         \
  [[maybe_unused]] inline const ::eng::EnumTable<E>& DovalethEnumTable(E*) {                \
    using enum E; /* initialisers may name earlier enumerators */                           \
    static const ::eng::EnumTable<E> table{ENG_ENUM_FOR_EACH(ENG_ENUM_ENTRY_DECL, E, __VA_ARGS__)}; \
    return table;                                                                           \
  }
