// The default content's soldiers, heroes, pets and their gear: every address the configuration
// names resolves to a template of the right kind, and a copy of each plays its part.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/config/CampaignConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "data/config/EraDataSO.h"
#include "data/config/TimelineDataSO.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/components/AttackComponent.h"
#include "data/config/GameplayStatic.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/pets/PetUnit.h"
#include "gameplay/pets/ProjectileUnit.h"
#include "gameplay/wheel/CrowdLook.h"
#include "gameplay/wheel/HeroUnit.h"
#include "support/HeadlessWorld.h"

namespace {

class CrowdTemplatesTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    GameplayTypes::Register();
    HeadlessWorld::SetUp();
    DataManager::PlayerData = std::make_shared<PlayerData>();
    DataManager::PlayerData->LevelSaveData->TimeLineId = 0;
    DataManager::PlayerData->LevelSaveData->EraId = 1;
  }
  void TearDown() override {
    GameplayStatic::CurrentGameplayStatic = GameplayMode::None;
    HeadlessWorld::TearDown();
    DataManager::PlayerData.reset();
  }
  template <typename T>
  T* Resolve(const std::string& address) {
    std::string error;
    T* t = TemplateLibrary::Instance()->Get<T>(address, &error);
    EXPECT_NE(t, nullptr) << address << ": " << error;
    return t;
  }
  // A live copy from the pool (the library's templates never wake).
  template <typename T>
  T* Copy(const std::string& address) {
    T* t = Resolve<T>(address);
    return t ? Pools::PoolExtensions::Spawn(static_cast<const T*>(t)) : nullptr;
  }
  void Gear(const AssetAddress& a) {
    if (!a.IsSet()) return;
    std::string error;
    eng::GameObject* go = TemplateLibrary::Instance()->GetObject(a.Address, &error);
    ASSERT_NE(go, nullptr) << a.Address << ": " << error;
    EXPECT_NE(go->GetComponent<CrowdLook>(), nullptr) << a.Address;
  }
};

TEST_F(CrowdTemplatesTest, EveryUnitHeroPetAndWeaponOfTheDefaultContentResolves) {
  ConfigHolder* holder = ConfigHolder::Instance();
  ASSERT_TRUE(holder && holder->CampaignConfigSO);
  std::set<std::string> seen;
  for (const auto& timeline : holder->CampaignConfigSO->Timelines) {
    for (const auto& era : timeline->Eras) {
      if (era->CharacterList)
        for (const CharacterData& c : era->CharacterList->Characters) {
          if (!seen.insert(c.CharacterPrefab.Address).second) continue;
          CharacterUnit* unit = Copy<CharacterUnit>(c.CharacterPrefab.Address);
          if (unit == nullptr) continue;
          EXPECT_EQ(unit->activeFlags, CapabilityFlags::Move | CapabilityFlags::Attack | CapabilityFlags::Jump |
                                           CapabilityFlags::Animator | CapabilityFlags::Effector)
              << c.CharacterPrefab.Address;
          EXPECT_TRUE(unit->weaponHolder && unit->shieldHolder) << c.CharacterPrefab.Address;
          Gear(c.WeaponPrefab);
          Gear(c.ShieldPrefab);
        }
      if (era->HeroList)
        for (const HeroTuple& h : era->HeroList->HeroList) {
          if (!seen.insert(h.HeroData.Prefab.Address).second) continue;
          HeroUnit* hero = Copy<HeroUnit>(h.HeroData.Prefab.Address);
          // A plain attacker until heroes cast skills: the category of a soldier leaves the
          // hit to the unit, so it lands once.
          if (hero) { EXPECT_EQ(hero->pack.Attacker.Get()->EntityType(), EntityType::Character); }
          Gear(h.HeroData.WeaponPrefab);
        }
    }
  }
  EXPECT_GE(seen.size(), 19u);  // twelve soldiers and seven heroes
  ASSERT_TRUE(holder->PetConfigSO);
  for (const PetData& p : holder->PetConfigSO->Pets) {
    PetUnit* pet = Copy<PetUnit>(p.Prefab.Address);
    if (pet == nullptr) continue;
    ASSERT_NE(pet->Projectile.Get(), nullptr) << p.Prefab.Address;
    EXPECT_NE(pet->Projectile->AttackComponent.Get(), nullptr) << p.Prefab.Address;
    EXPECT_NE(pet->Projectile->hit.Get(), nullptr) << p.Prefab.Address;
    EXPECT_TRUE(pet->Pack.Animator) << p.Prefab.Address;
    ASSERT_TRUE(pet->MoveVariable) << p.Prefab.Address;
    EXPECT_GT(pet->MoveVariable->MaxDistance, 0.f);
  }
}

TEST_F(CrowdTemplatesTest, ACopyOfASoldierMountsItsWeaponAndAPetCopyShootsItsOwnShots) {
  ConfigHolder* holder = ConfigHolder::Instance();
  const auto era = holder->CampaignConfigSO->GetEraDataById(0, 1);
  ASSERT_TRUE(era && era->CharacterList && !era->CharacterList->Characters.empty());
  const CharacterData& first = era->CharacterList->Characters.front();
  GameplayStatic::CurrentGameplayStatic = GameplayMode::Main;
  CharacterUnit* unit = Copy<CharacterUnit>(first.CharacterPrefab.Address);
  ASSERT_NE(unit, nullptr);
  unit->Initialize(first.CharacterLevel, first.CharacterLevel);
  ASSERT_NE(unit->weaponObject.Get(), nullptr);
  EXPECT_EQ(unit->weaponObject->transform()->parent(), unit->weaponHolder.Get());
  EXPECT_EQ(unit->pack.Attacker.Get()->Damage(), first.Damage);
  unit->DespawnInterval();

  PetUnit* petTemplate = Resolve<PetUnit>(holder->PetConfigSO->Pets.front().Prefab.Address);
  ASSERT_NE(petTemplate, nullptr);
  PetUnit* pet = Pools::PoolExtensions::Spawn(static_cast<const PetUnit*>(petTemplate));
  // References inside the copy point into the copy.
  EXPECT_EQ(pet->Projectile->transform()->parent(), pet->transform());
  EXPECT_NE(pet->Projectile.Get(), petTemplate->Projectile.Get());
}

}  // namespace
