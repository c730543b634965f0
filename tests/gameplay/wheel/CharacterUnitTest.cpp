// Crowd units and heroes: release and the per-match counters, their stats from the era's
// lists with the pets' bonuses, their reactions to the mover, attacker and jumper, and the one
// despawn per spawn that a late attack-animation completion must respect.
#include "gameplay/wheel/CharacterUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/PoolExtensions.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/CrowdWorld.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/components/AttackComponent.h"
#include "gameplay/components/HitComponent.h"
#include "gameplay/components/JumpComponent.h"
#include "gameplay/components/MovementComponent.h"
#include "gameplay/wheel/HeroUnit.h"

namespace {

using crowd_test::Journal;
using crowd_test::CrowdJournalAnimator;
using crowd_test::CrowdJournalEffector;
using PE = PassiveEffectType;
using Lines = std::vector<std::string>;

class CharacterUnitTest : public crowd_test::CrowdWorld {
 protected:
  void SetUp() override {
    CrowdWorld::SetUp();
    Soldiers({7, 20, 35});
    Heroes({{10, 40}, {15}});
  }

  // An inactive unit template with every capability a unit has; the pool clones it.
  template <typename U = CharacterUnit>
  U* Template(const std::string& name = "Soldier") {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->SetActive(false);
    U* unit = go->AddComponent<U>();
    unit->EntityType = EntityType::Character;
    MovementComponent* mover = go->AddComponent<MovementComponent>();
    mover->moveVariable = std::make_shared<MoveVariable>();
    mover->moveVariable->Speed = 10.f;
    mover->moveVariable->MaxDistance = 30.f;
    AttackComponent* attacker = go->AddComponent<AttackComponent>();
    attacker->targetMask = EntityTypeBit(EntityType::Obstacle) | EntityTypeBit(EntityType::CapacityGate) |
                           EntityTypeBit(EntityType::DeadlyObstacle);
    go->AddComponent<JumpComponent>()->jumpTargets = {EntityType::SpeedBoard};
    go->AddComponent<CrowdJournalAnimator>();
    go->AddComponent<CrowdJournalEffector>();
    for (auto* c : go->GetComponents<BaseComponent>()) c->poolEntity = unit;
    eng::GameObject* weapon = eng::GameObject::Create("Vu_khi_R", go->transform());
    eng::GameObject* shield = eng::GameObject::Create("hand_khien", go->transform());
    (void)weapon;
    (void)shield;
    unit->OnValidate();
    return unit;
  }
  template <typename U>
  U* Release(const U* t, int id, int level, eng::Vector3 at = {0.f, 0.f, 0.f}) {
    U* unit = Pools::PoolExtensions::Spawn(t, at, eng::kIdentityRotation);
    unit->Initialize(id, level);
    return unit;
  }
  static int Damage(const CharacterUnit* u) { return u->pack.Attacker.Get()->Damage(); }
  void Seconds(float s) {
    const int frames = static_cast<int>(s * 60.f + 0.5f);
    Step(frames);
  }
};

TEST_F(CharacterUnitTest, ReleaseCountsRegistersAndMountsTheModelsOfItsLevel) {
  Soldiers({7, 20}, "templates/units/TestShield");
  const CharacterUnit* t = Template();
  CharacterUnit* a = Release(t, 2, 2);
  CharacterUnit* b = Release(t, 1, 1);
  EXPECT_EQ(CharacterUnit::Count, 2);
  EXPECT_EQ(CharacterUnit::TotalCounterInMatch, 2);
  EXPECT_EQ(CombatSystem::Instance()->ActorCount(), 2);
  EXPECT_EQ(a->activeFlags, CapabilityFlags::Move | CapabilityFlags::Attack | CapabilityFlags::Jump |
                                CapabilityFlags::Animator | CapabilityFlags::Effector);
  ASSERT_TRUE(a->CharacterInfo);
  EXPECT_EQ(a->CharacterInfo->Damage, 20);
  EXPECT_EQ(Damage(a), 20);
  EXPECT_EQ(Damage(b), 7);
  ASSERT_NE(a->weaponObject.Get(), nullptr);
  ASSERT_NE(a->accessoryObject.Get(), nullptr);
  EXPECT_EQ(a->weaponObject->transform()->parent(), a->weaponHolder.Get());
  EXPECT_EQ(a->accessoryObject->transform()->parent(), a->shieldHolder.Get());
  EXPECT_TRUE(a->weaponObject->activeInHierarchy());

  // A factory unit shows its stats without its models and is neither counted nor registered.
  CharacterUnit* onRoof = Pools::PoolExtensions::Spawn(t);
  onRoof->InitializeFromFactory(2, true);
  EXPECT_EQ(CharacterUnit::Count, 2);
  EXPECT_EQ(CombatSystem::Instance()->ActorCount(), 2);
  EXPECT_EQ(Damage(onRoof), 20);
  EXPECT_FALSE(onRoof->weaponObject->activeSelf());
  EXPECT_EQ(Journal().back(), "effect Upgrade");
}

TEST_F(CharacterUnitTest, SetUpAgainWithTheSameIdAndLevelKeepsModelsAndDamage) {
  const CharacterUnit* t = Template();
  CharacterUnit* unit = Release(t, 2, 2);
  const eng::Ref<eng::GameObject> blade = unit->weaponObject;
  unit->DespawnInterval();
  unit->pack.Attacker.Get()->Setup(999);  // SetupComponents would put 20 back

  CharacterUnit* again = Release(t, 2, 2);
  ASSERT_EQ(again, unit);  // the pool hands the same copy out
  EXPECT_TRUE(again->weaponObject.Is(blade));
  EXPECT_EQ(Damage(again), 999);

  again->DespawnInterval();
  Release(t, 3, 3);
  EXPECT_FALSE(unit->weaponObject.Is(blade));
  EXPECT_EQ(Damage(unit), 35);
}

TEST_F(CharacterUnitTest, StatsWithoutARowKeepThePreviousOnes) {
  const HeroUnit* t = Template<HeroUnit>("Hero");
  HeroUnit* hero = Release(t, 0, 2);
  EXPECT_EQ(Damage(hero), 40);
  hero->DespawnInterval();
  struct Case {
    const char* why;
    int id, level;
  };
  for (const Case c : {Case{"a level without an upgrade row", 0, 3}, Case{"a hero not in the list", 5, 1}}) {
    SCOPED_TRACE(c.why);
    Release(t, c.id, c.level);
    EXPECT_EQ(Damage(hero), 40);
    EXPECT_EQ(hero->CharacterInfo->Level, 2);
    hero->DespawnInterval();
  }
  // Outside a run there is no soldier list at all.
  GameplayStatic::CurrentGameplayStatic = GameplayMode::None;
  CharacterUnit* soldier = Release(Template(), 1, 1);
  EXPECT_FALSE(soldier->CharacterInfo);
  EXPECT_EQ(Damage(soldier), 50);  // the attack component's own default
}

TEST_F(CharacterUnitTest, PetBonusesRaiseTheDamageOfTheirKindTruncated) {
  struct Case {
    const char* why;
    PE seatedKind;
    int seatedValue, ownedKindValue, ownedAllValue;
    PE ownedKind;
    int soldier, hero;  // damage of a level-1 soldier (7) and of hero 1 at level 1 (15)
  };
  const Case cases[] = {
      {"no pets", PE::None, 0, 0, 0, PE::None, 7, 15},
      // 7 x 20 % = 1.4 -> 1; heroes only take the all-units part: 15 x 5 % = 0.75 -> 0.
      {"soldier bonuses", PE::DamagePercentSoldier, 10, 5, 5, PE::DamagePercentSoldier, 8, 15},
      // 15 x 30 % = 4.5 -> 4; soldiers take only the 5 % for all: 0.35 -> 0.
      {"hero bonuses", PE::DamagePercentHero, 20, 5, 5, PE::DamagePercentHero, 7, 19},
      {"pet bonuses are the pets' own", PE::DamagePercentPet, 50, 50, 0, PE::DamagePercentPet, 7, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // One seated pet with the seated bonus, a second unseated one with the owned bonuses.
    Pets({{{PetRow(10, 1.f, c.seatedKind, c.seatedValue)}, {}, 1, 1},
          {{PetRow(10, 1.f)}, {Owned(c.ownedKind, c.ownedKindValue), Owned(PE::DamagePercentAll, c.ownedAllValue)}, 1, 0}});
    CharacterUnit* soldier = Release(Template(), 1, 1);
    HeroUnit* hero = Release(Template<HeroUnit>("Hero"), 1, 1);
    EXPECT_EQ(Damage(soldier), c.soldier);
    EXPECT_EQ(Damage(hero), c.hero);
  }
}

TEST_F(CharacterUnitTest, TowerAttackUnitsTakeTheDisplayedLevelBonus) {
  auto tower = std::make_shared<TowerAttackConfigSO>();
  tower->CharacterList = std::make_shared<CharacterListDataSO>();
  tower->CharacterList->Characters.resize(2);
  tower->CharacterList->Characters[1].Damage = 50;
  tower->CharacterList->OnValidate();
  tower->TowerAttackLoopConfig = std::make_shared<TowerAttackLoopConfigSO>();
  tower->TowerAttackLoopConfig->CharacterDamageIncrease = 3;
  tower->challengeMode = ChallengeMode::TowerAttack;
  auto challenges = std::make_shared<ChallengeConfigSO>();
  challenges->Challenges.push_back(tower);
  ConfigHolder::Instance()->ChallengeConfigSO = challenges;
  GameplayStatic::CurrentGameplayStatic = GameplayMode::TowerAttack;
  const CharacterUnit* t = Template();
  for (auto [display, damage] : std::vector<std::pair<int, int>>{{0, 50}, {4, 62}}) {
    DataManager::PlayerData->TowerAttackData->LevelDisplay = display;
    CharacterUnit* unit = Release(t, 2, 2);
    EXPECT_EQ(Damage(unit), damage) << display;
    unit->DespawnInterval();
    unit->CharacterInfo.reset();  // so the next release sets up again
  }
}

TEST_F(CharacterUnitTest, AnAttackEndsTheUnitAtOnceOnGatesAndDeadlyObstaclesAndTheHitStillLands) {
  struct Case {
    EntityType target;
    GameplayMode mode;
    bool endsAtOnce;
  };
  const Case cases[] = {
      {EntityType::CapacityGate, GameplayMode::Main, true},
      {EntityType::CapacityGate, GameplayMode::WaveDefense, true},
      {EntityType::DeadlyObstacle, GameplayMode::Main, true},
      {EntityType::DeadlyObstacle, GameplayMode::WaveDefense, false},
      {EntityType::Obstacle, GameplayMode::Main, false},
  };
  Soldiers({7});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EnumName(c.target)) + " in " + std::string(eng::EnumName(c.mode)));
    GameplayStatic::CurrentGameplayStatic = c.mode;
    HitComponent* target = Target(c.target, {0.f, 0.f, 50.f}, "target");
    CharacterUnit* unit = Release(Template(), 1, 1);
    if (c.mode == GameplayMode::WaveDefense) unit->pack.Attacker.Get()->Setup(7);  // no stage list here
    Journal().clear();
    unit->pack.Attacker.Get()->OnAttackSucceed(target);
    if (c.endsAtOnce) {
      EXPECT_EQ(Journal(), (Lines{"effect Die"}));
      EXPECT_FALSE(unit->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(Journal(), (Lines{"effect Attack", "anim Attack"}));
      EXPECT_TRUE(unit->gameObject()->activeSelf());
    }
    Seconds(0.5f);
    // The unit ends after its attack animation; the hit lands after the trace delay in any case.
    EXPECT_FALSE(unit->gameObject()->activeSelf());
    EXPECT_EQ(CharacterUnit::Count, 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "target hit for 7"), 1);
    Seconds(1.f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "target hit for 7"), 1);
    EXPECT_EQ(CharacterUnit::Count, 0);
  }
}

