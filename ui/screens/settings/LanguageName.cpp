/*
 * Turns a display name into a short code by scanning a fixed table and comparing whole strings, so
 * no part of a name is ever matched on its own.
 */
#include "ui/screens/settings/LanguageName.h"

#include <array>
#include <utility>

std::string LanguageName::GetLanguageName(std::string_view name) {
  // The size is written out: a row added without raising 27 does not compile, and a number too
  // high leaves empty pairs that an empty name would match.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 27> kTable = {{
      {"India (Hindi)", "india"},
      {"Kazakh", "kazakh"},
      {"German", "german"},
      {"Vietnamese", "vietnam"},
      {"Ả Rập (Arabic)", "arabic"},
      {"Dutch {Netherlands}", "dutch"},
      {"Russian", "russian"},
      {"Ukrainian", "ukrainian"},
      {"Persian", "persia"},
      {"English {United States}", "english"},
      {"Norwegian (Norway)", "norwegian"},
      {"Thai", "thai"},
      {"Finnish (Finland)", "finnish"},
      {"Chinese", "china"},
      {"Japanese", "japan"},
      {"Korean", "korean"},
      {"Bangla (Bangladesh)", "bangla"},
      {"Spanish", "spanish"},
      {"Turkish", "turkish"},
      {"French/France", "french"},
      {"Indonesian", "indonesian"},
      {"Swedish (Sweden)", "swedish"},
      {"Malaysia", "malaysia"},
      {"Urdu (Pakistan)", "urdu"},
      {"Italian", "italian"},
      {"Uzbek", "uzbek"},
      {"Portuguese {Brazil}", "portuguese"},
  }};
  // "Vietnamese" gives "vietnam"; "vietnamese" matches no row and falls through to "notdefine".
  for (const auto& [n, code] : kTable)
    if (n == name) return std::string(code);
  return "notdefine";
}
