// The content spawner: placements spawned from pools over frames with their overrides, the
// milestone and gate bookkeeping, the clear, the tower reveal, the marker and the authoring
// operations.
#include "gameplay/map/MapContentGenerator.h"

#include <gtest/gtest.h>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/math/QuaternionMath.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/components/DropDiamondComponent.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/map/TemplateLibrary.h"
#include "support/VectorExpect.h"

namespace {

// Runs the content spawner in a live world and checks what it leaves behind. Tests fill a
// ContentDataSO with placements made by Place, and the fixture's Spawn steps frames until the
// spawner's task completes and counts them. They then read the spawner's own records: the
// generated list, the template of each instance, the milestone set and the gate. The fixture
// stands the spawner at z 20, so a placement at road position 30 with no offset lands at z 50. The
// gem tower rows are static and outlive a spawner, so they are reset after each test.
SpawnableObject Place(const char* address, float at, eng::Vector3 offset = {}) {
  SpawnableObject s;
  s.Prefab.Address = address;
  s.PositionOnMap = at;
  s.PositionOffset = offset;
  return s;
}

std::shared_ptr<HealthComponentOverride> MaxHp(int hp) {
  auto o = std::make_shared<HealthComponentOverride>();
  o->overrideMaxHp = true;
  o->maxHp = hp;
  return o;
}

class MapContentGeneratorTest : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    GameplayAssetsWorld::SetUp();
    auto go = eng::GameObject::Create("Content");
    // Off the origin on purpose: an expected z then shows whether the spawner's own position was
    // added to the road position.
    go->transform()->SetPosition({0.f, 0.f, 20.f});
    spawner = go->AddComponent<MapContentGenerator>();
    content = std::make_shared<ContentDataSO>();
  }
  void TearDown() override {
    // The rows are reached through the class, not through an object, so towers registered by one
    // test would otherwise still be counted in the next.
    DropDiamondComponent::ResetAllTowers();
    GameplayAssetsWorld::TearDown();
  }
  // Runs the spawn; answers the number of frames it took.
  int Spawn() {
    auto task = spawner->GenerateContentData(content);
    int frames = 0;
    // The cap ends the loop for a task that never completes. A task that is already complete
    // counts 0 frames.
    while (!task.IsCompleted() && frames < 100) {
      Step();
      ++frames;
    }
    task.GetResult();
    return frames;
  }
  eng::Ref<MapContentGenerator> spawner;
  std::shared_ptr<ContentDataSO> content;
};

TEST_F(MapContentGeneratorTest, ThirtyOnePlacementsWaitFourFrames) {
  for (int i = 0; i < 31; ++i) content->SpawnableObjects.push_back(Place("templates/items/Crate", 2.f * i));
  // Before the first, and before finishing objects 0, 15 and 30.
  EXPECT_EQ(Spawn(), 4);
  EXPECT_EQ(spawner->generatedObjects.size(), 31u);
  // Indexes 0 to 14 hold one multiple of 15, so the wait before the first object and the one at
  // index 0 make 2. The crate added next sits at index 15 and brings the third.
  content->SpawnableObjects.resize(15);
  EXPECT_EQ(Spawn(), 2);
  content->SpawnableObjects.push_back(Place("templates/items/Crate", 100.f));
  EXPECT_EQ(Spawn(), 3);
}

TEST_F(MapContentGeneratorTest, ANewSpawnTakesOverFromOneStillRunning) {
  for (int i = 0; i < 40; ++i) content->SpawnableObjects.push_back(Place("templates/items/Crate", 2.f * i));
  auto first = spawner->GenerateContentData(content);
  // Forty placements need four waits (before the first, then at 0, 15 and 30), so after two frames
  // the first run is still in the middle of its list.
  Step(2);
  auto other = std::make_shared<ContentDataSO>();
  other->SpawnableObjects = {Place("templates/items/Rock", 5.f), Place("templates/items/Crate", 6.f)};
  content = other;
  // The new content has two objects, which takes the wait before the first and the one at index 0.
  // Nothing of the older run's remaining waits is added to it.
  EXPECT_EQ(Spawn(), 2);
  EXPECT_TRUE(first.IsCompleted());
  // Extra frames give the overtaken run the chance to add more crates; the count of 2 shows that
  // it stopped and that its earlier objects are gone.
  Step(5);
  EXPECT_EQ(spawner->generatedObjects.size(), 2u);
}

