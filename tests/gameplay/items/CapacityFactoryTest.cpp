// The capacity factory: its levels from gathered damage, its bar, its formation of soldiers at
// the player's capacity, the level-up that replaces them, and the wheel sending them on to
// the conveyor (or nowhere while armoured), with the routines of a spawn ending with it.
#include "gameplay/items/CapacityIncreaseFactory.h"

#include <gtest/gtest.h>

#include "data/config/ConfigHolder.h"
#include "framework/core/PoolSystem.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/ItemHits.h"
#include "gameplay/items/CapacityIncreaseGate.h"
#include "gameplay/items/ConveyorManager.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/wheel/CharacterUnit.h"

namespace {

using testing_support::UnitHit;

TEST(CapacityFactoryDataTest, LevelsFromDamage) {
  // Points needed to leave levels 1, 2 and 3; level 4 is the last.
  const std::map<int, int> table{{0, 0}, {1, 2}, {2, 3}, {3, 4}};
  const struct {
    const char* name;
    int armor, level, gathered;
    std::vector<int> hits;
    int wantArmor, wantLevel, wantGathered;
    bool wantMax;
  } cases[] = {
      {"short of the need", 0, 1, 0, {1}, 0, 1, 1, false},
      {"exactly the need", 0, 1, 0, {2}, 0, 2, 0, false},
      {"gathered over two hits", 0, 1, 0, {1, 1}, 0, 2, 0, false},
      {"several levels in one hit", 0, 1, 0, {6}, 0, 3, 1, false},
      {"to the last level", 0, 1, 0, {100}, 0, 4, 0, true},
      {"at the last level", 0, 4, 0, {5}, 0, 4, 0, true},
      {"armour takes one point a hit", 3, 1, 0, {50, 50, 50}, 0, 1, 0, false},
      {"then the damage counts", 3, 1, 0, {50, 50, 50, 2}, 0, 2, 0, false},
      {"a zero hit strips nothing", 1, 1, 0, {0}, 1, 1, 0, false},
      {"a level below 1 starts at 1", 0, 0, 0, {2}, 0, 2, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CapacityIncreaseFactoryData d;
    d._cacheCharacterFactoryUpgrade = table;
    d.Armor = c.armor;
    d.Level = c.level;
    d._currentUpgradeValue = c.gathered;
    for (int hit : c.hits) d.AdjustValue(hit);
    EXPECT_EQ(d.Armor, c.wantArmor);
    EXPECT_EQ(d.Level, c.wantLevel);
    EXPECT_EQ(d._currentUpgradeValue, c.wantGathered);
    EXPECT_EQ(d.IsMaxLevel(), c.wantMax);
  }
  // Without a table nothing levels.
  CapacityIncreaseFactoryData empty;
  empty._cacheCharacterFactoryUpgrade.emplace();
  empty.AdjustValue(10);
  EXPECT_EQ(empty.Level, 1);
  EXPECT_EQ(empty._currentUpgradeValue, 0);
}

TEST(CapacityFactoryDataTest, TheBarFillsWithTheProgressTowardsTheNextLevel) {
  CapacityIncreaseFactoryData d;
  d._cacheCharacterFactoryUpgrade = std::map<int, int>{{0, 0}, {1, 4}, {2, 0}};
  EXPECT_FLOAT_EQ(CapacityIncreaseFactory::BarFill(d), 0.532f);  // nothing gathered
  d.AdjustValue(1);
  EXPECT_FLOAT_EQ(CapacityIncreaseFactory::BarFill(d), 0.532f + 0.26f * 0.25f);
  d.AdjustValue(3);  // level 2 needs nothing: straight to the last level
  EXPECT_TRUE(d.IsMaxLevel());
  EXPECT_FLOAT_EQ(CapacityIncreaseFactory::BarFill(d), 0.792f);
  d.ResetValue();
  EXPECT_EQ(d.Level, 1);
  EXPECT_FLOAT_EQ(d.UpgradeProgress(), 0.f);
}

class CapacityFactoryTest : public CampaignItemsWorld {
 protected:
  void SetUp() override {
    CampaignItemsWorld::SetUp();
    ValidatedPlayerInFirstEra();
    conveyor = eng::GameObject::Create("Conveyor")->AddComponent<ConveyorManager>().Get();
    conveyor->lanes.resize(2);
    conveyor->lanes[1].beltXOffset = 8.5f;
  }
  CapacityIncreaseFactory* Factory(int capacity, int armor, float z = 30.f) {
    DataManager::PlayerData->CapacityData->Capacity = capacity;
    const auto* t = TemplateLibrary::Instance()->Get<CapacityIncreaseFactory>("templates/items/CapacityFactory");
    EXPECT_NE(t, nullptr);
    if (t == nullptr) return nullptr;
    auto* f = Pools::PoolSystem::Spawn(t, eng::Vector3(0.f, 0.f, z), eng::kIdentityRotation);
    f->Data.Armor = armor;
    f->Initialize();
    return f;
  }
  // Soldiers standing in their slots (every life still the one the factory made).
  int SoldiersInSlots(const CapacityIncreaseFactory& f) {
    int n = 0;
    for (const auto& ref : f.BeltUnits())
      if (ref.SameLife() && ref->gameObject()->activeInHierarchy() && ref->transform()->parent() &&
          ref->transform()->parent()->name().rfind("S", 0) == 0)
        ++n;
    return n;
  }
  int LiveSoldiersUnder(eng::Transform* t) {
    int n = 0;
    for (CharacterUnit* u : t->gameObject()->GetComponentsInChildren<CharacterUnit>(false)) n += u != nullptr;
    return n;
  }
  ConveyorManager* conveyor = nullptr;
};

TEST_F(CapacityFactoryTest, TheRoofShowsTheCapacityUpToTheLargestFormation) {
  for (auto [capacity, shown] : {std::pair{5, 5}, {12, 12}, {20, 12}}) {
    SCOPED_TRACE(capacity);
    CapacityIncreaseFactory* f = Factory(capacity, 0);
    ASSERT_NE(f, nullptr);
    Step(60);
    EXPECT_EQ(f->BeltUnits().size(), static_cast<std::size_t>(shown));
    EXPECT_EQ(SoldiersInSlots(*f), shown);
    EXPECT_EQ(f->ShownLevel(), 1);
    // Only the formation of that size shows its slots.
    eng::Transform* formations = f->transform()->Find("Formations");
    for (int i = 0; i < formations->childCount(); ++i)
      EXPECT_EQ(formations->GetChild(i)->GetChild(0)->gameObject()->activeSelf(), i + 1 == shown) << i;
    // The capacity bar's growth raises the shown capacity; a smaller one changes nothing.
    GameEventBus::UpgradeCapacity.Invoke(capacity + 1);
    GameEventBus::UpgradeCapacity.Invoke(1);
    Step(60);
    EXPECT_EQ(f->Data.Value, capacity + 1);
    EXPECT_EQ(f->BeltUnits().size(), static_cast<std::size_t>(std::min(capacity + 1, 12)));
    f->DespawnInterval();
    Step(60);
  }
}

TEST_F(CapacityFactoryTest, ArmourFirstThenALevelUpReplacesEverySoldier) {
  CapacityIncreaseFactory* f = Factory(4, 3);
  ASSERT_NE(f, nullptr);
  Step(60);
  const auto before = f->BeltUnits();
  ASSERT_EQ(before.size(), 4u);
  for (int i = 0; i < 3; ++i) UnitHit(f, 100);
  EXPECT_EQ(f->Data.Armor, 0);
  EXPECT_EQ(f->Data.Level, 1);
  EXPECT_TRUE(f->ArmorBroken());
  EXPECT_TRUE(f->IsWaving());
  // The era's table asks 2 points to leave level 1.
  UnitHit(f, 2);
  EXPECT_EQ(f->Data.Level, 2);
  EXPECT_EQ(f->ShownLevel(), 2);
  Step(60);
  ASSERT_EQ(f->BeltUnits().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(f->BeltUnits()[i].Is(before[i]) && f->BeltUnits()[i].SameLife() && before[i].SameLife());
    ASSERT_TRUE(f->BeltUnits()[i]->CharacterInfo);
    EXPECT_EQ(f->BeltUnits()[i]->CharacterInfo->Level, 2);
  }
  // The term's placeholder takes the level ("Level {0}" reads "Level 2", not "Level {0} 2").
  EXPECT_EQ(f->valueText->text(), "Level 2");
  // The wave dies down once the hits stop.
  Step(120);
  EXPECT_FALSE(f->IsWaving());
}

TEST_F(CapacityFactoryTest, TheWheelSendsTheSoldiersToTheBeltOnlyWhenAGateLiesAheadAndNoArmourIsLeft) {
  eng::GameObject* gateObject = eng::GameObject::Create("Gate");
  gateObject->transform()->SetPosition({0.f, 0.f, 90.f});
  auto* gate = gateObject->AddComponent<CapacityIncreaseGate>().Get();
  gate->slots.emplace_back(gateObject->transform());
  std::vector<eng::Ref<ItemUnit>> road{gate};

  const struct {
    const char* name;
    bool gateAhead;
    int armor;
    int onBelt;
  } cases[] = {{"gate ahead", true, 0, 6}, {"no gate", false, 0, 0}, {"armoured", true, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    conveyor->ClearLanes();
    conveyor->SetGatePositions(c.gateAhead ? road : std::vector<eng::Ref<ItemUnit>>{}, 0);
    CapacityIncreaseFactory* f = Factory(6, c.armor);
    Step(60);
    ASSERT_EQ(f->BeltUnits().size(), 6u);
    f->HandleWheelCollision();
    EXPECT_EQ(conveyor->lanes[0].Count, c.onBelt);
    EXPECT_TRUE(f->BeltUnits().empty());
    EXPECT_TRUE(f->IsDespawning());
    Step(60);
    EXPECT_EQ(LiveSoldiersUnder(f->transform()), 0);
  }
}

TEST_F(CapacityFactoryTest, AWheelHitDuringTheFormationUpdateEndsIt) {
  conveyor->SetGatePositions(std::vector<eng::Ref<ItemUnit>>{}, 0);
  CapacityIncreaseFactory* f = Factory(12, 0);
  // The update makes three soldiers a frame: it is still at work when the wheel arrives.
  ASSERT_LT(f->BeltUnits().size(), 12u);
  f->HandleWheelCollision();
  Step(60);
  // Nothing more was made for the pooled factory, and nothing stands on it.
  EXPECT_TRUE(f->BeltUnits().empty());
  EXPECT_EQ(LiveSoldiersUnder(f->transform()), 0);
  EXPECT_FALSE(f->gameObject()->activeSelf());
}

}  // namespace
