/*
 * Checks how Localization loads language files, looks up and formats terms, and keeps the chosen
 * language. Some tests use the shipped files, others write small ones into the fixture's profile
 * folder and load them from there. An index, languages.json, lists the languages and the default,
 * and each language has its own file of terms. The choice is stored in PlayerPrefs, which carries
 * it across a relaunch.
 */
#include "engine/i18n/Localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/HeadlessWorld.h"

namespace {

using eng::Localization;

class LocalizationTest : public testing_support::HeadlessWorld {
 protected:
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before a test loads it. An earlier file of the same name is replaced.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(profile() / name) << text;
  }
  // Counts warnings from any source while fn runs, not only those of Localization. The watcher
  // holds a reference to the local count, so it must be removed before returning.
  int CountWarnings(const std::function<void()>& fn) {
    int count = 0;
    const int id = eng::Log::AddWatcher([&](eng::LogLevel l, std::string_view) {
      if (l == eng::LogLevel::Warning) ++count;
    });
    fn();
    eng::Log::RemoveWatcher(id);
    return count;
  }
};

TEST_F(LocalizationTest, ShippedTermsLoadWithEveryLanguageComplete) {
  auto& loc = Localization::Current();
  ASSERT_GE(loc.Languages().size(), 2u);
  EXPECT_EQ(loc.CurrentLanguage(), "English {United States}");
  EXPECT_EQ(loc.CurrentLanguageCode(), "en-US");
  EXPECT_EQ(loc.GetTranslation("ui_setting_music"), "Music");
  ASSERT_TRUE(loc.SetCurrentLanguage("Vietnamese"));
  EXPECT_EQ(loc.GetTranslation("ui_setting_music"), "Nhạc");
  // Every shipped language has a term for every English key.
  std::vector<std::string> keys;
  {
    // The keys are read straight from the JSON file, so the check does not depend on the lookup it
    // is testing.
    std::ifstream in(eng::Application::assetsPath() / "i18n" / "en-US.json");
    const auto terms = nlohmann::json::parse(in);
    for (auto it = terms.begin(); it != terms.end(); ++it) keys.push_back(it.key());
  }
  // With no keys the loops below would find nothing missing and the test would pass without
  // checking anything.
  ASSERT_FALSE(keys.empty());
  std::vector<std::string> missing;
  std::string text;
  for (const auto& code : loc.GetAllLanguagesCode()) {
    loc.SetCurrentLanguage(code);
    for (const auto& key : keys)
      if (!loc.TryGetTranslation(key, text) || text.empty()) missing.push_back(code + ":" + key);
  }
  // front() is evaluated only when the expectation fails, so it never runs on an empty list.
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

TEST_F(LocalizationTest, LanguagesByNameAndCode) {
  // No entry names a file, so the terms are looked for under the code: en.json and fr.json. The
  // default is the second language here, which tells it apart from simply taking the first.
  Write("languages.json", R"({"default":"fr","languages":[{"name":"English","code":"en"},{"name":"French","code":"fr"}]})");
  Write("en.json", R"({"hello":"Hello {0}","bad":"Broken {1}"})");
  Write("fr.json", R"({"hello":"Bonjour {0}"})");
  auto& loc = Localization::Current();
  ASSERT_TRUE(loc.LoadFrom(profile()));
  EXPECT_EQ(loc.CurrentLanguage(), "French");  // the listed default
  EXPECT_EQ(loc.GetAllLanguages(), (std::vector<std::string>{"English", "French"}));
  ASSERT_NE(loc.LanguageByCode("en"), nullptr);
  EXPECT_EQ(loc.LanguageByCode("en")->name, "English");
  EXPECT_EQ(loc.LanguageByName("French")->code, "fr");
  // This lookup takes names only, while SetCurrentLanguage below accepts a name or a code.
  EXPECT_EQ(loc.LanguageByName("fr"), nullptr);

  std::vector<std::string> changes;
  // Listeners get the language's name even when it was chosen by code: "en" arrives as "English".
  loc.languageChanged.Add([&](const std::string& n) { changes.push_back(n); });
  EXPECT_FALSE(loc.SetCurrentLanguage("Klingon"));
  EXPECT_EQ(loc.CurrentLanguage(), "French");
  EXPECT_TRUE(loc.SetCurrentLanguage("en"));
  EXPECT_TRUE(loc.SetCurrentLanguage("English"));  // no change, no event
  EXPECT_EQ(changes, (std::vector<std::string>{"English"}));

  // One argument, so only {0} can be filled; {1} in the other term has nothing to refer to.
  const eng::FormatArg world[] = {"world"};
  EXPECT_EQ(loc.Format("hello", world), "Hello world");
  EXPECT_EQ(loc.Format("bad", world), "Broken {1}");  // formatting failed: the term unformatted
}

TEST_F(LocalizationTest, MissingTermFallsBackToTheKeyAndLogsOnce) {
  auto& loc = Localization::Current();
  EXPECT_EQ(CountWarnings([&] {
              EXPECT_EQ(loc.GetTranslation("no_such_key"), "no_such_key");
              EXPECT_EQ(loc.GetTranslation("no_such_key"), "no_such_key");
            }),
            1);
  // In another language the same key is reported again, once.
  loc.SetCurrentLanguage("vi");
  EXPECT_EQ(CountWarnings([&] {
              loc.GetTranslation("no_such_key");
              loc.GetTranslation("no_such_key");
            }),
            1);
}

TEST_F(LocalizationTest, BadFilesAreRejectedAndKeepWhatWasLoaded) {
  auto& loc = Localization::Current();
  ASSERT_EQ(loc.GetTranslation("free"), "Free");
  struct Case {
    const char* index;
    const char* terms;
  } cases[] = {
      {"{not json", "{}"},
      {R"({"languages":"en"})", "{}"},
      {R"({"languages":[{"name":"English"}]})", "{}"},
      {R"({"languages":[{"name":"English","code":"en","file":"../../etc/passwd"}]})", "{}"},
      {R"({"languages":[{"name":"English","code":"en"}]})", R"({"free": 3})"},
      {R"({"languages":[{"name":"English","code":"en"}]})", R"(["free"])"},
      {R"({"languages":[{"name":"English","code":"en","file":"missing.json"}]})", "{}"},
      {R"({"languages":[]})", "{}"},
  };
  // Each case breaks one thing, in order: the JSON syntax, the type of the list, a missing code, a
  // file path leading out of the folder, a term that is not a string, terms that are not an
  // object, an absent file, and an empty list.
  for (const auto& c : cases) {
    Write("languages.json", c.index);
    Write("en.json", c.terms);
    std::string error;
    EXPECT_FALSE(loc.LoadFrom(profile(), &error)) << c.index;
    EXPECT_FALSE(error.empty());
    // A failed load must leave the earlier terms in place, even when the index itself was good and
    // only the terms were bad.
    EXPECT_EQ(loc.GetTranslation("free"), "Free") << c.index;
  }
}

TEST_F(LocalizationTest, TheChosenLanguageSurvivesARestartAndAnUnknownOneFallsBackToTheDefault) {
  ASSERT_TRUE(Localization::Current().SetCurrentLanguage("Vietnamese"));
  // Saving first puts the stored choice on disk, where the relaunched run can read it.
  // Localization::Current() is asked again after each restart, not held in a reference across it.
  auto restart = [&] {
    eng::PlayerPrefs::Save();
    Relaunch();
  };
  restart();
  EXPECT_EQ(Localization::Current().CurrentLanguageCode(), "vi");
  for (const char* stored : {"xx-Nowhere", ""}) {
    eng::PlayerPrefs::SetString(Localization::kChosenLanguageKey, stored);
    eng::PlayerPrefs::Save();
    restart();
    EXPECT_EQ(Localization::Current().CurrentLanguageCode(), "en-US") << "stored '" << stored << "'";
  }
  eng::PlayerPrefs::DeleteKey(Localization::kChosenLanguageKey);
  eng::PlayerPrefs::Save();
  restart();
  EXPECT_EQ(Localization::Current().CurrentLanguageCode(), "en-US");
}

TEST_F(LocalizationTest, SetTermAddsLanguagesAndTerms) {
  auto& loc = Localization::Current();
  loc.SetTerm({"German", "de"}, "free", "Gratis");
  ASSERT_TRUE(loc.SetCurrentLanguage("German"));
  EXPECT_EQ(loc.GetTranslation("free"), "Gratis");
  // Setting the same term again replaces it, and the change shows at once though German is already
  // the current language.
  loc.SetTerm({"German", "de"}, "free", "Kostenlos");
  EXPECT_EQ(loc.GetTranslation("free"), "Kostenlos");
}

}  // namespace