TEST_F(MapContentGeneratorTest, PlacementsArePosedAlongTheRoadWithOverridesBeforeInitialize) {
  SpawnableObject s = Place("templates/items/Crate", 30.f, {2.f, 0.5f, 1.f});
  s.Rotation = {0.f, 90.f, 0.f};
  s.Scale = {2.f, 2.f, 2.f};
  // Applied in list order: the later one wins, and Initialize fills health from it.
  s.propertyOverrides = {MaxHp(7), nullptr, MaxHp(11)};
  // A placement with an empty address and one whose template does not exist are skipped without
  // ending the run, so just the crate reaches the list.
  content->SpawnableObjects = {s, Place("", 5.f), Place("templates/items/Nowhere", 6.f)};
  Spawn();
  ASSERT_EQ(spawner->generatedObjects.size(), 1u);
  ItemUnit* item = spawner->generatedObjects[0].Get();
  // z is the spawner's 20 plus the road position 30 plus the offset's 1; x and y come from the
  // offset alone.
  testing_support::ExpectNear(item->transform()->position(), {2.f, 0.5f, 51.f});
  EXPECT_NEAR(eng::Quat::Angle(item->transform()->rotation(), eng::Quat::Euler(0.f, 90.f, 0.f)), 0.f, 0.05f);
  testing_support::ExpectNear(item->transform()->localScale(), {2.f, 2.f, 2.f});
  EXPECT_EQ(item->transform()->parent(), spawner->transform());
  auto* health = item->GetComponent<HealthComponent>();
  EXPECT_EQ(health->maxHp, 11);
  EXPECT_EQ(health->currentHp, 11);
  const ItemUnit* crate = TemplateLibrary::Instance()->Get<ItemUnit>("templates/items/Crate");
  // The record is keyed by instance ID and holds the library's template, the same pointer the pool
  // is keyed by. A count of 1 shows that the item was taken from that pool.
  EXPECT_EQ(spawner->instanceTemplates.at(item->GetInstanceID()).Get(), crate);
  EXPECT_EQ(Pools::PoolSystem::GetCount(crate), 1);
}

TEST_F(MapContentGeneratorTest, TowersGiveMilestonesAndTheLastGateWinsUntilTheContentIsCleared) {
  content->SpawnableObjects = {Place("templates/items/FinishTower", 100.f), Place("templates/items/FinishTower", 100.f),
                               Place("templates/items/FinishTower", 200.f), Place("templates/items/GateNewEra", 250.f),
                               Place("templates/items/GateNewEra", 260.f)};
  Spawn();
  // Milestones are road positions, not world z, so 100 stays 100 and does not become 120. Two
  // towers side by side at 100 give a single point because the set drops duplicates.
  EXPECT_EQ(spawner->MilestonePoints, (std::set<float>{100.f, 200.f}));
  ASSERT_TRUE(spawner->GateNewEraTrans);
  // The gate listed last, at 260, stands at 260 + 20 = 280; the one at 250 was overwritten.
  EXPECT_FLOAT_EQ(spawner->GateNewEraTrans->position().z, 280.f);

  // A content without a gate: the old gate went with its pool and must not linger.
  content->SpawnableObjects = {Place("templates/items/Crate", 10.f)};
  Spawn();
  EXPECT_FALSE(spawner->GateNewEraTrans);
  EXPECT_TRUE(spawner->MilestonePoints.empty());
}

TEST_F(MapContentGeneratorTest, ClearingEmptiesThePoolsTheRowsAndTheListAndDestroysTheRestAtFrameEnd) {
  content->SpawnableObjects = {Place("templates/items/GemTower", 10.f)};
  Spawn();
  // The tower has no override, so its ID stays 0 and the row table is still empty before the test
  // adds a row itself.
  ASSERT_EQ(DropDiamondComponent::rowsById.size(), 0u);  // ID 0: in no row
  eng::Ref<ItemUnit> pooled = spawner->generatedObjects[0];
  ItemUnit* added = spawner->AddObject(TemplateLibrary::Instance()->Get<ItemUnit>("templates/items/Crate"), 40.f, {});
  ASSERT_NE(added, nullptr);
  // A Ref turns false once its object is destroyed, which lets the test ask about the item after
  // the clear, when a raw pointer could dangle.
  eng::Ref<ItemUnit> handAdded(added);
  // Indexing the map creates an empty row 9. Without it the table would be empty already and the
  // check after the clear would prove nothing.
  DropDiamondComponent::rowsById[9];

  spawner->ClearContent();
  EXPECT_TRUE(spawner->generatedObjects.empty());
  EXPECT_TRUE(spawner->instanceTemplates.empty());
  EXPECT_TRUE(DropDiamondComponent::rowsById.empty());
  // Right after the clear a pooled item may be gone or merely switched off; what must not happen
  // is that it is still active.
  EXPECT_FALSE(pooled && pooled->gameObject()->activeSelf());
  EXPECT_TRUE(handAdded);  // deferred to the end of the frame
  Step();
  EXPECT_FALSE(handAdded);
  EXPECT_FALSE(pooled);
}

