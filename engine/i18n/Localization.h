#pragma once
// Terms by key for each language, loaded from assets/i18n/: languages.json lists the
// languages ({"default": code, "languages": [{"name", "code", "file"}]}); each language file
// is a flat JSON object from key to text. One per World, loaded on first use.
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/text/TextFormat.h"

namespace eng {

struct LanguageInfo {
  std::string name;  // "English"
  std::string code;  // "en"
};

class Localization : public WorldService {
 public:
  explicit Localization(World& world);
  static Localization& Current();

  // Replaces every language and term with those of `dir`. On failure nothing changes and
  // `error` says why.
  bool LoadFrom(const std::filesystem::path& dir, std::string* error = nullptr);
  // Loads assets/i18n/ unless something was loaded already.
  void EnsureLoaded();

  const std::vector<LanguageInfo>& Languages();
  std::vector<std::string> GetAllLanguages();       // names
  std::vector<std::string> GetAllLanguagesCode();   // codes
  const LanguageInfo* LanguageByName(std::string_view name);
  const LanguageInfo* LanguageByCode(std::string_view code);

  const std::string& CurrentLanguage();       // name; empty when no language is loaded
  const std::string& CurrentLanguageCode();
  // By name or code. Unknown: false, nothing changes. Raises languageChanged on a change.
  bool SetCurrentLanguage(std::string_view nameOrCode);
  // The settings key that keeps the chosen language's code across restarts; a load restores
  // it (an unknown or missing code leaves the default).
  static constexpr const char* kChosenLanguageKey = "CurrentLanguageCode";

  // The term of the current language. False when the key has no term there.
  bool TryGetTranslation(std::string_view key, std::string& out);
  // The term, or the key itself when there is none (logged once per language and key).
  std::string GetTranslation(std::string_view key);
  // The term formatted with "{0}"-style values; the unformatted term when formatting fails.
  std::string Format(std::string_view key, std::span<const FormatArg> args);

  // Adds or replaces one term (downloaded content, tests). Adds the language when new.
  void SetTerm(const LanguageInfo& language, std::string key, std::string text);

  // The new language's name.
  Event<const std::string&> languageChanged;

 private:
  struct Language {
    LanguageInfo info;
    std::map<std::string, std::string, std::less<>> terms;
  };
  Language* Find(std::string_view nameOrCode);
  Language* CurrentLang();

  bool loaded_ = false;
  std::vector<Language> languages_;
  std::vector<LanguageInfo> infos_;
  std::size_t current_ = 0;
  std::set<std::pair<std::string, std::string>, std::less<>> reportedMissing_;
  std::string empty_;
};

}  // namespace eng
