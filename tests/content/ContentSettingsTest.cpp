/*
 * Runs ContentSettings::Load against combinations of a content.json in the profile and an
 * environment variable, and compares the address and whether a problem is reported.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "content/timeline/ContentSettings.h"
#include "support/HeadlessWorld.h"

namespace {

class ContentSettingsTest : public testing_support::HeadlessWorld {
 protected:
  // The environment belongs to the whole process, so a value left set would reach the tests that
  // run after this one.
  void TearDown() override {
    ::unsetenv("DOVALETH_CONTENT_URL");
    HeadlessWorld::TearDown();
  }
};

TEST_F(ContentSettingsTest, AddressFromFileOrEnvironment) {
  struct Case {
    const char* file;  // content.json, or null for none
    const char* env;   // DOVALETH_CONTENT_URL, or null
    std::string address;
    bool refused;
  };
  // The variable wins over the file, and a missing final slash is added. Plain http is refused for
  // cdn.example.com but accepted for 127.0.0.1. A file that holds a list gives no address and no
  // problem.
  const std::vector<Case> cases = {
      {nullptr, nullptr, "", false},
      {R"({"baseAddress": "https://cdn.example.com/game"})", nullptr, "https://cdn.example.com/game/", false},
      {R"({"baseAddress": "https://cdn.example.com/"})", "http://127.0.0.1:8123", "http://127.0.0.1:8123/", false},
      {R"({"baseAddress": "http://cdn.example.com/"})", nullptr, "", true},
      {"[1, 2]", nullptr, "", false},
      {nullptr, "ftp://127.0.0.1/", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file ? c.file : "(no file)") + " / " + (c.env ? c.env : "(no env)"));
    std::filesystem::remove(profile() / "content.json");
    if (c.file) std::ofstream(profile() / "content.json") << c.file;
    if (c.env)
      ::setenv("DOVALETH_CONTENT_URL", c.env, 1);
    else
      ::unsetenv("DOVALETH_CONTENT_URL");
    const ContentSettings s = ContentSettings::Load();
    EXPECT_EQ(s.baseAddress, c.address);
    EXPECT_EQ(!s.problem.empty(), c.refused) << s.problem;
  }
}

}  // namespace
