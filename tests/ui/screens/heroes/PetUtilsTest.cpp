/*
 * Checks PetUtils' damage, effect and lookup answers against a three-pet table built in code.
 * SetUp puts that table in the ConfigHolder singleton and a fresh save record in DataManager; each
 * test then fills the owned and equipped lists and reads the results back through PetUtils' static
 * functions. Since both inputs are shared state, a test can remove either one halfway through and
 * ask again. Results are compared as ordered lists, so the order of entries counts as much as
 * their values.
 */
#include "ui/screens/heroes/PetUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "support/HeadlessWorld.h"

namespace {

using PE = PassiveEffectType;
using Entries = std::vector<std::pair<PE, int>>;

// Copies the map in its iteration order, so a comparison fails on a wrong order as well as on a
// wrong value.
Entries ToEntries(const PetUtils::EffectMap& m) { return Entries(m.begin(), m.end()); }

// Sets no level: OnLoaded numbers the rows by position in SetUp. The cooldown is the same in every
// row because no test here reads it.
PetUpgradeData Row(int damage, std::optional<EquippedEffectData> equip = std::nullopt) {
  PetUpgradeData r;
  r.Damage = damage;
  r.Cooldown = 1.5f;
  r.EquipmentData = equip;
  return r;
}

EquippedEffectData Equip(PE type, int value) {
  EquippedEffectData e;
  e.EquippedEffect = type;
  e.Value = value;
  return e;
}

OwnedEffectData Owned(PE type, int value, int unlock) {
  OwnedEffectData e;
  e.passiveEffect = type;
  e.Value = value;
  e.LevelUnlock = unlock;
  return e;
}

class PetUtilsTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    // An empty configuration folder: the holder then holds only what the test gives it.
    std::filesystem::create_directories(profile() / "config");
    world_->Service<ConfigService>().LoadFolder(profile() / "config");
    config_ = std::make_shared<PetConfigSO>();
    // Pet 1: three rows, the last without an equipped effect.
    PetData p1;
    p1.UpgradeDatas = {Row(10, Equip(PE::DamagePercentSoldier, 3)), Row(20, Equip(PE::DamagePercentHero, 4)),
                       Row(30)};
    // The unlock levels run 1, 3, 5, 2 on purpose. The row worth 20 opens at level 2 but sits
    // behind the level-5 row, which tells a walk that stops apart from one that filters.
    p1.OwnedEffects = {Owned(PE::DamagePercentPet, 5, 1), Owned(PE::DamagePercentPet, 8, 3),
                       Owned(PE::DamagePercentHero, 4, 5), Owned(PE::DamagePercentPet, 20, 2)};
    // Pet 2: two rows.
    PetData p2;
    p2.UpgradeDatas = {Row(7, Equip(PE::DamagePercentPet, 6)), Row(9, Equip(PE::DamagePercentSoldier, 2))};
    p2.OwnedEffects = {Owned(PE::DamagePercentAll, 5, 1)};
    // Pet 3: owned effects only, no upgrade rows.
    PetData p3;
    p3.OwnedEffects = {Owned(PE::DamagePercentAll, 5, 1), Owned(PE::CooldownAttack, -4, 1)};
    config_->Pets = {p1, p2, p3};
    // Has to follow the filling of Pets, since the ids and row levels the tests look up come from
    // positions in it.
    config_->OnLoaded(ConfigCheck("pets"));  // ids 1..3, row levels 1..n
    ConfigHolder::Instance()->PetConfigSO = config_;
    DataManager::PlayerData = std::make_shared<PlayerData>();
  }
  void TearDown() override {
    DataManager::PlayerData.reset();
    HeadlessWorld::TearDown();
  }
  // Dereferences the save record and its pet record unchecked, so it must not be called once a
  // test has set either to null.
  PetSaveData& Pets() { return *DataManager::PlayerData->PetData; }
  // Replaces any record under the same id, so a second call changes the pet's level.
  void Own(int id, int level) {
    auto info = std::make_shared<PetInfoSaveData>();
    info->Id = id;
    info->Level = level;
    Pets().PetOwnedList->insert_or_assign(id, info);
  }
  // Writes the slot without checking that the pet is owned or configured; the tests use this to
  // equip unknown pets.
  void EquipSlot(int slot, int id) { Pets().PetEquippedList->insert_or_assign(slot, id); }

  std::shared_ptr<PetConfigSO> config_;
};

TEST_F(PetUtilsTest, MissingRecordPetsOrConfigurationGiveEmptyAnswers) {
  auto expectEmpty = [](const char* why) {
    SCOPED_TRACE(why);
    EXPECT_EQ(PetUtils::GetPetTotalDamage(), 0);
    EXPECT_TRUE(PetUtils::GetTotalOwnedEffects().empty());
    EXPECT_TRUE(PetUtils::GetTotalEquippedEffects().empty());
    EXPECT_TRUE(PetUtils::GetEquippedPetsEffectMap().empty());
    EXPECT_EQ(PetUtils::GetPetCurrentLevelData(1), nullptr);
  };
  expectEmpty("nothing owned");
  // Stays equipped through all later stages, so an empty answer from here on cannot be put down to
  // empty slots.
  EquipSlot(1, 1);
  expectEmpty("equipped but not owned");
  Own(1, 1);
  Pets().PetOwnedList.reset();
  expectEmpty("owned list absent");
  Pets().PetOwnedList.emplace();
  Pets().PetOwnedList->insert_or_assign(1, nullptr);
  expectEmpty("a null record under the id");
  // Replaces the null record with a valid one, leaving the missing table as the sole reason for
  // the next empty answer.
  Own(1, 1);
  ConfigHolder::Instance()->PetConfigSO = nullptr;
  expectEmpty("no pet table");
  ConfigHolder::Instance()->PetConfigSO = config_;
  DataManager::PlayerData->PetData = nullptr;
  expectEmpty("no pet record");
  DataManager::PlayerData.reset();
  expectEmpty("no save record");
}