TEST_F(MapContentGeneratorTest, GemTowersOfARowHaveExactlyOnePick) {
  auto id = [](int v) {
    auto o = std::make_shared<DropDiamondComponentOverride>();
    o->ID = v;
    return o;
  };
  // The row is the ID's tens: 31 and 38 share row 3, 52 is alone in row 5, and 0 belongs to none.
  // That makes two rows from four towers.
  for (int v : {31, 38, 0, 52}) {
    SpawnableObject s = Place("templates/items/GemTower", 10.f + v);
    s.propertyOverrides = {id(v)};
    content->SpawnableObjects.push_back(s);
  }
  // Each round spawns the same content again. Row 3 staying at two towers shows that those of the
  // previous round were taken out, and the single pick has to hold every time.
  for (int round = 0; round < 5; ++round) {
    Spawn();
    ASSERT_EQ(DropDiamondComponent::rowsById.size(), 2u);
    ASSERT_EQ(DropDiamondComponent::rowsById.at(3).size(), 2u);
    int picks = 0;
    for (const auto& item : spawner->generatedObjects) {
      auto* gem = item->GetComponent<DropDiamondComponent>();
      // The diamond on show follows the pick, so a tower that cannot drop one does not display one
      // either.
      EXPECT_EQ(gem->diamondPrefab->activeSelf(), gem->CanDropDiamond);
      if (gem->RowId() == 3) picks += gem->CanDropDiamond ? 1 : 0;
      if (gem->ID == 0) {
        EXPECT_FALSE(gem->CanDropDiamond);
      }
      if (gem->ID == 52) {
        EXPECT_TRUE(gem->CanDropDiamond);  // alone in its row
      }
    }
    EXPECT_EQ(picks, 1);
  }
  // A tower that leaves play leaves its row; the emptied row goes.
  for (const auto& item : spawner->generatedObjects)
    if (auto* gem = item->GetComponent<DropDiamondComponent>(); gem->ID == 52) gem->Dispose();
  EXPECT_EQ(DropDiamondComponent::rowsById.count(5), 0u);
  DropDiamondComponent::FinalizeRowSelection(7);  // missing: nothing
}

TEST_F(MapContentGeneratorTest, TheRevealShowsRowsByRoundedZFurthestFirst) {
  // Road positions 79.6 / 80.4 / 80.5 give z 99.6, 100.4, 100.5: one row at 100; 81.5 gives 101.5: row 102.
  for (float at : {79.6f, 80.4f, 80.5f, 81.5f}) content->SpawnableObjects.push_back(Place("templates/items/FinishTower", at));
  content->SpawnableObjects.push_back(Place("templates/items/Crate", 1.f));
  Spawn();
  auto task = spawner->PlayAnimSpawn();
  // The generated list keeps the content's order, so 0 to 2 are the near row, 3 is the far row and
  // 4 is the crate.
  auto scale = [&](int i) { return spawner->generatedObjects[static_cast<std::size_t>(i)]->transform()->localScale().x; };
  // The towers are shrunk to nothing by the call itself, before any frame passes, so they are
  // never seen at full size ahead of their turn.
  EXPECT_EQ(scale(0), 0.f);
  EXPECT_EQ(scale(3), 0.f);
  EXPECT_EQ(scale(4), 1.f);  // not a tower
  // Three frames are 50 ms, short of the 100 ms between rows; with the six that follow it is 150
  // ms, and the near row has begun.
  Step(3);
  EXPECT_GT(scale(3), 0.f);  // the far row first
  EXPECT_EQ(scale(0), 0.f);
  EXPECT_EQ(scale(2), 0.f);
  Step(6);  // 100 ms of game time later the next row
  EXPECT_GT(scale(0), 0.f);
  EXPECT_GT(scale(1), 0.f);
  EXPECT_GT(scale(2), 0.f);
  Step(60);
  EXPECT_TRUE(task.IsCompleted());
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(scale(i), 1.f);
}

