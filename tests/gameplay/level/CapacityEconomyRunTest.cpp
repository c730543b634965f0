// A fixture level of the capacity economy played headless: the wheel breaks a capacity
// factory, its soldiers ride the belt into the capacity gate ahead and become cards when the
// wheel passes the gate; the wheel's units knock bricks off a pillar and the bricks that reach
// the capacity bar raise the run's capacity.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "data/config/ContentDataSO.h"
#include "data/config/GamePlayVariable.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "framework/shell/GameStateManager.h"
#include "gameplay/items/CapacityIncreaseFactory.h"
#include "gameplay/items/CapacityIncreaseGate.h"
#include "gameplay/items/CapacityIncreasePillar.h"
#include "gameplay/items/ConveyorManager.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/wheel/WheelUnit.h"
#include "tests/gameplay/level/LevelWorld.h"

namespace {

// Levels are loaded, their items found by type among the generated objects, and the run is played
// with values sampled inside the StepUntil predicate. Sampling during play is needed because belt
// counts change and items despawn before the checks are made. SetUp stores kCapacity in the player
// data before any level is loaded, and the belt, gate and card counts are all measured against
// that number.
class CapacityEconomyRunTest : public level_test::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    DataManager::SetTutorialComplete("TutorialGamePlay", {1}, false);
    DataManager::PlayerData->CapacityData->Capacity = kCapacity;
  }
  static constexpr int kCapacity = 4;

  // Laid out along the road by z: factory at 25, pillar at 60, capacity gate at 110 and the
  // new-era gate at 150. Factory and pillar get an armour of 0; the gates pass a null override and
  // keep their template values. Without the capacity gate the rest of the road stays the same.
  std::shared_ptr<ContentDataSO> Fixture(bool withGate = true) {
    auto content = std::make_shared<ContentDataSO>();
    auto place = [&](const char* address, float z, float x, std::shared_ptr<ItemUnitPropertyOverride> o) {
      SpawnableObject s;
      s.Prefab.Address = address;
      s.PositionOnMap = z;
      s.PositionOffset = {x, 0.f, 0.f};
      if (o) s.propertyOverrides.push_back(o);
      content->SpawnableObjects.push_back(s);
    };
    auto open = std::make_shared<CapacityFactoryOverride>();
    open->Armor = 0;
    auto soft = std::make_shared<CapacityPillarOverride>();
    soft->Armor = 0;
    place("templates/items/CapacityFactory", 25.f, 0.f, open);
    place("templates/items/CapacityPillar", 60.f, 0.f, soft);
    if (withGate) place("templates/items/CapacityGate", 110.f, 0.f, nullptr);
    place("templates/items/GateNewEra", 150.f, 0.f, nullptr);
    return content;
  }
  // Gives the first match in the list's order, or null when there is none. An empty reference is
  // skipped, since dynamic_cast of a null pointer yields null.
  template <typename T>
  T* Find() {
    for (const auto& ref : level->contentGenerator->generatedObjects)
      if (auto* t = dynamic_cast<T*>(ref.Get())) return t;
    return nullptr;
  }
};

