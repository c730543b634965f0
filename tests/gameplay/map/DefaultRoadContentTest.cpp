// The default campaign's road content: every map's segment and scenery, the marker and the
// plain road items load and work, and every placement whose template has been built resolves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "data/config/ConfigHolder.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/components/GamePlayTutElement.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/map/ContentTemplateReport.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/map/MapGenerator.h"
#include "gameplay/map/TemplateLibrary.h"
#include "support/HeadlessWorld.h"

namespace {

class DefaultRoadContentTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    GameplayTypes::Register();
    HeadlessWorld::SetUp();
    campaign = ConfigHolder::Instance()->CampaignConfigSO;
    ASSERT_TRUE(campaign);
  }
  std::shared_ptr<CampaignConfigSO> campaign;
};

TEST_F(DefaultRoadContentTest, EveryPlacementOfABuiltTemplateResolves) {
  const auto report = ContentTemplateReport::Check(*campaign);
  std::set<std::string> reported;
  for (const auto& e : report) {
    reported.insert(e.address);
    // Only kinds nobody has built yet may be missing: a template file that exists must load.
    EXPECT_FALSE(std::filesystem::exists(eng::Application::assetsPath() / (e.address + ".json")))
        << e.content << "[" << e.index << "] " << e.address << ": " << e.reason;
  }
  for (const char* built : {"templates/items/StoneWall", "templates/items/Guillotine", "templates/items/SpinningTrap",
                            "templates/items/CapacityFactory", "templates/items/CapacityPillar"}) EXPECT_EQ(reported.count(built), 0u) << built;
  if (!report.empty()) { EXPECT_NE(ContentTemplateReport::Summary(report).find(report.front().address), std::string::npos); }
}

TEST_F(DefaultRoadContentTest, EveryMapBuildsItsSizedRoadAndScenery) {
  auto scenery = eng::GameObject::Create("Scenery");
  auto map = eng::GameObject::Create("Map")->AddComponent<MapGenerator>();
  map->backGroundParent = scenery->transform();
  std::set<const MapDataSO*> maps;
  for (const auto& timeline : campaign->Timelines)
    for (const auto& era : timeline->Eras)
      if (era->MapData) maps.insert(era->MapData.get());
  ASSERT_FALSE(maps.empty());
  for (const MapDataSO* data : maps) {
    SCOPED_TRACE(data->MapName);
    map->GenerateMap(std::make_shared<MapDataSO>(*data), 0).GetResult();
    const auto& segments = map->GetActiveSegments();
    ASSERT_EQ(segments.size(), 1u);
    RoadSegment* s = segments.front().Get();
    ASSERT_TRUE(s->content && s->finish && s->EntryPoint() && s->ExitPoint());
    EXPECT_FLOAT_EQ(s->content->localScale().z, data->ContentLength);
    EXPECT_TRUE(map->backgroundInstance);
  }
  const MilestoneOnMap* marker = TemplateLibrary::Instance()->Get<MilestoneOnMap>("templates/road/Milestone");
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->mileStoneTrans);
}

// A tutorial flag on a placement whose item has no tutorial marker among its components sets
// nothing: the content asks for a hint the road never shows.
TEST_F(DefaultRoadContentTest, EveryTutorialFlagReachesATutorialMarker) {
  int flags = 0;
  for (const auto& timeline : campaign->Timelines)
    for (const auto& era : timeline->Eras)
      for (const auto& content : era->Contents) {
        if (!content) continue;
        for (std::size_t i = 0; i < content->SpawnableObjects.size(); ++i) {
          const SpawnableObject& s = content->SpawnableObjects[i];
          bool flagged = false;
          for (const auto& o : s.propertyOverrides) flagged |= dynamic_cast<const GamePlayTutElementOverride*>(o.get()) != nullptr;
          if (!flagged) continue;
          ++flags;
          const ItemUnit* item = MapContentGenerator::ResolveTemplate(s);
          if (item == nullptr) continue;  // unbuilt kinds are the resolve test's
          bool marked = false;
          for (const auto& c : item->Components()) marked |= dynamic_cast<const GamePlayTutElement*>(c.Get()) != nullptr;
          EXPECT_TRUE(marked) << content->ContentName << "[" << i << "] " << s.Prefab.Address;
        }
      }
  EXPECT_GT(flags, 0);
}

TEST_F(DefaultRoadContentTest, StoneWallsTakeTheirPlacementOverrides) {
  auto era = campaign->GetEraDataById(1, 1);
  ASSERT_TRUE(era);
  auto content = era->GetContentById(0);
  ASSERT_TRUE(content);
  auto spawner = eng::GameObject::Create("Content")->AddComponent<MapContentGenerator>();
  auto task = spawner->GenerateContentData(content);
  for (int i = 0; i < 20 && !task.IsCompleted(); ++i) Step();
  task.GetResult();
  int walls = 0;
  for (const auto& item : spawner->generatedObjects) {
    // Stone walls only: the road's other obstacles (traps) have no health to wear down.
    if (item->EntityType != EntityType::Obstacle || item->gameObject()->name().rfind("StoneWall", 0) != 0) continue;
    ++walls;
    EXPECT_EQ(item->GetComponent<HealthComponent>()->currentHp, 11);  // the override's, not the template's 10
    // A hit target for the wheel and the units, with health to wear down.
    EXPECT_EQ(item->ActiveFlags, CapabilityFlags::Hit | CapabilityFlags::Heal);
  }
  EXPECT_GT(walls, 0);
}

}  // namespace