TEST_F(MapContentGeneratorTest, MilestoneRowsMapToTowerPositions) {
  // With no points at all, any row answers position 0.
  EXPECT_EQ(spawner->GetPositionForMilestoneRow(3.f), 0.f);
  // Given out of order; the set sorts them, so row 1 is 100, row 2 is 200 and row 3 is 300.
  spawner->MilestonePoints = {300.f, 100.f, 200.f};
  DataManager::PlayerData = std::make_shared<PlayerData>();
  // Small values are row numbers, counted from 1, and those past the last point stop there: 5
  // gives 300. The larger ones are road positions, which give the last point reached and also save
  // its row: 250 gives 200 and saves 2, while 299 is near enough to 300 to save 3.
  const struct {
    float value;
    float position;
    float saved;  // -1: the saved milestone is not touched
  } cases[] = {
      {0.f, 0.f, -1.f},    {1.f, 100.f, -1.f}, {2.f, 200.f, -1.f}, {5.f, 300.f, -1.f}, {2.5f, 200.f, -1.f},
      {3.5f, 300.f, -1.f},  // rows round half to even
      {93.f, 0.f, 0.f},     // a road position 7 before the first point: none passed yet
      {96.f, 100.f, 1.f},   // within 4 of the first
      {250.f, 200.f, 2.f},  {299.f, 300.f, 3.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Set afresh for each case, so that a save is told apart from one left by the case before.
    DataManager::PlayerData->LevelSaveData->Milestone = -1.f;
    EXPECT_FLOAT_EQ(spawner->GetPositionForMilestoneRow(c.value), c.position);
    EXPECT_FLOAT_EQ(DataManager::PlayerData->LevelSaveData->Milestone, c.saved);
  }
  // The player data is static; it is put back to null so that no later test finds this one's
  // milestones.
  DataManager::PlayerData = nullptr;
}

TEST_F(MapContentGeneratorTest, TheMarkerStandsAtTheSavedMilestoneAndSwingsOpenOnAFlatSlopedCurve) {
  // At 0.2 the value is halfway between -90 at 0 and 15 at 0.4. The last two entries lie outside
  // the curve, where the nearest end value holds.
  const struct {
    float t, value;
  } curve[] = {{0.f, -90.f}, {0.2f, -37.5f}, {0.4f, 15.f}, {0.55f, 4.f}, {1.f, 0.f}, {2.f, 0.f}, {-1.f, -90.f}};
  const std::vector<CurveKey> keys = MilestoneOnMap().bounceCurve;
  for (const auto& c : curve) EXPECT_NEAR(MilestoneOnMap::Evaluate(keys, c.t), c.value, 1e-4f) << c.t;

  auto templateObject = eng::GameObject::Create("MarkerTemplate");
  auto swing = eng::GameObject::Create("Swing", templateObject->transform());
  auto markerTemplate = templateObject->AddComponent<MilestoneOnMap>();
  markerTemplate->mileStoneTrans = swing->transform();
  spawner->MilestonePoints = {100.f, 200.f, 300.f};
  DataManager::PlayerData = std::make_shared<PlayerData>();
  DataManager::PlayerData->LevelSaveData->Milestone = 2.f;
  MilestoneOnMap* marker = spawner->SpawnMilestoneItem(markerTemplate.Get());
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform()->parent(), spawner->transform());
  // The saved row 2 is the point at 200, plus the spawner's 20. Moving the marker to row 3 below
  // gives 300 + 20 in the same way.
  testing_support::ExpectNear(marker->transform()->position(), {0.f, 0.f, 220.f});
  spawner->SetPositionOnMap(marker->transform(), 3.f);
  testing_support::ExpectNear(marker->transform()->position(), {0.f, 0.f, 320.f});

  // Hidden first, to show that opening also switches the marker on.
  marker->gameObject()->SetActive(false);
  marker->PlayAnimOpen();
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  Step(1);
  // w is the cosine of half the turn: about 0.38 at 135 degrees and 1 once the marker is upright.
  EXPECT_NEAR(marker->mileStoneTrans->localRotation().w, eng::Quat::Euler(-135.f, 0.f, 0.f).w, 0.05f);
  Step(40);
  EXPECT_NEAR(eng::Quat::Angle(marker->mileStoneTrans->localRotation(), eng::kIdentityRotation), 0.f, 0.01f);
  DataManager::PlayerData = nullptr;
}

