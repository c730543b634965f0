#pragma once
// The game's short language codes by the localisation service's language names.
#include <string>
#include <string_view>

class LanguageName {
 public:
  LanguageName() = delete;
  // Exact, case-sensitive; "notdefine" for any other name (codes are not names).
  static std::string GetLanguageName(std::string_view name);
};
