// Riding the conveyor: where released units land (capped by the gate ahead and by the unit in
// front), the ride into a gate's reserved slot, units without a gate, units that leave play
// while riding, the level clear, and the record pool that never runs dry.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "gameplay/items/CapacityIncreaseGate.h"
#include "gameplay/items/ConveyorManager.h"
#include "gameplay/wheel/CharacterUnit.h"

namespace {

class ConveyorBeltTest : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    GameplayAssetsWorld::SetUp();
    conveyor = eng::GameObject::Create("Conveyor")->AddComponent<ConveyorManager>().Get();
    conveyor->lanes.resize(2);
    conveyor->lanes[0].beltXOffset = -8.5f;
    conveyor->lanes[1].beltXOffset = 8.5f;
    eng::GameObject* soldier = eng::GameObject::Create("Soldier");
    soldier->SetActive(false);
    unitTemplate = soldier->AddComponent<CharacterUnit>().Get();
  }
  CapacityIncreaseGate* Gate(float z, int slots = 6) {
    eng::GameObject* go = eng::GameObject::Create("Gate");
    go->transform()->SetPosition({0.f, 0.f, z});
    auto* gate = go->AddComponent<CapacityIncreaseGate>().Get();
    for (int i = 0; i < slots; ++i) {
      eng::GameObject* slot = eng::GameObject::Create("Slot", go->transform());
      slot->transform()->SetLocalPosition({-8.5f + static_cast<float>(i), 0.f, 1.f});
      gate->slots.emplace_back(slot->transform());
    }
    gate->Initialize();
    return gate;
  }
  void Gates(const std::vector<CapacityIncreaseGate*>& gates) {
    std::vector<eng::Ref<ItemUnit>> road(gates.begin(), gates.end());
    conveyor->SetGatePositions(road, 0);
    conveyor->SetGatePositions(road, 1);
  }
  std::vector<eng::Ref<CharacterUnit>> Units(int n, eng::Vector3 at) {
    std::vector<eng::Ref<CharacterUnit>> out;
    for (int i = 0; i < n; ++i) {
      CharacterUnit* unit = Pools::PoolSystem::Spawn(unitTemplate, at, eng::kIdentityRotation);
      unit->CharacterInfo = ::CharacterInfo{};
      unit->CharacterInfo->Level = 2;
      out.emplace_back(unit);
    }
    return out;
  }
  std::vector<float> LandingZ(int lane) const {
    std::vector<float> z;
    for (auto* item = conveyor->lanes[lane].Head; item; item = item->Next) z.push_back(item->CurrentZ);
    return z;
  }
  ConveyorManager* conveyor = nullptr;
  const CharacterUnit* unitTemplate = nullptr;
};

