// The conveyor's lanes and their capacity gates: the gates picked out of the road's items and
// sorted by z, the lookups ahead of a point, the nearest lane, and the capacity gate's slots and
// the cards it gathers from arriving soldiers.
#include "gameplay/items/ConveyorManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/effects/VisualEffect.h"
#include "gameplay/items/CapacityIncreaseGate.h"
#include "gameplay/wheel/CharacterUnit.h"

namespace {

class ConveyorGatesTest : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    GameplayAssetsWorld::SetUp();
    eng::GameObject* go = eng::GameObject::Create("Conveyor");
    go->transform()->SetPosition({1.f, 0.f, 0.f});
    conveyor = go->AddComponent<ConveyorManager>().Get();
    conveyor->lanes.resize(2);
    conveyor->lanes[0].beltXOffset = -8.5f;
    conveyor->lanes[1].beltXOffset = 8.5f;
  }
  ItemUnit* Item(float z, bool gate) {
    eng::GameObject* go = eng::GameObject::Create(gate ? "Gate" : "Wall");
    go->transform()->SetPosition({0.f, 0.f, z});
    if (gate) return go->AddComponent<CapacityIncreaseGate>().Get();
    return go->AddComponent<ItemUnit>().Get();
  }
  ConveyorManager* conveyor = nullptr;
};

TEST_F(ConveyorGatesTest, EachLaneTakesTheCapacityGatesOfTheRoadSortedByZ) {
  std::vector<eng::Ref<ItemUnit>> road{Item(100.f, true), Item(10.f, false), Item(40.f, true), Item(70.f, true)};
  conveyor->SetGatePositions(road, 0);
  conveyor->SetGatePositions(road, 1);
  conveyor->SetGatePositions(road, 2);  // no such lane
  for (const auto& lane : conveyor->lanes) {
    EXPECT_EQ(lane.gatePositions, (std::vector<float>{40.f, 70.f, 100.f}));
    ASSERT_EQ(lane.soldierIncreaseGates.size(), 3u);
    EXPECT_EQ(lane.soldierIncreaseGates[0].Get(), road[2].Get());
  }
  // A destroyed gate is dropped when the lane is set up again.
  eng::Object::DestroyImmediate(road[3]->gameObject());
  conveyor->SetupGates(conveyor->lanes[0]);
  EXPECT_EQ(conveyor->lanes[0].gatePositions, (std::vector<float>{40.f, 100.f}));
  // No items: the gates go, the positions stay as they were.
  conveyor->SetGatePositions(nullptr, 1);
  EXPECT_TRUE(conveyor->lanes[1].soldierIncreaseGates.empty());
  EXPECT_EQ(conveyor->lanes[1].gatePositions.size(), 3u);
}

