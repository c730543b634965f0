// Every content the game ships, campaign and challenge, loads through the config loader with
// the template check the game runs on: no placement names a template that is not a road item.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/ConfigLoadError.h"
#include "data/config/ConfigLoader.h"
#include "data/config/ContentDataSO.h"
#include "engine/core/Application.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"
#include "gameplay/GameplayTypes.h"
#include "support/HeadlessWorld.h"

namespace {

// Runs against the config folder under the application's assets path, so these tests need the real
// assets to be present.
class ShippedContentsTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    GameplayTypes::Register();
    HeadlessWorld::SetUp();
  }
  static std::filesystem::path ConfigRoot() { return eng::Application::assetsPath() / "config"; }
  // The load ids of the content files in a folder under the config root.
  static std::vector<std::string> ContentIds(const std::string& folder) {
    // Ids have the form folder/stem, without the extension. Subfolders are not searched, and a
    // missing folder makes the iterator throw.
    std::vector<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator(ConfigRoot() / folder))
      if (entry.path().extension() == ".json") ids.push_back(folder + "/" + entry.path().stem().string());
    // Directory iteration has no specified order; sorting makes failures appear in the same order
    // on each run.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(ShippedContentsTest, EveryCampaignAndChallengeContentResolvesEveryPlacement) {
  for (const char* folder : {"contents", "challenge/contents"}) {
    const std::vector<std::string> ids = ContentIds(folder);
    // Without this check an empty folder would pass, because the loop below would have nothing to
    // test.
    EXPECT_FALSE(ids.empty()) << folder;
    ConfigLoader loader(ConfigRoot());
    for (const std::string& id : ids) {
      // The try stands inside the loop so that one broken content is reported and the next ones
      // are still checked. A null result is different: ASSERT_TRUE leaves the whole test.
      try {
        auto content = loader.Load<ContentDataSO>(id);
        ASSERT_TRUE(content) << id;
        EXPECT_FALSE(content->SpawnableObjects.empty()) << id;
        content->CheckTemplates();
      } catch (const ConfigLoadError& e) {
        ADD_FAILURE() << e.what();
      }
    }
  }
}

TEST_F(ShippedContentsTest, TheWholeConfigurationLoadsWithTheCheckOn) {
  // The check the game installs at start-up is on: a placement of no template fails.
  const auto bad = eng::OrderedJson::parse(R"({
    "ContentId": 1,
    "SpawnableObjects": [{"Prefab": "templates/enemies/Boss", "PositionOnMap": 10},
                         {"Prefab": "templates/enemies/NoSuchBoss", "PositionOnMap": 20}]
  })");
  ContentDataSO content;
  // Reading the fields accepts the unknown name; it is CheckTemplates that throws. The first
  // placement resolves, so the message has to point at index 1 and give the name that failed.
  eng::ReadFields(bad, content, "inline.json");
  try {
    content.CheckTemplates();
    ADD_FAILURE() << "an unresolved placement loaded";
  } catch (const ConfigLoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("SpawnableObjects[1]"), std::string::npos) << what;
    EXPECT_NE(what.find("NoSuchBoss"), std::string::npos) << what;
  }

  // DefaultOptions brings in the game's own loader settings. LoadAll ends at its first error, so a
  // failure here reports one problem at a time.
  ConfigLoader loader(ConfigRoot(), ConfigService::DefaultOptions());
  try {
    loader.LoadAll();
  } catch (const ConfigLoadError& e) {
    ADD_FAILURE() << e.what();
  }
  EXPECT_FALSE(loader.AllOf<ContentDataSO>().empty());
}

TEST_F(ShippedContentsTest, AChallengeConfigurationRefusesALevelThatPaysNothingAndABadPlacement) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "dovaleth_challenge_config_check";
  // An ASSERT that fails in the loop returns before the clean-up at the end, so files from an
  // earlier run are cleared first.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a loader opens it.
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(root / (std::string(name) + ".json")) << text;
  };
  write("good", R"({"$type": "ContentDataSO", "SpawnableObjects": [{"Prefab": "templates/enemies/Grunt", "PositionOnMap": 30}]})");
  write("bad", R"({"$type": "ContentDataSO", "SpawnableObjects": [{"Prefab": "templates/enemies/Grunt", "PositionOnMap": 30},
                   {"Prefab": "templates/enemies/NoSuchGrunt", "PositionOnMap": 40}]})");
  // Builds a tower with two levels. The first is fixed and valid; the arguments fill the second,
  // so an error must name index 1. Doubled braces are literal JSON braces for fmt, and the two
  // single pairs are the places for the content id and the reward list.
  auto tower = [](const char* secondContent, const char* secondRewards) {
    return fmt::format(R"({{"$type": "TowerAttackConfigSO", "challengeMode": "TowerAttack", "TimelineUnlock": 1,
      "EraUnlock": 4, "TowerAttackLevelDatas": [
        {{"ContentDataSO": "good", "RewardItems": [{{"RewardType": "Cash", "Quantity": 5}}]}},
        {{"ContentDataSO": "{}", "RewardItems": {}}}]}})",
                       secondContent, secondRewards);
  };
  struct Case {
    const char* what;
    std::string text;
    const char* named;  // empty: loads
  };
  const Case cases[] = {
      {"both levels pay and resolve", tower("good", R"([{"RewardType": "Cash", "Quantity": 6}])"), ""},
      {"the second level pays nothing", tower("good", "[]"), "TowerAttackLevelDatas[1].RewardItems"},
      {"the second level places no template", tower("bad", R"([{"RewardType": "Cash", "Quantity": 6}])"), "NoSuchGrunt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same tower.json, and a new loader reads it, so nothing loaded for
    // the previous case can answer for this one.
    write("tower", c.text);
    ConfigLoader loader(root);
    try {
      // There is no separate CheckTemplates call: loading the tower must by itself report a bad
      // placement in a content it refers to.
      auto config = loader.Load<TowerAttackConfigSO>("tower");
      // Reaching this line is right only for the row with an empty name. For the others, a load
      // that succeeds is the failure.
      EXPECT_STREQ(c.named, "") << "loaded";
      ASSERT_TRUE(config);
      EXPECT_EQ(config->TowerAttackLevelDatas.size(), 2u);
    } catch (const ConfigLoadError& e) {
      const std::string what = e.what();
      ASSERT_STRNE(c.named, "") << what;
      EXPECT_NE(what.find(c.named), std::string::npos) << what;
      // The message must also name the file at fault: the content "bad" for the placement, the
      // tower itself for the empty rewards. Building a std::string makes this a comparison of text
      // and not of pointers.
      EXPECT_NE(what.find(c.named == std::string("NoSuchGrunt") ? "bad" : "tower"), std::string::npos) << what;
    }
  }
  std::filesystem::remove_all(root);
}

}  // namespace
