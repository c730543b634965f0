// A campaign content whose placement names a template that is not a road item fails its load
// check, and the error names the file and the placement.
#include <gtest/gtest.h>

#include <string>

#include "data/config/ConfigLoader.h"
#include "data/config/ContentDataSO.h"
#include "engine/core/Application.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/map/ContentTemplateReport.h"

namespace {

// Loads deliberately broken contents through a ConfigLoader and searches the text of the resulting
// error for the parts a maintainer needs to find the fault. The template check is static state on
// ContentDataSO, so it is installed once the base world is up and cleared before that world goes
// down, and does not carry over into later tests.
class ContentLoadCheckTest : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    GameplayAssetsWorld::SetUp();
    ContentTemplateReport::InstallLoadCheck();
  }
  void TearDown() override {
    ContentDataSO::SetTemplateCheck(nullptr);
    GameplayAssetsWorld::TearDown();
  }
  // Gives the ConfigLoadError's text, or an empty string when both load and check pass; an
  // exception of another type escapes to the test.
  std::string LoadError(const std::string& id) {
    ConfigLoader loader(eng::Application::assetsPath() / "config");
    try {
      loader.Load<ContentDataSO>(id)->CheckTemplates();
    } catch (const ConfigLoadError& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(ContentLoadCheckTest, AnUnresolvedPlacementFailsTheLoadNamingFileAndPlacement) {
  const struct {
    const char* id;
    const char* placement;
    const char* address;
    const char* reason;
  } cases[] = {
      {"contents/UnresolvedPlacement", "SpawnableObjects[1] at 40", "templates/items/NoSuchItem", ""},
      {"contents/NotARoadItem", "SpawnableObjects[2] at 55", "templates/wheel/TestCard", "not a road item"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string error = LoadError(c.id);
    // An id such as contents/NotARoadItem must appear as contents/NotARoadItem.json; a load that
    // raised no error fails here, since nothing is found in empty text.
    EXPECT_NE(error.find(std::string(c.id) + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.placement), std::string::npos) << error;
    EXPECT_NE(error.find(c.address), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // Asks about single addresses directly, with no content or loader involved.
  EXPECT_EQ(ContentTemplateReport::ProblemOf("templates/items/TestWall"), "");
  EXPECT_NE(ContentTemplateReport::ProblemOf(""), "");
}

}  // namespace
