/*
 * Reads a folder of JSON term tables into memory and answers lookups against one selected
 * language. Lookups pass through EnsureLoaded, directly or by way of Find or CurrentLang, so the
 * first query triggers the load. languages_ holds the terms, infos_ mirrors their names and codes
 * in the same order, and current_ indexes that order. Choosing a language stores its code in
 * PlayerPrefs, where the next LoadFrom looks for it.
 */
#include "engine/i18n/Localization.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace eng {
namespace {

// Turns both an unopened file and malformed JSON into a false return with the path in `error`, so
// callers need no try block.
bool ReadJson(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  try {
    out = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    error = path.string() + ": " + e.what();
    return false;
  }
  return true;
}

// "de.json" passes; "sub/de.json", "sub\de.json" and ".." do not.
bool IsPlainFileName(const std::string& f) {
  return !f.empty() && f.find('/') == std::string::npos && f.find('\\') == std::string::npos && f != "." &&
         f != "..";
}

}  // namespace

Localization::Localization(World&) {}

Localization& Localization::Current() { return World::Current().Service<Localization>(); }

bool Localization::LoadFrom(const std::filesystem::path& dir, std::string* error) {
  std::string err;
  // Returns false so that each check can end in `return fail(...)`. The reason is logged first
  // because the next statement moves it away.
  auto fail = [&](std::string why) {
    Log::Error("localization not loaded: {}", why);
    if (error) *error = std::move(why);
    return false;
  };
  nlohmann::json index;
  if (!ReadJson(dir / "languages.json", index, err)) return fail(err);
  if (!index.is_object() || !index.contains("languages") || !index["languages"].is_array())
    return fail((dir / "languages.json").string() + ": no \"languages\" list");
  // Everything is built in this local list and moved into the members after the last check, so a
  // bad third file, say, leaves the loaded languages as they were.
  std::vector<Language> langs;
  for (const auto& entry : index["languages"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry.contains("code") || !entry["name"].is_string() ||
        !entry["code"].is_string())
      return fail("a language entry needs a \"name\" and a \"code\"");
    Language lang;
    lang.info.name = entry["name"].get<std::string>();
    lang.info.code = entry["code"].get<std::string>();
    // "file" is optional: the code "fr" without it reads "fr.json".
    const std::string file = entry.value("file", lang.info.code + ".json");
    // The index names files in its own folder only.
    if (!IsPlainFileName(file)) return fail("language file name '" + file + "' is not a plain file name");
    nlohmann::json terms;
    if (!ReadJson(dir / file, terms, err)) return fail(err);
    if (!terms.is_object()) return fail((dir / file).string() + ": not a JSON object of terms");
    for (auto it = terms.begin(); it != terms.end(); ++it) {
      if (!it.value().is_string()) return fail((dir / file).string() + ": term '" + it.key() + "' is not a text");
      lang.terms.emplace(it.key(), it.value().get<std::string>());
    }
    langs.push_back(std::move(lang));
  }
  if (langs.empty()) return fail("no languages listed");
  // The first language stands when "default" matches none. The loop has no break, so among
  // duplicates the last match wins.
  std::size_t current = 0;
  const std::string def = index.value("default", std::string());
  for (std::size_t i = 0; i < langs.size(); ++i)
    if (langs[i].info.code == def || langs[i].info.name == def) current = i;
  // The player's choice of an earlier run, when it is still offered.
  const std::string chosen = PlayerPrefs::GetString(kChosenLanguageKey);
  // Runs after the default so that a stored choice overrides it. Codes alone are compared, because
  // SetCurrentLanguage stores the code even when it was given a name.
  for (std::size_t i = 0; i < langs.size() && !chosen.empty(); ++i)
    if (langs[i].info.code == chosen) current = i;
  // From here on nothing can be refused. Pointers that LanguageByName or LanguageByCode gave out
  // earlier point into the old list and must not be used after this.
  languages_ = std::move(langs);
  infos_.clear();
  for (auto& l : languages_) infos_.push_back(l.info);
  current_ = current;
  loaded_ = true;
  reportedMissing_.clear();
  return true;
}

// After a failed attempt the list stays empty and lookups yield null or empty values; a direct
// call of LoadFrom can still fill it.
void Localization::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;  // one attempt; a failure is logged by LoadFrom
  LoadFrom(Application::assetsPath() / "i18n");
}