TEST_F(ConveyorBeltTest, UnitsLandAheadShortOfTheirGateAndBehindEachOther) {
  const struct {
    const char* name;
    std::vector<float> gates;
    float releaseZ;
    int units;
    std::vector<float> landing;
  } cases[] = {
      // 10 ahead, capped by 15 x 0.5 + 0.2 short of the gate.
      {"capped by the gate", {100.f}, 95.f, 1, {92.3f}},
      {"far from the gate", {100.f}, 50.f, 1, {60.f}},
      // Released at a gate: the next gate beyond caps it, not the one at its own z.
      {"released at a gate", {100.f, 200.f}, 100.f, 1, {110.f}},
      {"released at the last gate", {100.f}, 100.f, 1, {110.f}},
      {"no gates", {}, 0.f, 1, {10.f}},
      {"released together", {100.f}, 95.f, 3, {92.3f, 90.3f, 88.3f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    conveyor->ClearLanes();
    std::vector<CapacityIncreaseGate*> gates;
    for (float z : c.gates) gates.push_back(Gate(z));
    Gates(gates);
    conveyor->AddCharactersToBelt(Units(c.units, {-2.f, 0.f, c.releaseZ}), {-2.f, 0.f, c.releaseZ});
    const std::vector<float> z = LandingZ(0);
    ASSERT_EQ(z.size(), c.landing.size());
    for (std::size_t i = 0; i < z.size(); ++i) EXPECT_NEAR(z[i], c.landing[i], 1e-4f) << i;
    EXPECT_EQ(conveyor->lanes[0].Count, c.units);
    EXPECT_EQ(conveyor->lanes[1].Count, 0);  // the lane nearest to the release point only
  }
}

TEST_F(ConveyorBeltTest, AUnitRidesIntoItsReservedSlotAndTheGateCountsIt) {
  CapacityIncreaseGate* gate = Gate(60.f);
  Gates({gate});
  auto units = Units(2, {8.f, 1.f, 20.f});
  conveyor->AddCharactersToBelt(units, {8.f, 0.f, 20.f});  // the right-hand belt
  ASSERT_EQ(conveyor->lanes[1].Count, 2);
  EXPECT_EQ(gate->ReservedSlots(), 2);

  // Mid entry jump: on the way from the release point to the belt, above both.
  for (int i = 0; i < 15; ++i) Step();
  const eng::Vector3 mid = units[0]->transform()->position();
  EXPECT_GT(mid.x, 8.f);
  EXPECT_LT(mid.x, 8.5f);
  EXPECT_GT(mid.y, 1.f);
  // On the belt: at its height and x, facing down the road, the second 2 behind.
  for (int i = 0; i < 20; ++i) Step();
  eng::Vector3 p0 = units[0]->transform()->position();
  eng::Vector3 p1 = units[1]->transform()->position();
  EXPECT_FLOAT_EQ(p0.x, 8.5f);
  EXPECT_FLOAT_EQ(p0.y, conveyor->beltYOffset);
  EXPECT_NEAR(p0.z - p1.z, conveyor->minSpacing, 1e-3f);

  // Both arrive: each stands on its slot, turned back toward the road, counted by level.
  for (int i = 0; i < 240 && conveyor->lanes[1].Count > 0; ++i) Step();
  EXPECT_EQ(conveyor->lanes[1].Count, 0);
  ASSERT_EQ(gate->Data.RequestDataList.size(), 1u);
  EXPECT_EQ(gate->Data.RequestDataList[0].Level, 2);
  EXPECT_EQ(gate->Data.RequestDataList[0].Amount, 2);
  for (int i = 0; i < 2; ++i) {
    const eng::Vector3 at = units[i]->transform()->position();
    const eng::Vector3 slot = gate->slots[i]->position();
    EXPECT_NEAR(glm::distance(at, slot + eng::Vector3(0.f, 0.2f, 0.f)), 0.f, 1e-4f) << i;
  }
  EXPECT_EQ(conveyor->FreeItemCount(), ConveyorManager::kPoolPrefill);
}

TEST_F(ConveyorBeltTest, WithoutAGateAUnitRidesOnUntilItLeavesPlay) {
  auto units = Units(2, {-8.f, 0.f, 0.f});
  conveyor->AddCharactersToBelt(units, {-8.f, 0.f, 0.f});
  for (int i = 0; i < 120; ++i) Step();
  ASSERT_EQ(conveyor->lanes[0].Count, 2);
  EXPECT_NEAR(units[0]->transform()->position().z, 10.f + 15.f * (120.f / 60.f - 0.f), 0.3f);
  // The first goes back to its pool and comes out again elsewhere: the belt lets it go.
  Pools::PoolSystem::Despawn(units[0].Get());
  CharacterUnit* again = Pools::PoolSystem::Spawn(unitTemplate, eng::Vector3(0.f, 0.f, -50.f), eng::kIdentityRotation);
  ASSERT_EQ(again, units[0].Get());
  Step();
  EXPECT_EQ(conveyor->lanes[0].Count, 1);
  EXPECT_FLOAT_EQ(again->transform()->position().z, -50.f);
  // The second is destroyed outright.
  eng::Object::DestroyImmediate(units[1]->gameObject());
  Step();
  EXPECT_EQ(conveyor->lanes[0].Count, 0);
  EXPECT_EQ(conveyor->lanes[0].Head, nullptr);
  EXPECT_EQ(conveyor->lanes[0].Tail, nullptr);
}

TEST_F(ConveyorBeltTest, AUnitWhoseGateHasGoneLeavesTheBeltForItsPool) {
  CapacityIncreaseGate* gate = Gate(40.f);
  Gates({gate});
  auto units = Units(1, {-8.f, 0.f, 20.f});
  conveyor->AddCharactersToBelt(units, {-8.f, 0.f, 20.f});
  gate->DespawnInterval();  // the wheel passed it first
  for (int i = 0; i < 240 && conveyor->lanes[0].Count > 0; ++i) Step();
  EXPECT_EQ(conveyor->lanes[0].Count, 0);
  EXPECT_FALSE(units[0]->gameObject()->activeSelf());
  EXPECT_TRUE(gate->Data.RequestDataList.empty());
}

TEST_F(ConveyorBeltTest, AnExitingUnitAheadDoesNotHoldBackTheOneBehind) {
  CapacityIncreaseGate* gate = Gate(40.f);
  Gates({gate});
  conveyor->AddCharactersToBelt(Units(2, {-8.f, 0.f, 20.f}), {-8.f, 0.f, 20.f});
  auto* head = conveyor->lanes[0].Head;
  auto* tail = head->Next;
  while (!head->IsExiting) Step();
  const float behind = tail->CurrentZ;
  conveyor->Tick(0.1f);
  EXPECT_NEAR(tail->CurrentZ, behind + 1.5f, 1e-4f);
}

TEST_F(ConveyorBeltTest, ClearingTheLevelEmptiesEveryLaneAndTheRecordsAreReused) {
  EXPECT_EQ(conveyor->FreeItemCount(), ConveyorManager::kPoolPrefill);
  Gates({Gate(1000.f, 1)});
  // 400 units: the stack runs out at 200 and makes the rest.
  conveyor->AddCharactersToBelt(Units(200, {-8.f, 0.f, 0.f}), {-8.f, 0.f, 0.f});
  conveyor->AddCharactersToBelt(Units(200, {8.f, 0.f, 0.f}), {8.f, 0.f, 0.f});
  EXPECT_EQ(conveyor->lanes[0].Count + conveyor->lanes[1].Count, 400);
  EXPECT_EQ(conveyor->ItemsMade(), 400);
  EXPECT_EQ(conveyor->FreeItemCount(), 0);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(conveyor->ItemsMade(), 400);

  ConveyorManager::ClearLevel();
  for (const auto& lane : conveyor->lanes) {
    EXPECT_EQ(lane.Count, 0);
    EXPECT_EQ(lane.Head, nullptr);
  }
  EXPECT_EQ(conveyor->FreeItemCount(), 400);
  // A later level's units take the same records.
  conveyor->AddCharactersToBelt(Units(10, {-8.f, 0.f, 0.f}), {-8.f, 0.f, 0.f});
  EXPECT_EQ(conveyor->ItemsMade(), 400);
}

}  // namespace