TEST_F(ConveyorGatesTest, LookupsFindTheFirstGateAtOrBeyondAPoint) {
  std::vector<eng::Ref<ItemUnit>> road{Item(40.f, true), Item(70.f, true)};
  conveyor->SetGatePositions(road, 0);
  const struct {
    float z;
    bool ahead;
    int next;  // index into road, -1 for none
    bool within10;
  } cases[] = {{0.f, true, 0, false}, {30.f, true, 0, true},  {40.f, true, 0, true},
               {40.5f, true, 1, false}, {60.f, true, 1, true}, {70.1f, false, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_EQ(conveyor->HasGateAhead(c.z), c.ahead);
    EXPECT_EQ(conveyor->GetNextGate(c.z), c.next < 0 ? nullptr : road[c.next].Get());
    EXPECT_EQ(conveyor->IsGateNearby(c.z, 10.f), c.within10);
    EXPECT_EQ(conveyor->CheckGateInLane(1, c.z), false);  // lane 1 was given nothing
  }
  // By position: the lane nearest to x answers.
  EXPECT_TRUE(conveyor->HasGateAhead(eng::Vector3(-6.f, 0.f, 50.f)));
  EXPECT_FALSE(conveyor->HasGateAhead(eng::Vector3(6.f, 0.f, 50.f)));
  // Without lanes nothing is ahead.
  conveyor->lanes.clear();
  EXPECT_FALSE(conveyor->HasGateAhead(0.f));
  EXPECT_EQ(conveyor->GetNextGate(0.f), nullptr);
  EXPECT_FALSE(conveyor->IsGateNearby(0.f, 100.f));
}

TEST_F(ConveyorGatesTest, TheClosestLaneAndTheBinarySearch) {
  // Belts at x = -7.5 and +9.5 (the manager stands at x = 1).
  EXPECT_EQ(conveyor->GetClosestLaneIndex(-20.f), 0);
  EXPECT_EQ(conveyor->GetClosestLaneIndex(0.9f), 0);
  EXPECT_EQ(conveyor->GetClosestLaneIndex(1.f), 0);  // equally near: the first
  EXPECT_EQ(conveyor->GetClosestLaneIndex(1.1f), 1);
  conveyor->lanes.resize(1);
  EXPECT_EQ(conveyor->GetClosestLaneIndex(50.f), 0);

  const std::vector<float> positions{10.f, 20.f, 30.f};
  const std::pair<float, int> searches[] = {{5.f, 0}, {10.f, 0}, {15.f, 1}, {30.f, 2}, {31.f, 3}};
  for (auto [z, index] : searches) EXPECT_EQ(ConveyorManager::FindGateIndexBinary(positions, z), index) << z;
  EXPECT_EQ(ConveyorManager::FindGateIndexBinary({}, 3.f), 0);
}

TEST_F(ConveyorGatesTest, ACapacityGateCountsArrivingSoldiersByLevelAndMarksTheSlotsItReserved) {
  eng::GameObject* go = eng::GameObject::Create("Gate");
  go->SetActive(false);
  CapacityIncreaseGate* gate = go->AddComponent<CapacityIncreaseGate>().Get();
  for (int i = 0; i < 2; ++i) gate->slots.emplace_back(eng::GameObject::Create("Slot", go->transform())->transform());
  eng::GameObject* marker = eng::GameObject::Create("Marker");
  marker->SetActive(false);
  gate->slotEffect = marker->AddComponent<VisualEffect>();
  gate->OnValidate();
  go->SetActive(true);
  gate->Initialize();
  EXPECT_EQ(gate->Data.Type, StatType::Character);

  VisualEffect* vfx = nullptr;
  EXPECT_EQ(gate->ReserveSlot(vfx), gate->slots[0].Get());
  ASSERT_NE(vfx, nullptr);
  EXPECT_EQ(vfx->transform()->parent(), gate->slots[0].Get());
  EXPECT_EQ(gate->ReserveSlot(vfx), gate->slots[1].Get());
  EXPECT_EQ(gate->ReserveSlot(vfx), gate->slots[1].Get());  // full: the last slot again
  EXPECT_EQ(gate->SlotEffectCount(), 3u);

  eng::GameObject* soldierTemplate = eng::GameObject::Create("Soldier");
  soldierTemplate->SetActive(false);
  const CharacterUnit* unitTemplate = soldierTemplate->AddComponent<CharacterUnit>().Get();
  std::vector<CharacterUnit*> soldiers;
  for (int level : {2, 4, 2, 2}) {
    CharacterUnit* unit = Pools::PoolSystem::Spawn(unitTemplate, eng::Vector3(0.f), eng::kIdentityRotation);
    unit->CharacterInfo = ::CharacterInfo{};
    unit->CharacterInfo->Level = level;
    gate->AddCharacter(unit);
    soldiers.push_back(unit);
  }
  EXPECT_EQ(gate->Data.RequestDataList,
            (std::vector<CardSpawnRequestData>{{2, 3, CardType::Character}, {4, 1, CardType::Character}}));

  // A new run of the gate hands its soldiers and markers back and starts with no cards.
  gate->Initialize();
  EXPECT_TRUE(gate->Data.RequestDataList.empty());
  EXPECT_EQ(gate->ReservedSlots(), 0);
  EXPECT_EQ(gate->SlotEffectCount(), 0u);
  EXPECT_EQ(Pools::PoolSystem::GetCount(unitTemplate), 0);
  EXPECT_FALSE(vfx->gameObject()->activeSelf());
  for (CharacterUnit* s : soldiers) EXPECT_FLOAT_EQ(s->transform()->localScale().x, 1.f);
}

}  // namespace