TEST_F(CharacterUnitTest, ALateAttackCompletionNeitherReturnsTheUnitTwiceNorEndsItsNextLife) {
  const CharacterUnit* t = Template();
  HitComponent* wall = Target(EntityType::Obstacle, {0.f, 0.f, 50.f}, "wall");
  CharacterUnit* unit = Release(t, 1, 1);
  unit->pack.Attacker.Get()->OnAttackSucceed(wall);
  // The level ends while the attack animation still plays.
  GameEventBus::OnEndGamePlay.Invoke();
  EXPECT_EQ(CharacterUnit::Count, 0);
  EXPECT_EQ(Pools::PoolSystem::GetCount(t), 0);
  EXPECT_EQ(Pools::PoolSystem::IdleCount(t), 1);
  // Out again from the pool before the old completion fires.
  CharacterUnit* next = Release(t, 1, 1);
  ASSERT_EQ(next, unit);
  Journal().clear();
  Seconds(0.6f);
  EXPECT_EQ(CharacterUnit::Count, 1);
  EXPECT_TRUE(next->gameObject()->activeSelf());
  EXPECT_TRUE(next->IsInPlay());
  EXPECT_EQ(Journal(), (Lines{"wall hit for 7"}));
  // A second end of the level returns it exactly once.
  GameEventBus::OnEndGamePlay.Invoke();
  GameEventBus::OnEndGamePlay.Invoke();
  next->DespawnInterval();
  EXPECT_EQ(CharacterUnit::Count, 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "effect Die"), 1);
}

