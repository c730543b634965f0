// Template categories read from the template data, and the content lookups built on them.
#include "gameplay/components/EntityCategoryResolver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/config/ContentDataSO.h"
#include "engine/reflect/ComponentRegistry.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/items/ItemUnit.h"
#include "support/TestPaths.h"

namespace {

// An entity kind that sets its own category, as a subclass may.
class CategoryTestBoss : public ItemUnit {
 public:
  CategoryTestBoss() { EntityType = ::EntityType::Boss; }
  static void Fields(eng::FieldTable<CategoryTestBoss>& t) { t.Base<ItemUnit>(); }
};

class EntityCategoryResolverTest : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    eng::RegisterComponent<CategoryTestBoss>("CategoryTestBoss");
    GameplayAssetsWorld::SetUp();
  }
  void TearDown() override {
    SpawnableObject::SetCategoryResolver(nullptr);
    GameplayAssetsWorld::TearDown();
  }
};

TEST_F(EntityCategoryResolverTest, ReadsTheRootEntityCategoryOfATemplate) {
  const struct {
    std::string address;
    EntityType expected;
  } cases[] = {
      {"templates/items/SpeedBoard", EntityType::SpeedBoard},     // a later component is the entity
      {"templates/items/BigSpeedBoard", EntityType::SpeedBoard},  // through a nested template
      {"templates/enemies/Boss", EntityType::Boss},               // the field left out: the type's own
      {"templates/enemies/Gatekeeper", EntityType::Obstacle},     // the template's value wins
      {"templates/items/Decoration", EntityType::None},           // no pooled entity on it
      {"templates/items/Broken", EntityType::None},               // refused by the template loader
      {"templates/items/Missing", EntityType::None},
      {"", EntityType::None},
      // Addresses stay inside the assets folder, even where the file exists.
      {"../assets/templates/items/SpeedBoard", EntityType::None},
      {testing_support::TestDataDir() + "/gameplay/fixtures/assets/templates/items/SpeedBoard", EntityType::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(EntityCategoryResolver::CategoryOf(c.address), c.expected);
  }
}

TEST_F(EntityCategoryResolverTest, ATemplateThatArrivesLaterIsFound) {
  const auto assets = profile() / "assets";
  ::setenv("DOVALETH_ASSETS", assets.c_str(), 1);
  EXPECT_EQ(EntityCategoryResolver::CategoryOf("templates/items/Late"), EntityType::None);
  std::filesystem::create_directories(assets / "templates/items");
  std::ofstream(assets / "templates/items/Late.json")
      << R"({"name": "Late", "components": [{"type": "StatModifierBoard", "EntityType": "SpeedBoard"}]})";
  EXPECT_EQ(EntityCategoryResolver::CategoryOf("templates/items/Late"), EntityType::SpeedBoard);
}

TEST_F(EntityCategoryResolverTest, ContentLookupsUseTheInstalledResolver) {
  ContentDataSO content;
  auto place = [&](const char* prefab) {
    SpawnableObject o;
    o.Prefab.Address = prefab;
    content.SpawnableObjects.push_back(o);
  };
  place("templates/items/SpeedBoard");
  place("templates/items/Decoration");
  place("templates/enemies/Boss");
  place("templates/items/BigSpeedBoard");
  place("");

  SpawnableObject::SetCategoryResolver(nullptr);
  EXPECT_EQ(content.GetEntityCountByType(EntityType::SpeedBoard), 0);  // nothing installed: all None
  EntityCategoryResolver::Install();
  EXPECT_EQ(content.GetEntityCountByType(EntityType::SpeedBoard), 2);
  auto boards = content.GetObjectsByType(EntityType::SpeedBoard);
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0], &content.SpawnableObjects[0]);
  EXPECT_EQ(boards[1], &content.SpawnableObjects[3]);
  EXPECT_EQ(content.GetBossObject(), &content.SpawnableObjects[2]);
  // An empty prefab is no object of any category, not even None.
  EXPECT_EQ(content.GetEntityCountByType(EntityType::None), 1);
}

}  // namespace
