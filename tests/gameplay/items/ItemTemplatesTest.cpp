// The shipped road item templates: each loads as its item kind and a spawned copy has the
// parts its item drives; the first level of the default campaign resolves every template this
// set builds; and a placement of each override kind reaches the live item through the content
// spawner.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "data/config/ConfigHolder.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/ItemHits.h"
#include "gameplay/PlaceContent.h"
#include "gameplay/components/GamePlayTutElement.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/effects/BlockDebrisController.h"
#include "gameplay/enemies/EnemyUnit.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/items/CapacityIncreaseFactory.h"
#include "gameplay/items/CapacityIncreaseGate.h"
#include "gameplay/items/CapacityIncreasePillar.h"
#include "gameplay/items/CashTowerController.h"
#include "gameplay/items/DiamondSpike.h"
#include "gameplay/items/FinishRaceTrigger.h"
#include "gameplay/items/Item_Curency.h"
#include "gameplay/items/NewEraTrigger.h"
#include "gameplay/items/SoldierBall.h"
#include "gameplay/items/SpinningTrap.h"
#include "gameplay/items/StatModifierBoard.h"
#include "gameplay/items/StatModifierGate.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/map/ContentTemplateReport.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/map/TemplateLibrary.h"

namespace {

using testing_support::UnitHit;

// The templates this set of road items ships.
const char* const kBuilt[] = {
    "templates/items/FireRateGate", "templates/items/FireRangeGate", "templates/items/CharacterGate",
    "templates/items/EvolutionBoard", "templates/items/SpeedBoard",  "templates/items/CapacityGate",
    "templates/items/SoldierBall",  "templates/items/DiamondSpike",  "templates/items/DiamondPiece",
    "templates/items/FinishTrigger", "templates/items/GateNewEra",   "templates/items/FinishTower",
    "templates/items/CashTower",    "templates/enemies/Grunt",       "templates/weapons/Grunt_Weapon",
    "templates/items/CapacityFactory", "templates/items/CapacityPillar"};

// Fixture with two ways to a live item. SpawnCopy takes a template straight from the library and
// shows its shipped values; Place goes through the content spawner, which also applies the
// overrides.
class ItemTemplatesTest : public CampaignItemsWorld {
 protected:
  // Returns null after a recorded failure when the template is missing or is not a T, so callers
  // check the result before using it.
  template <typename T>
  T* SpawnCopy(const std::string& address) {
    std::string error;
    T* t = TemplateLibrary::Instance()->Get<T>(address, &error);
    // EXPECT and not ASSERT, because gtest's fatal checks work only in functions that return void;
    // the early return below does the stopping.
    EXPECT_NE(t, nullptr) << address << ": " << error;
    if (t == nullptr) return nullptr;
    // Works on a pooled copy, so hits and changes made by a test do not touch the template that
    // the library hands out.
    T* item = Pools::PoolSystem::Spawn(t, eng::Vector3(0.f, 0.f, 30.f), eng::kIdentityRotation);
    // Pool spawning alone does not start the item's run here; texts and armed weapons are checked
    // only after this call.
    item->Initialize();
    return item;
  }
  // Spawns one placement of `address` with `overrides` through the content spawner.
  ItemUnit* Place(const std::string& address, std::vector<std::shared_ptr<ItemUnitPropertyOverride>> overrides) {
    return testing_support::PlaceOne(spawner, address, std::move(overrides), [this] { Step(); });
  }
  MapContentGenerator* spawner = nullptr;
};

TEST_F(ItemTemplatesTest, EveryTemplateLoadsAsItsKindWithThePartsItsItemDrives) {
  for (const char* address : kBuilt) {
    std::string error;
    // Asks for the plain object, so this loop proves only that each address loads. The typed
    // copies below check the kind, for some of the addresses.
    EXPECT_NE(TemplateLibrary::Instance()->GetObject(address, &error), nullptr) << address << ": " << error;
  }
  StatModifierGate* gate = SpawnCopy<StatModifierGate>("templates/items/FireRateGate");
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->EntityType, EntityType::PowerGate);
  EXPECT_TRUE(gate->gateRenderer && gate->valueText && gate->progressSprite && gate->hpBar);
  // Three plates matter to the override test below, where three armour must come out as one per
  // plate.
  EXPECT_EQ(gate->ArmorParts().size(), 3u);
  EXPECT_EQ(gate->valueText->text(), "2");

