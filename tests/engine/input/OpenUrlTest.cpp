/*
 * Opens links through the clipboard class with a null input backend in place of a browser, and
 * checks which ones are refused. Refusals follow prefixes, taken from a urls.json written before
 * the first link is opened or set directly on the backend. Results come back as return values, as
 * lines in urls.log, and as lists of opened links.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Clipboard.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/NullInputBackend.h"
#include "support/HeadlessWorld.h"

namespace {

class OpenUrlTest : public testing_support::HeadlessWorld {
 protected:
  // A missing log gives an empty vector, since getline fails at once; a malformed line throws from
  // parse.
  std::vector<nlohmann::json> LogLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(eng::Application::sdkPath() / "urls.log");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(OpenUrlTest, TheNullBackendAnswersByItsScriptAndLogsEveryLink) {
  ASSERT_NE(eng::InputSimulator::Backend(), nullptr);
  std::filesystem::create_directories(eng::Application::sdkPath());
  // The temporary stream closes at the end of this statement, so the script is on disk before
  // OpenURL runs.
  std::ofstream(eng::Application::sdkPath() / "urls.json") << R"({"fail": ["market://", "https://store.example.invalid/"]})";
  struct Case {
    const char* url;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"https://example.invalid/policy", true},
      {"market://details?id=x", false},
      {"https://store.example.invalid/app", false},
      {"mailto:help@example.invalid?subject=a%20b", true},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::Clipboard::OpenURL(c.url), c.opened) << c.url;
  const auto lines = LogLines();
  // Stops the test here on a short log, before the loop indexes past its end.
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(lines[i]["url"], cases[i].url);
    EXPECT_EQ(lines[i]["opened"], cases[i].opened);
  }
  EXPECT_EQ(eng::InputSimulator::Backend()->openedUrls().size(), cases.size());
  EXPECT_EQ(eng::Application::openedUrls().back(), cases.back().url);
}

TEST_F(OpenUrlTest, AMalformedScriptFailsNoLinkAndATestCanSetFailingPrefixes) {
  std::filesystem::create_directories(eng::Application::sdkPath());
  std::ofstream(eng::Application::sdkPath() / "urls.json") << R"({"fail": "market://"})";
  EXPECT_TRUE(eng::Clipboard::OpenURL("market://x"));
  eng::InputSimulator::Backend()->SetFailingUrlPrefixes({"mailto:"});
  EXPECT_FALSE(eng::Clipboard::OpenURL("mailto:a@example.invalid"));
  EXPECT_TRUE(eng::Clipboard::OpenURL("https://example.invalid/"));
}

}  // namespace