// The end of the level returns every unit in play once, in the order they came out, and none
// that already went back; a unit out again afterwards is not returned by an earlier end.
TEST_F(CharacterUnitTest, TheEndOfTheLevelReturnsEveryUnitInPlayOnce) {
  const CharacterUnit* t = Template();
  std::vector<CharacterUnit*> units;
  for (int i = 0; i < 40; ++i) units.push_back(Release(t, 1, 1, {0.1f * static_cast<float>(i), 0.f, 0.f}));
  for (int i = 0; i < 40; i += 4) units[static_cast<std::size_t>(i)]->DespawnInterval();
  EXPECT_EQ(CharacterUnit::Count, 30);
  Journal().clear();
  GameEventBus::OnEndGamePlay.Invoke();
  EXPECT_EQ(CharacterUnit::Count, 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "effect Die"), 30);
  EXPECT_EQ(Pools::PoolSystem::GetCount(t), 0);
  EXPECT_EQ(GameEventBus::OnEndGamePlay.LiveCount(), 0u);
  CharacterUnit* again = Release(t, 1, 1);
  EXPECT_EQ(CharacterUnit::Count, 1);
  GameEventBus::OnEndGamePlay.Invoke();
  EXPECT_EQ(CharacterUnit::Count, 0);
  EXPECT_FALSE(again->IsInPlay());
}

