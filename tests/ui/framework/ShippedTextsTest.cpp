// What the shipped templates, scenes and translation tables put on screen: every key a text
// binder names has a term in every language, and every character they show is one the game's
// fonts can draw (a missing one draws as an empty box).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/RichText.h"
#include "support/HeadlessWorld.h"

namespace {

namespace fs = std::filesystem;

struct ShownText {
  std::string where;  // file and node
  std::string text;
  std::string font;   // empty: the default font
};

struct ShippedContent {
  std::vector<ShownText> texts;                      // Text components' own texts
  std::map<std::string, std::set<std::string>> keys;  // binder key -> where it is named
};

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str(), nullptr, false);
}

// Walks a template or scene node tree (and anything nested in it, overrides included).
void Collect(const nlohmann::json& j, const std::string& where, ShippedContent& out) {
  if (j.is_array()) {
    for (const auto& item : j) Collect(item, where, out);
    return;
  }
  if (!j.is_object()) return;
  std::string here = where;
  if (auto name = j.find("name"); name != j.end() && name->is_string()) here += "/" + name->get<std::string>();
  if (auto type = j.find("type"); type != j.end() && type->is_string()) {
    if (*type == "Text" && j.contains("text") && j["text"].is_string()) {
      ShownText t{here, j["text"].get<std::string>(), ""};
      if (j.contains("font") && j["font"].is_string()) t.font = j["font"].get<std::string>();
      out.texts.push_back(std::move(t));
    }
    if (*type == "LocalizedTextBinder" && j.contains("textKey") && j["textKey"].is_string())
      out.keys[j["textKey"].get<std::string>()].insert(here);
  }
  for (const auto& [key, value] : j.items())
    if (value.is_object() || value.is_array()) Collect(value, here, out);
}

ShippedContent CollectShipped() {
  ShippedContent out;
  const fs::path assets = eng::Application::assetsPath();
  for (const fs::path& folder : {assets / "ui", assets / "scenes"}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      nlohmann::json j = ReadJson(entry.path());
      if (j.is_discarded()) continue;  // the template tests report unreadable files
      Collect(j, fs::relative(entry.path(), assets).string(), out);
    }
  }
  return out;
}

std::string CodePoint(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

class ShippedTextsTest : public testing_support::HeadlessWorld {
 protected:
  // The characters of `text` as the text component lays them out (tags and escapes read),
  // with the ones no font of the chain has.
  static std::vector<char32_t> Undrawable(const std::string& text, eng::FontAsset& font) {
    eng::ParsedText parsed;
    eng::RichText::Parse(text, eng::RichTextOptions{}, eng::TextStyle{}, parsed);
    std::vector<char32_t> missing;
    for (const eng::TextElement& e : parsed.elements) {
      if (e.kind != eng::TextElementKind::Character || e.character < 0x20) continue;
      const bool bold = parsed.styles[e.style].bold();
      if (font.Resolve(e.character, bold).missing) missing.push_back(e.character);
    }
    return missing;
  }
};

TEST_F(ShippedTextsTest, EveryKeyATemplateNamesHasATermInEveryLanguage) {
  const ShippedContent shipped = CollectShipped();
  ASSERT_FALSE(shipped.keys.empty());
  auto& loc = eng::Localization::Current();
  const std::vector<std::string> languages = loc.GetAllLanguagesCode();
  ASSERT_GE(languages.size(), 2u);
  std::vector<std::string> missing;
  for (const std::string& code : languages) {
    ASSERT_TRUE(loc.SetCurrentLanguage(code));
    for (const auto& [key, where] : shipped.keys) {
      std::string term;
      if (!loc.TryGetTranslation(key, term) || term.empty()) missing.push_back(code + ": " + key + " (" + *where.begin() + ")");
    }
  }
  EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

TEST_F(ShippedTextsTest, EveryShownCharacterIsInTheGameFonts) {
  std::vector<std::string> problems;
  auto check = [&](const std::string& where, const std::string& text, const std::string& fontName) {
    std::string error;
    std::shared_ptr<eng::FontAsset> font =
        fontName.empty() ? eng::FontLibrary::Instance().Default() : eng::FontLibrary::Instance().Find(fontName, &error);
    if (!font) {
      problems.push_back(where + ": font '" + fontName + "' does not load: " + error);
      return;
    }
    for (char32_t cp : Undrawable(text, *font)) problems.push_back(where + ": " + CodePoint(cp) + " in \"" + text + "\"");
  };

  const ShippedContent shipped = CollectShipped();
  ASSERT_FALSE(shipped.texts.empty());
  for (const ShownText& t : shipped.texts) check(t.where, t.text, t.font);

  // Every term of every language table is shown in the default font.
  const fs::path i18n = eng::Application::assetsPath() / "i18n";
  const nlohmann::json index = ReadJson(i18n / "languages.json");
  ASSERT_TRUE(index.is_object() && index["languages"].is_array());
  int tables = 0;
  for (const auto& language : index["languages"]) {
    const std::string file = language.value("file", "");
    const nlohmann::json terms = ReadJson(i18n / file);
    ASSERT_TRUE(terms.is_object()) << file;
    ++tables;
    for (const auto& [key, term] : terms.items())
      if (term.is_string()) check("i18n/" + file + ": " + key, term.get<std::string>(), "");
  }
  EXPECT_GE(tables, 2);
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

// The check itself tells a drawable text from one the fonts lack, through tags and fallbacks.
TEST_F(ShippedTextsTest, TheCheckFindsWhatTheFontsLack) {
  std::shared_ptr<eng::FontAsset> font = eng::FontLibrary::Instance().Default();
  ASSERT_TRUE(font);
  struct Case {
    const char* text;
    std::vector<char32_t> missing;
  };
  const Case cases[] = {
      {"Chơi ngay", {}},
      {"<b>Mở khóa</b> <color=#FF0000>✕</color> ∞", {}},
      {"<sprite name=gem> 100", {}},
      {"\u26BF locked", {U'\u26BF'}},
      {"<b>\u26BF</b>", {U'\u26BF'}},
  };
  for (const Case& c : cases) EXPECT_EQ(Undrawable(c.text, *font), c.missing) << c.text;
}

}  // namespace