const std::vector<LanguageInfo>& Localization::Languages() {
  EnsureLoaded();
  return infos_;
}

std::vector<std::string> Localization::GetAllLanguages() {
  std::vector<std::string> out;
  for (auto& l : Languages()) out.push_back(l.name);
  return out;
}

std::vector<std::string> Localization::GetAllLanguagesCode() {
  std::vector<std::string> out;
  for (auto& l : Languages()) out.push_back(l.code);
  return out;
}

// The result points into languages_, so it holds only until SetTerm appends a language or LoadFrom
// replaces the list.
Localization::Language* Localization::Find(std::string_view nameOrCode) {
  EnsureLoaded();
  for (auto& l : languages_)
    if (l.info.name == nameOrCode || l.info.code == nameOrCode) return &l;
  return nullptr;
}

const LanguageInfo* Localization::LanguageByName(std::string_view name) {
  EnsureLoaded();
  for (auto& l : languages_)
    if (l.info.name == name) return &l.info;
  return nullptr;
}

const LanguageInfo* Localization::LanguageByCode(std::string_view code) {
  EnsureLoaded();
  for (auto& l : languages_)
    if (l.info.code == code) return &l.info;
  return nullptr;
}

Localization::Language* Localization::CurrentLang() {
  EnsureLoaded();
  // The bounds check covers the empty list, where current_ is 0 and there is nothing to index.
  return current_ < languages_.size() ? &languages_[current_] : nullptr;
}

const std::string& Localization::CurrentLanguage() {
  Language* l = CurrentLang();
  // empty_ is a member so that the returned reference outlives the call.
  return l ? l->info.name : empty_;
}

const std::string& Localization::CurrentLanguageCode() {
  Language* l = CurrentLang();
  return l ? l->info.code : empty_;
}

bool Localization::SetCurrentLanguage(std::string_view nameOrCode) {
  Language* l = Find(nameOrCode);
  if (!l) return false;
  // The vector is contiguous, so subtracting its start gives the index: the third entry yields 2.
  const std::size_t index = static_cast<std::size_t>(l - languages_.data());
  // Stored before the comparison below, so picking the language that is already current still
  // records it as the player's choice, though no event is raised.
  PlayerPrefs::SetString(kChosenLanguageKey, l->info.code);
  if (index == current_) return true;
  current_ = index;
  languageChanged.Invoke(l->info.name);
  return true;
}

bool Localization::TryGetTranslation(std::string_view key, std::string& out) {
  Language* l = CurrentLang();
  if (!l) return false;
  // The map compares with std::less<>, so a string_view is looked up without building a
  // std::string.
  auto it = l->terms.find(key);
  if (it == l->terms.end()) return false;
  out = it->second;
  return true;
}

std::string Localization::GetTranslation(std::string_view key) {
  std::string text;
  if (TryGetTranslation(key, text)) return text;
  const std::string lang = CurrentLanguageCode();
  // The set's emplace tells through `second` whether the pair is new. With no language loaded the
  // pair carries an empty code.
  if (reportedMissing_.emplace(lang, std::string(key)).second)
    Log::Warning("no term for '{}' in language '{}': showing the key", key, lang);
  return std::string(key);
}

std::string Localization::Format(std::string_view key, std::span<const FormatArg> args) {
  // For a missing key this is the key itself, which is then formatted like a term.
  std::string text = GetTranslation(key);
  try {
    return TextFormat::Composite(text, args);
  } catch (const FormatError&) {
    return text;
  }
}

// Matches by code alone; the given name matters only for a new entry. That entry goes to the end
// of both vectors to keep their positions aligned. Added to an empty list it lands at index 0 and
// so is the current language at once, without an event.
void Localization::SetTerm(const LanguageInfo& language, std::string key, std::string text) {
  EnsureLoaded();
  Language* l = nullptr;
  for (auto& x : languages_)
    if (x.info.code == language.code) l = &x;
  if (!l) {
    languages_.push_back(Language{language, {}});
    infos_.push_back(language);
    l = &languages_.back();
  }
  l->terms[std::move(key)] = std::move(text);
}

}  // namespace eng