TEST_F(CharacterUnitTest, TheDelayedHitGoesByWhatTheUnitWasAndSparesTargetsThatLeftPlay) {
  Soldiers({7, 20});
  const CharacterUnit* t = Template();
  HitComponent* wall = Target(EntityType::Obstacle, {0.f, 0.f, 50.f}, "wall");
  HitComponent* crate = Target(EntityType::Obstacle, {5.f, 0.f, 50.f}, "crate");
  CharacterUnit* unit = Release(t, 1, 1);
  unit->pack.Attacker.Get()->OnAttackSucceed(wall);
  CharacterUnit* other = Release(t, 2, 2);
  other->pack.Attacker.Get()->OnAttackSucceed(crate);
  crate->Dispose();  // broken by someone else meanwhile
  GameEventBus::OnEndGamePlay.Invoke();
  Release(t, 2, 2);  // the first unit's copy, now with level-2 stats
  Journal().clear();
  Seconds(0.6f);
  EXPECT_EQ(Journal(), (Lines{"wall hit for 7"}));
}

TEST_F(CharacterUnitTest, JumpsPlayOncePerTargetAndStopAfterFive) {
  CharacterUnit* unit = Release(Template(), 1, 1);
  std::vector<HitComponent*> boards;
  for (int i = 0; i < 6; ++i) boards.push_back(Target(EntityType::SpeedBoard, {0.f, 0.f, 10.f * i}, "board"));
  IJumper* jumper = unit->pack.Jumper.Get();
  Journal().clear();
  jumper->OnJumpSucceed(boards[0]);
  jumper->OnJumpSucceed(boards[0]);
  EXPECT_EQ(Journal(), (Lines{"anim Jump"}));
  for (int i = 1; i < 6; ++i) jumper->OnJumpSucceed(boards[static_cast<std::size_t>(i)]);
  EXPECT_EQ(Journal().size(), 5u);
  EXPECT_EQ(unit->hitTargetCount, 5);
  // A new life starts with no targets.
  unit->DespawnInterval();
  EXPECT_EQ(unit->hitTargetCount, 0);
}

TEST_F(CharacterUnitTest, UnitsRunStrikeAndEndThroughTheCombatSystem) {
  const CharacterUnit* t = Template();
  Target(EntityType::Obstacle, {0.f, 0.f, 10.f}, "wall", {2.f, 2.f, 2.f}, true);
  Release(t, 1, 1, {0.f, 0.f, 0.f});
  Release(t, 1, 1, {20.f, 0.f, 0.f});  // runs its whole range past nothing
  for (int i = 0; i < 240; ++i) {
    Step();
    CollisionSystem::Instance()->ManualUpdate();
    CombatSystem::Instance()->ManualUpdate();
  }
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "wall hit for 7"), 1);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "effect Die"), 2);
  EXPECT_EQ(CharacterUnit::Count, 0);
  EXPECT_EQ(CharacterUnit::TotalCounterInMatch, 2);
  EXPECT_EQ(Pools::PoolSystem::GetCount(t), 0);
  EXPECT_EQ(CombatSystem::Instance()->ActorCount(), 0);
  EXPECT_EQ(GameEventBus::OnEndGamePlay.LiveCount(), 0u);
}

}  // namespace