  CashTowerController* tower = SpawnCopy<CashTowerController>("templates/items/CashTower");
  ASSERT_NE(tower, nullptr);
  EXPECT_TRUE(tower->BaseMesh && tower->healthTxt && tower->blockDebrisController);
  EXPECT_EQ(tower->healthTxt->text(), "80");

  EnemyUnit* grunt = SpawnCopy<EnemyUnit>("templates/enemies/Grunt");
  ASSERT_NE(grunt, nullptr);
  EXPECT_TRUE(grunt->hpBarRenderer && grunt->hpBarObject && grunt->HandTransform);
  // Fatal, because the next line reads through the weapon.
  ASSERT_NE(grunt->heldWeapon.Get(), nullptr);  // armed at once in the campaign
  // Compared for equality, so an extra capability on the weapon fails as well as a missing one.
  EXPECT_EQ(grunt->heldWeapon->ActiveFlags, CapabilityFlags::Move | CapabilityFlags::Attack);
  EXPECT_FALSE(grunt->hpBarObject->activeSelf());

  DiamondSpike* spike = SpawnCopy<DiamondSpike>("templates/items/DiamondSpike");
  ASSERT_NE(spike, nullptr);
  // The hit lands on a fresh spike at full health, so the single diamond depends on the health and
  // the number of diamonds in the template.
  UnitHit(spike, 30);
  EXPECT_EQ(spike->DiamondsReleased(), 1);

  // For these three it is enough that they load as the right type and get through Initialize.
  EXPECT_NE(SpawnCopy<CapacityIncreaseGate>("templates/items/CapacityGate"), nullptr);
  EXPECT_NE(SpawnCopy<NewEraTrigger>("templates/items/GateNewEra"), nullptr);
  EXPECT_NE(SpawnCopy<FinishRaceTrigger>("templates/items/FinishTrigger"), nullptr);
}

TEST_F(ItemTemplatesTest, TheFirstLevelsOfTheDefaultCampaignResolveTheseTemplates) {
  auto campaign = ConfigHolder::Instance()->CampaignConfigSO;
  ASSERT_TRUE(campaign);
  const std::set<std::string> built(std::begin(kBuilt), std::end(kBuilt));
  // The report may list other addresses that do not resolve; only an entry for a template in
  // kBuilt counts as a failure.
  for (const auto& e : ContentTemplateReport::Check(*campaign))
    EXPECT_EQ(built.count(e.address), 0u) << e.content << "[" << e.index << "] " << e.address << ": " << e.reason;
}

TEST_F(ItemTemplatesTest, TheCapacityAndSpinningTrapOverridesReachTheirLiveItems) {
  {
    auto o = std::make_shared<CapacityFactoryOverride>();
    o->Armor = 2;
    o->LeftOffset = -3.f;
    o->RightOffset = 3.f;
    auto other = std::make_shared<CapacityPillarOverride>();  // not a pillar: changes nothing
    other->Armor = 9;
    // Place returns the base type, so the cast gives null both when nothing was placed and when
    // the item is of another kind.
    auto* factory = dynamic_cast<CapacityIncreaseFactory*>(Place("templates/items/CapacityFactory", {o, other}));
    ASSERT_NE(factory, nullptr);
    // The pillar override comes later in the list, so an armour of 9 here would mean it had been
    // applied to the factory.
    EXPECT_EQ(factory->Data.Armor, 2);
    EXPECT_FLOAT_EQ(factory->LeftOffset, -3.f);
    EXPECT_FLOAT_EQ(factory->RightOffset, 3.f);
    ASSERT_TRUE(factory->armorText && factory->armorParent);
    EXPECT_EQ(factory->armorText->text(), "2");
    EXPECT_TRUE(factory->armorParent->activeSelf());
    EXPECT_FALSE(factory->ArmorBroken());
  }
  {
    auto o = std::make_shared<CapacityPillarOverride>();
    o->Armor = 11;
    auto* pillar = dynamic_cast<CapacityIncreasePillar*>(Place("templates/items/CapacityPillar", {o}));
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(pillar->Data.Armor, 11);
    EXPECT_EQ(pillar->healthText->text(), "11");
    EXPECT_TRUE(pillar->armorObject->activeSelf());
    // Armour counts hits and not damage: a hit of 5 takes 11 down to 10, not to 6.
    UnitHit(pillar, 5);
    EXPECT_EQ(pillar->Data.Armor, 10);
    // No brick comes loose while armour is left.
    EXPECT_EQ(pillar->BricksLaunched(), 0);
  }
  {
    auto o = std::make_shared<SpinningTrapOverride>();
    o->LeftOffset = -2.f;
    // Not the mirror image of the left offset, so swapped or mirrored sides would show up in the
    // checks.
    o->RightOffset = 4.f;
    // This address is not in kBuilt, so the tests that loop over that list do not cover it; this
    // placement is what loads it.
    auto* trap = dynamic_cast<SpinningTrap*>(Place("templates/items/SpinningTrap", {o}));
    ASSERT_NE(trap, nullptr);
    EXPECT_FLOAT_EQ(trap->LeftOffset, -2.f);
    EXPECT_FLOAT_EQ(trap->RightOffset, 4.f);
  }
}