TEST_F(CapacityEconomyRunTest, SoldiersRideToTheGateAndBricksRaiseTheCapacity) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  auto fill = level->contentGenerator->GenerateContentData(Fixture());
  // The items can be looked up only once the fill has completed.
  ASSERT_TRUE(Await(fill));
  CapacityIncreaseFactory* factory = Find<CapacityIncreaseFactory>();
  CapacityIncreaseGate* gate = Find<CapacityIncreaseGate>();
  CapacityIncreasePillar* pillar = Find<CapacityIncreasePillar>();
  ASSERT_TRUE(factory && gate && pillar);
  ConveyorManager* conveyor = ConveyorManager::Instance();
  ASSERT_NE(conveyor, nullptr);
  // Both lanes are indexed below, so the test stops here if the count differs.
  ASSERT_EQ(conveyor->lanes.size(), 2u);

  GameStateManager::Instance()->PlayState(GameState::InGame);
  Step(60);
  EXPECT_EQ(factory->BeltUnits().size(), static_cast<std::size_t>(kCapacity));
  EXPECT_EQ(conveyor->lanes[0].gatePositions.size(), 1u);
  // A reference to the live values, while start is a copy taken before they grow.
  const auto& evolution = *level->gamePlayVariable->EvolutionVariable;
  const std::pair<int, int> start{evolution.Capacity, evolution.ProgressPoint};

  WheelUnit* wheel = level->Turnable.Get();
  int mostOnBelt = 0;
  // Means not sampled yet; a card count is stored as long as the gate is not despawning.
  int cardsBeforeGate = -1;
  int arrivedAtGate = 0;
  const float gateZ = gate->Position().z;
  // The predicate also does the sampling. It stops 5 units past the gate, leaving room for the
  // gate's soldiers to be handed over, or at the end of the run.
  ASSERT_TRUE(StepUntil([&] {
    // Keeps the peak over both lanes, as the count at the end would not tell how many had ridden.
    mostOnBelt = std::max(mostOnBelt, conveyor->lanes[0].Count + conveyor->lanes[1].Count);
    const float z = wheel->transform()->position().z;
    // Until the wheel reaches the gate.
    if (!gate->IsDespawning()) {
      cardsBeforeGate = wheel->CardCount();
      int n = 0;
      // Amounts are summed because a request may stand for several soldiers: one request of 4
      // counts the same as four of 1.
      for (const auto& r : gate->Data.RequestDataList) n += r.Amount;
      arrivedAtGate = n;
    }
    return z > gateZ + 5.f || RunEnded();
  })) << "wheel at z " << wheel->transform()->position().z;

  EXPECT_EQ(mostOnBelt, kCapacity) << "the factory's soldiers rode the belt";
  EXPECT_EQ(arrivedAtGate, kCapacity) << "every soldier reached the gate before the wheel";
  EXPECT_EQ(wheel->CardCount(), cardsBeforeGate + kCapacity) << "the gate's soldiers became cards";
  EXPECT_GT(pillar->BricksArrived(), 0) << "bricks launched " << pillar->BricksLaunched();
  // Pairs compare capacity first, then progress: (4, 3) beats (4, 0), and (5, 0) beats (4, 3), so
  // progress that starts again at a higher capacity still counts as growth.
  EXPECT_GT(std::make_pair(evolution.Capacity, evolution.ProgressPoint), start) << "the run's capacity grew";
}

// With no gate ahead the wheel takes the factory's soldiers as cards of its level at once.
TEST_F(CapacityEconomyRunTest, WithoutAGateAheadTheFactoryGivesItsSoldiersAsCards) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  auto fill = level->contentGenerator->GenerateContentData(Fixture(false));
  ASSERT_TRUE(Await(fill));
  CapacityIncreaseFactory* factory = Find<CapacityIncreaseFactory>();
  ASSERT_NE(factory, nullptr);
  ConveyorManager* conveyor = ConveyorManager::Instance();
  GameStateManager::Instance()->PlayState(GameState::InGame);
  WheelUnit* wheel = level->Turnable.Get();
  int cardsBefore = -1;
  int factoryLevel = 0;
  ASSERT_TRUE(StepUntil([&] {
    // Both values freeze at the last sample before the factory despawns, so the check below sees
    // exactly the cards its soldiers added.
    if (!factory->IsDespawning()) {
      cardsBefore = wheel->CardCount();
      factoryLevel = factory->Data.Level;
    }
    return factory->IsDespawning() || RunEnded();
  }));
  EXPECT_EQ(wheel->CardCount(), cardsBefore + kCapacity);
  // The soldiers skipped the belt.
  EXPECT_EQ(conveyor->lanes[0].Count + conveyor->lanes[1].Count, 0);
  // The level starts at 0 here, so this also proves the factory was sampled before it broke.
  EXPECT_GE(factoryLevel, 1);
}

// The first level of the default campaign: its armoured factory is broken open by the units
// before the wheel reaches it, and its pillar sends bricks to the capacity bar.
TEST_F(CapacityEconomyRunTest, TheFirstLevelOfTheCampaignCarriesSoldiersAndBricks) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  CapacityIncreasePillar* pillar = Find<CapacityIncreasePillar>();
  ASSERT_TRUE(Find<CapacityIncreaseFactory>() && Find<CapacityIncreaseGate>() && pillar);
  ConveyorManager* conveyor = ConveyorManager::Instance();
  GameStateManager::Instance()->PlayState(GameState::InGame);
  int mostOnBelt = 0;
  int bricks = 0;
  ASSERT_TRUE(StepUntil([&] {
    mostOnBelt = std::max(mostOnBelt, conveyor->lanes[0].Count + conveyor->lanes[1].Count);
    // The highest count seen is kept, so the check after the run does not depend on the pillar's
    // final state.
    bricks = std::max(bricks, pillar->BricksArrived());
    return RunEnded();
  }));
  EXPECT_EQ(mostOnBelt, kCapacity);
  EXPECT_GT(bricks, 0);
}

}  // namespace