TEST_F(MapContentGeneratorTest, AuthoringAddsDuplicatesFiveFurtherAndRemoves) {
  const ItemUnit* crate = TemplateLibrary::Instance()->Get<ItemUnit>("templates/items/Crate");
  ItemUnit* a = spawner->AddObject(crate, 50.f, {3.f, 1.f, 0.f});
  ASSERT_NE(a, nullptr);
  testing_support::ExpectNear(a->transform()->position(), {3.f, 1.f, 70.f});
  EXPECT_EQ(a->GetComponent<HealthComponent>()->currentHp, 3);  // initialised
  EXPECT_EQ(spawner->AddObject(nullptr, 1.f, {}), nullptr);

  auto tracker = a->gameObject()->AddComponent<MapContentTracker>();
  tracker->Initialize(const_cast<eng::GameObject*>(crate->gameObject()), 4, EntityType::Obstacle);
  // The null entry must be passed over: the tracked objects are counted as 1 below, although the
  // list holds two entries.
  spawner->trackedObjects = {tracker, nullptr};
  spawner->DuplicateObject(tracker.Get());
  ASSERT_EQ(spawner->generatedObjects.size(), 2u);
  // The copy keeps the x and y of the original and stands at z 70 + 5 = 75. It gets no tracker
  // here, so the tracked count stays at 1.
  testing_support::ExpectNear(spawner->generatedObjects[1]->transform()->position(), {3.f, 1.f, 75.f});
  EXPECT_EQ(spawner->GetAllTrackedObjects().size(), 1u);

  // Removal has to reach the generated list, the template record and the tracked list alike; the
  // duplicate stays in the first two.
  spawner->RemoveObject(tracker.Get());
  EXPECT_EQ(spawner->generatedObjects.size(), 1u);
  EXPECT_EQ(spawner->instanceTemplates.size(), 1u);
  EXPECT_TRUE(spawner->GetAllTrackedObjects().empty());
}

TEST_F(MapContentGeneratorTest, RandomFillLeavesTheEndSegmentsEmptyAndLaysTheGridBeforeTheLast) {
  auto mapObject = eng::GameObject::Create("Map");
  auto map = mapObject->AddComponent<MapGenerator>();
  map->mapData = std::make_shared<MapDataSO>();
  map->mapData->RoadSegment.Address = "templates/road/Segment_Offset";
  map->mapData->ContentLength = 40.f;
  map->mapData->FinishLength = 10.f;
  // Clearing puts the chain's anchor on the map object, so the first segment starts there and each
  // later one joins the exit of the one before.
  map->ClearMap();
  for (int i = 0; i < 4; ++i) map->SpawnSegment().GetResult();
  spawner->mapGenerator = map;
  spawner->spawnablePrefabs = {"templates/items/Crate"};
  // A chance of 1 fills every slot, which makes the crate count exact although the content is
  // random.
  spawner->spawnChance = 1.f;
  spawner->gridPrefab = "templates/items/FinishTower";
  spawner->gridRows = 2;
  spawner->GenerateRandomContent();
  const auto& segments = map->GetActiveSegments();
  // Segment 1 only (length 350 / 5 = 70 slots, every one taken), then the 2 x 3 grid.
  int crates = 0;
  int grid = 0;
  const float firstZ = segments[1]->EntryPoint()->position().z;
  const float secondZ = segments[2]->EntryPoint()->position().z;
  for (const auto& item : spawner->generatedObjects) {
    const eng::Vector3 p = item->transform()->position();
    // Crates and grid towers share one list and are told apart by their entity type.
    if (item->EntityType == EntityType::Obstacle) {
      ++crates;
      // The first slot may lie right on the entry point, so the lower bound allows for rounding;
      // the upper one is strict, as the next segment begins there.
      EXPECT_GE(p.z, firstZ - 1e-3f);
      EXPECT_LT(p.z, secondZ);
      EXPECT_LE(std::abs(p.x - segments[1]->EntryPoint()->position().x), 2.f);
    } else {
      ++grid;
    }
  }
  EXPECT_EQ(crates, 70);
  EXPECT_EQ(grid, 6);
}

}  // namespace