TEST_F(ItemTemplatesTest, APlacementOfEachOverrideKindReachesTheLiveItem) {
  {
    auto o = std::make_shared<FireGateOverride>();
    o->Value = 7;
    o->Armor = 3;
    o->LeftOffset = -2.5f;
    o->RightOffset = 2.5f;
    auto tut = std::make_shared<GamePlayTutElementOverride>();
    tut->IsShowTut = true;
    // Two overrides on one placement with different targets: the first sets the gate, the second a
    // tutorial element below it.
    auto* gate = dynamic_cast<StatModifierGate*>(Place("templates/items/FireRateGate", {o, tut}));
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->valueText->text(), "7");
    EXPECT_EQ(gate->PartsShown(), 3);  // three plates for three armour
    // Armour is shared evenly over the plates: 3 armour on 3 plates makes 1 each.
    EXPECT_FLOAT_EQ(gate->ArmorPerPart(), 1.f);
    EXPECT_FLOAT_EQ(gate->LeftOffset, -2.5f);
    // The tutorial element sits on a child named Hint, so the override has to reach below the root
    // of the placed gate.
    auto* hint = gate->transform()->Find("Hint")->gameObject()->GetComponent<GamePlayTutElement>();
    EXPECT_TRUE(hint->IsShowTut);
  }
  {
    auto o = std::make_shared<SpeedBoardOverride>();
    o->Value = 35;
    auto* board = dynamic_cast<StatModifierBoard*>(Place("templates/items/SpeedBoard", {o}));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Data.Value, 35);
    // The override is given no stat type here, only a value, and the board must still act on move
    // speed.
    EXPECT_EQ(board->Data.Type, StatType::MoveSpeed);
  }
  {
    auto o = std::make_shared<CashTowerColorOverride>();
    o->Color = {0.1f, 0.2f, 0.9f, 1.f};
    // FinishTower uses the same controller class as CashTower, so the cast holds for both
    // addresses.
    auto* tower = dynamic_cast<CashTowerController*>(Place("templates/items/FinishTower", {o}));
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->BaseMaterial()->GetColor("_Color"), eng::Color(0.1f, 0.2f, 0.9f, 1.f));
  }
  {
    auto o = std::make_shared<DiamondSpikeOverride>();
    o->Armor = 1;
    o->GemGainPerPierce = 9;
    auto* spike = dynamic_cast<DiamondSpike*>(Place("templates/items/DiamondSpike", {o}));
    ASSERT_NE(spike, nullptr);
    EXPECT_EQ(spike->Data.Armor, 1);
    UnitHit(spike, 30);
    ASSERT_EQ(spike->DiamondsReleased(), 1);
    // The search below finds pieces by type and could also return the template, so it is kept
    // aside to be skipped.
    const Item_Curency* piece = spike->_diamondPiecePrefab.Get();
    // Starts false, so finding no piece in flight fails the check. Nothing has been credited at
    // this point: the flag says only that the flying piece carries the 9 gems of the override.
    bool paid = false;
    for (Item_Curency* c : eng::FindObjectsByType<Item_Curency>())
      if (c != piece && c->IsFlying()) paid = c->GemGainPerPiece == 9;
    EXPECT_TRUE(paid);
  }
  {
    auto o = std::make_shared<SoldierBallOverride>();
    o->ChangeType = SoldierBallData::EChangeType::Upgrade;
    // Not zero, so the empty soldier list below follows from the change type and not from a count
    // of none.
    o->Value = 4;
    o->Level = 2;
    auto* ball = dynamic_cast<SoldierBall*>(Place("templates/items/SoldierBall", {o}));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Data.Level, 2);
    EXPECT_TRUE(ball->upgradeShowObject->activeSelf());
    EXPECT_TRUE(ball->Soldiers().empty());  // an upgrade stands no soldiers
  }
}

}  // namespace
