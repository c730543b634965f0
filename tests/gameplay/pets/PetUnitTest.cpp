// Pets on the wheel: their damage from the soldiers' and the pets' numbers, the pet system's
// cooldown walk, the attack through the animator into a shot down the road, and turning back
// to face the road.
#include "gameplay/pets/PetUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/QuaternionMath.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/CrowdWorld.h"
#include "gameplay/components/AttackComponent.h"
#include "gameplay/pets/PetSystem.h"
#include "gameplay/pets/ProjectileUnit.h"
#include "support/VectorExpect.h"

namespace {

using crowd_test::Journal;
using crowd_test::CrowdJournalAnimator;
using PE = PassiveEffectType;
using Lines = std::vector<std::string>;

class PetUnitTest : public crowd_test::CrowdWorld {
 protected:
  void SetUp() override {
    CrowdWorld::SetUp();
    Soldiers({40, 100});
    DataManager::PlayerData->WheelData = std::make_shared<WheelData>();
    DataManager::PlayerData->WheelData->CardLevel = 2;
    GameplayStatic::CurrentGameplayStatic = GameplayMode::None;  // no wheel to aim from
  }
  // An inactive pet template with an animator (unless told otherwise) and a shot child.
  PetUnit* Template(bool withAnimator = true) {
    eng::GameObject* go = eng::GameObject::Create("Pet");
    go->SetActive(false);
    PetUnit* pet = go->AddComponent<PetUnit>();
    pet->EntityType = EntityType::Pet;
    if (withAnimator) go->AddComponent<CrowdJournalAnimator>()->poolEntity = pet;
    eng::GameObject* shot = eng::GameObject::Create("Shot", go->transform());
    shot->SetActive(false);
    ProjectileUnit* projectile = shot->AddComponent<ProjectileUnit>();
    AttackComponent* attack = shot->AddComponent<AttackComponent>();
    attack->poolEntity = projectile;
    projectile->AttackComponent = attack;
    pet->Projectile = projectile;
    pet->OnValidate();
    return pet;
  }
  PetUnit* Seat(const PetUnit* t, int petId, eng::Vector3 at = {0.f, 1.f, 0.f}) {
    PetUnit* pet = Pools::PoolExtensions::Spawn(t, at, eng::kIdentityRotation);
    // The range asset is no template field: each copy is given it.
    pet->MoveVariable = std::make_shared<MoveVariable>();
    pet->MoveVariable->MaxDistance = 30.f;
    pet->Initialize(petId);
    return pet;
  }
  static void Tick(int frames, std::function<void()> step) {
    for (int i = 0; i < frames; ++i) {
      step();
      PetSystem::Instance()->ManualUpdate();
    }
  }
  int Attacks() const { return static_cast<int>(std::count(Journal().begin(), Journal().end(), "anim Attack")); }
};

TEST_F(PetUnitTest, DamageFollowsTheSoldiersScaledByTheRowAndThePetBonusesTruncated) {
  struct Case {
    const char* why;
    std::vector<PetSpec> pets;
    int pet;  // the pet whose damage is asked
    int damage;
    float cooldown;
  };
  const Case cases[] = {
      // 100 + 50 % = 150; owned pet 10 % and all 5 %, its seated effect of another kind: + 22.5 -> 172.
      {"the worked example",
       {{{PetRow(50, 2.5f, PE::DamagePercentSoldier, 40)}, {Owned(PE::DamagePercentPet, 10), Owned(PE::DamagePercentAll, 5)}, 1, 1}},
       1, 172, 2.5f},
      // 100 x 33 % = 33 -> 133; its own seated pet bonus 7 %: 9.31 -> 9.
      {"its own seated pet bonus", {{{PetRow(33, 2.f, PE::DamagePercentPet, 7)}, {}, 1, 1}}, 1, 142, 2.f},
      // A pet bonus seated on another pet is not this pet's.
      {"another pet's seated bonus",
       {{{PetRow(50, 2.f)}, {}, 1, 0}, {{PetRow(10, 1.f, PE::DamagePercentPet, 30)}, {}, 1, 2}}, 1, 150, 2.f},
      // Row 2 of three at the owned level 2.
      {"the owned level's row", {{{PetRow(10, 3.f), PetRow(20, 2.f), PetRow(30, 1.f)}, {}, 2, 1}}, 1, 120, 2.f},
      {"no row for the owned level", {{{}, {}, 1, 1}}, 1, 1, 1.f},
      {"not owned", {{{PetRow(50, 2.f)}, {}, 1, 1}}, 2, 1, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Pets(c.pets);
    PetUnit* pet = Seat(Template(), c.pet);
    EXPECT_EQ(pet->AttackDamage, c.damage);
    EXPECT_FLOAT_EQ(pet->AttackCooldown, c.cooldown);
    pet->Dispose();
  }
  // Without the era's soldiers the base is 0: only the row's own cooldown stays.
  Pets({{{PetRow(50, 2.f)}, {}, 1, 1}});
  DataManager::PlayerData->LevelSaveData->EraId = 9;
  PetUnit* pet = Seat(Template(), 1);
  EXPECT_EQ(pet->AttackDamage, 0);
}

TEST_F(PetUnitTest, AnUpgradeOfThisPetRecomputesItsAttackOthersDoNot) {
  Pets({{{PetRow(10, 3.f), PetRow(20, 2.f)}, {}, 1, 1}, {{PetRow(10, 1.f)}, {}, 1, 2}});
  PetUnit* pet = Seat(Template(), 1);
  EXPECT_EQ(pet->AttackDamage, 110);
  DataManager::PlayerData->PetData->PetOwnedList->at(1)->Level = 2;
  GameEventBus::OnPetUpgraded.Invoke(2);
  EXPECT_EQ(pet->AttackDamage, 110);
  GameEventBus::OnPetUpgraded.Invoke(1);
  EXPECT_EQ(pet->AttackDamage, 120);
  EXPECT_FLOAT_EQ(pet->AttackCooldown, 2.f);
  // Off the seat it no longer listens.
  pet->Dispose();
  DataManager::PlayerData->PetData->PetOwnedList->at(1)->Level = 1;
  GameEventBus::OnPetUpgraded.Invoke(1);
  EXPECT_EQ(pet->AttackDamage, 120);
}

TEST_F(PetUnitTest, TheSystemCountsDownFromTheEndAndAttacksOncePerUpdate) {
  Pets({{{PetRow(10, 1.f)}, {}, 1, 1}});
  const PetUnit* t = Template();
  PetUnit* a = Seat(t, 1);
  PetUnit* b = Seat(t, 1);
  PetSystem::RegisterPet(a);  // a second registration keeps one entry
  ASSERT_EQ(PetSystem::Instance()->ActivePets.size(), 2u);

  // A new pet shoots on the first tick, then once per cooldown.
  Tick(1, [&] { Step(); });
  EXPECT_EQ(Attacks(), 2);
  Journal().clear();
  Tick(65, [&] { Step(); });  // one more cooldown of 1 s, well past its end
  EXPECT_EQ(Attacks(), 2);

  // A frame far longer than the cooldown still fires once; the remainder is dropped.
  Journal().clear();
  a->AttackCooldown = 0.5f;
  a->currentTimer = 0.1f;
  b->gameObject()->SetActive(false);  // a hidden pet's timer stands still
  const float frozen = b->currentTimer;
  eng::Time::SetTimeScale(180.f);  // one frame of 3 s
  Tick(1, [&] { Step(); });
  eng::Time::SetTimeScale(1.f);
  EXPECT_EQ(Attacks(), 1);
  EXPECT_FLOAT_EQ(a->currentTimer, 0.5f);
  EXPECT_FLOAT_EQ(b->currentTimer, frozen);

  // A cooldown of 0 attacks every frame.
  Journal().clear();
  a->AttackCooldown = 0.f;
  a->currentTimer = 0.f;
  Tick(5, [&] { Step(); });
  EXPECT_EQ(Attacks(), 5);

  // A pet destroyed without unregistering is dropped by the next update.
  eng::Object::DestroyImmediate(a->gameObject());
  Tick(1, [&] { Step(); });
  EXPECT_EQ(PetSystem::Instance()->ActivePets.size(), 1u);
  PetSystem::UnregisterPet(b);
  EXPECT_TRUE(PetSystem::Instance()->ActivePets.empty());
}

TEST_F(PetUnitTest, AnAttackShootsFromTheMuzzleToTheLineAheadOfTheWheelAtTheAnimationsAction) {
  Pets({{{PetRow(50, 2.f)}, {}, 1, 1}});
  PetUnit* pet = Seat(Template(), 1, {2.f, 1.5f, 0.f});
  const ProjectileUnit* shotTemplate = pet->Projectile.Get();
  testing_support::ExpectNear(pet->GetStartPosition(), {0.f, 1.f, 0.f});  // no wheel: from the origin
  testing_support::ExpectNear(pet->GetEndPosition(), {0.f, 1.f, 30.f});
  pet->PerformAttack();
  EXPECT_EQ(Pools::PoolSystem::GetCount(shotTemplate), 0);
  Step(static_cast<int>(pet->AnimAttackingDelay * 60.f) + 1);
  ASSERT_EQ(Pools::PoolSystem::GetCount(shotTemplate), 1);

  // A pet without an animator never shoots.
  PetUnit* mute = Seat(Template(false), 1);
  mute->PerformAttack();
  Step(30);
  EXPECT_EQ(Pools::PoolSystem::GetCount(mute->Projectile.Get()), 0);
}

TEST_F(PetUnitTest, APetTurnsBackToFaceTheRoad) {
  Pets({{{PetRow(50, 2.f)}, {}, 1, 1}});
  PetUnit* pet = Seat(Template(), 1);
  pet->transform()->SetEulerAngles({0.f, 90.f, 0.f});
  Step();
  const float afterOne = eng::Quat::Angle(pet->transform()->rotation(), eng::kIdentityRotation);
  EXPECT_GT(afterOne, 1.f);
  EXPECT_LT(afterOne, 90.f);
  Step(120);
  EXPECT_LT(eng::Quat::Angle(pet->transform()->rotation(), eng::kIdentityRotation), 0.2f);
}

}  // namespace