TEST_F(PetUtilsTest, OwnedEffectsStopAtTheFirstLockedRowAndTakeTheHighestPerType) {
  Own(1, 3);  // rows unlocked at 1 and 3; the level-5 row stops the walk before the level-2 row
  Own(2, 1);
  Own(3, 1);
  // The highest value is taken within one pet, but pets add up: pets 2 and 3 give 5 each, so 10.
  // The lone -4 comes out as an entry of 0, not as a missing one.
  EXPECT_EQ(ToEntries(PetUtils::GetTotalOwnedEffects()),
            (Entries{{PE::DamagePercentPet, 8}, {PE::DamagePercentAll, 10}, {PE::CooldownAttack, 0}}));

  Own(1, 5);  // now every row is reached: the highest value wins, never the sum
  EXPECT_EQ(ToEntries(PetUtils::GetTotalOwnedEffects()),
            (Entries{{PE::DamagePercentPet, 20}, {PE::DamagePercentHero, 4}, {PE::DamagePercentAll, 10},
                     {PE::CooldownAttack, 0}}));
}

TEST_F(PetUtilsTest, EquippedSumsFollowTheLevelRows) {
  struct Case {
    const char* name;
    int level;
    int damage;
    Entries equipped;
    bool inEffectMap;
    // Whether GetPetCurrentLevelData returns a row. It can differ from the effect map: level 0
    // gives a row, yet pet 1 is not in the map.
    bool currentRow;
  };
  const Case cases[] = {
      {"level 1 reads the first row", 1, 10, {{PE::DamagePercentSoldier, 3}}, true, true},
      {"level 0 reads the first row by index, but no row has level 0", 0, 10, {{PE::DamagePercentSoldier, 3}}, false,
       true},
      {"negative level reads the first row", -2, 10, {{PE::DamagePercentSoldier, 3}}, false, true},
      {"a row without an equipped effect counts for damage only", 3, 30, {}, false, false},
      {"a level past the table counts nothing", 4, 0, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The save record outlives each pass, so the slots are emptied and pet 1's level is
    // overwritten every time.
    Pets().PetEquippedList->clear();
    EquipSlot(0, 0);  // empty slot
    EquipSlot(1, 1);
    EquipSlot(2, 3);  // owned and configured, but without upgrade rows
    Own(3, 1);
    Own(1, c.level);
    EXPECT_EQ(PetUtils::GetPetTotalDamage(), c.damage);
    EXPECT_EQ(ToEntries(PetUtils::GetTotalEquippedEffects()), c.equipped);
    EXPECT_EQ(PetUtils::GetEquippedPetsEffectMap().contains(1), c.inEffectMap);
    EXPECT_EQ(PetUtils::GetPetCurrentLevelData(1) != nullptr, c.currentRow);
  }
}

TEST_F(PetUtilsTest, APetInTwoSlotsCountsTwiceAndMapsKeepInsertionOrder) {
  Own(1, 2);
  Own(2, 1);
  EquipSlot(5, 2);
  EquipSlot(1, 1);
  EquipSlot(3, 2);
  EquipSlot(4, 9);  // not configured
  // Pet 2 sits in slots 5 and 3 and adds its 7 twice; pet 1 at level 2 adds 20. Pet 9 adds
  // nothing.
  EXPECT_EQ(PetUtils::GetPetTotalDamage(), 7 + 20 + 7);
  EXPECT_EQ(ToEntries(PetUtils::GetTotalEquippedEffects()),
            (Entries{{PE::DamagePercentPet, 12}, {PE::DamagePercentHero, 4}}));
  auto map = PetUtils::GetEquippedPetsEffectMap();
  // Keyed by pet id, so pet 2's two slots make one entry. It comes first because slot 5 was filled
  // first, whatever the slot numbers.
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.EntryAt(0).first, 2);
  EXPECT_EQ(map.EntryAt(0).second.EquippedEffect, PE::DamagePercentPet);
  EXPECT_EQ(map.EntryAt(1).first, 1);
  EXPECT_EQ(map.EntryAt(1).second.Value, 4);

  const PetUpgradeData* row = PetUtils::GetPetCurrentLevelData(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Damage, 20);
  // Compares addresses: the result points into the configuration's own vector, so it is valid only
  // while that vector is unchanged.
  EXPECT_EQ(PetUtils::GetPetData(3), &config_->Pets[2]);
  EXPECT_EQ(PetUtils::GetPetData(4), nullptr);
}

}  // namespace
