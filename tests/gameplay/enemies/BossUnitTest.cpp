// The boss: its health goes to the challenge HUD and never to a world bar; the first touch of
// the wheel in a challenge takes it off its entity system and plays its attack once, and only
// when the attack has played is the challenge told (every subscriber dropped after); in the
// campaign it throws like any enemy; a tower attack played beyond its last level sets its
// health from the loop table; a pooled boss comes back holding one weapon, not two.
#include "gameplay/enemies/BossUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/ItemHits.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/VirtualAttacker.h"
#include "gameplay/enemies/EnemyManager.h"
#include "gameplay/enemies/TowerAttackEntitySystem.h"
#include "gameplay/enemies/WaveDefenseEntitySystem.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/map/TemplateLibrary.h"

namespace {

using testing_support::UnitHit;

// Keeps each animation asked for and its completion, so a test decides when it has played.
class AttackJournal : public BaseComponent, public virtual IAnimator {
 public:
  static void Fields(eng::FieldTable<AttackJournal>& t) { t.Base<BaseComponent>(); }
  void Initialize() override {}
  void Dispose() override {}
  // Stores the completion instead of running it, so for the boss the attack is still playing until
  // a test calls the stored function.
  void PlayAnimation(AnimationType type, float wait, std::function<void()> onComplete) override {
    played.push_back(type);
    waits.push_back(wait);
    completions.push_back(std::move(onComplete));
  }
  // The three lists grow together: index i in each belongs to the same PlayAnimation call.
  std::vector<AnimationType> played;
  std::vector<float> waits;
  std::vector<std::function<void()>> completions;
};

// Reports the touch straight to the item's hit handler, with no collision run. The attacker lives
// on the stack and is gone when this returns.
void TouchByWheel(ItemUnit* item) {
  VirtualAttacker wheel;
  wheel.entityType = EntityType::Wheel;
  item->HandleHitComplete(&wheel);
}

// ShippedBoss is for what depends on the real template (weapons, health, bar), JournalBoss for the
// moment the attack ends. Both call Initialize, which acts on the current mode, so a test must set
// the mode before asking for a boss.
class BossUnitTest : public CampaignItemsWorld {
 protected:
  void SetUp() override {
    CampaignItemsWorld::SetUp();
    eng::RegisterComponent<AttackJournal>("AttackJournal");
  }
  // The two events are static and outlive a test, while their subscribers capture the test's
  // locals by reference. They are dropped before the base teardown so that nothing raised there
  // can reach locals that no longer exist.
  void TearDown() override {
    BossUnit::OnHealthChanged.Reset();
    BossUnit::OnWheelCollision.Reset();
    CampaignItemsWorld::TearDown();
  }
  // A copy of the shipped boss, initialised in the current mode.
  BossUnit* ShippedBoss() {
    std::string error;
    BossUnit* t = TemplateLibrary::Instance()->Get<BossUnit>("templates/enemies/Boss", &error);
    EXPECT_NE(t, nullptr) << error;
    // ASSERT macros cannot be used in a function that returns a value, so a failed load comes back
    // as null and the callers assert on it.
    if (t == nullptr) return nullptr;
    BossUnit* boss = Pools::PoolSystem::Spawn(t, eng::Vector3(0.f, 0.f, 40.f), eng::kIdentityRotation);
    boss->Initialize();
    return boss;
  }
  // A bare boss whose animations the test completes by hand.
  BossUnit* JournalBoss() {
    eng::GameObject* go = eng::GameObject::Create("Boss");
    // Held inactive while it is put together, so it becomes active with its components, its type
    // and its validation already in place.
    go->SetActive(false);
    go->AddComponent<HealthComponent>()->maxHp = 50;
    go->AddComponent<AttackJournal>();
    BossUnit* boss = go->AddComponent<BossUnit>().Get();
    boss->EntityType = EntityType::Boss;
    boss->OnValidate();
    go->SetActive(true);
    boss->Initialize();
    return boss;
  }
  // Counts direct children of the hand, active or not; each comparison adds 0 or 1.
  static int WeaponsIn(const eng::Transform* hand) {
    int n = 0;
    for (int i = 0; i < hand->childCount(); ++i) n += hand->GetChild(i)->gameObject()->GetComponent<WeaponUnit>() != nullptr;
    return n;
  }
};

TEST_F(BossUnitTest, ItsHealthGoesToTheHudAndNeverToAWorldBar) {
  std::vector<float> reported;
  BossUnit::OnHealthChanged.Subscribe([&reported](float hp) { reported.push_back(hp); });
  BossUnit* boss = ShippedBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->EntityType, EntityType::Boss);
  // Both references must be set, or the checks below would go through a null one.
  ASSERT_TRUE(boss->hpBarRenderer && boss->hpBarObject);
  EXPECT_FALSE(boss->hpBarObject->activeInHierarchy());
  UnitHit(boss, 30);
  UnitHit(boss, 5);
  // The shipped boss has 100 health: 100 - 30 = 70, then 70 - 5 = 65. Exactly two reports also
  // means that spawning and initialising sent none.
  EXPECT_EQ(reported, (std::vector<float>{70.f, 65.f}));
  // Either an inactive object or a disabled renderer is enough to hide the bar, so the test
  // accepts both ways.
  const bool barShows = boss->hpBarObject->activeInHierarchy() && boss->hpBarRenderer->enabled();
  EXPECT_FALSE(barShows);
  EXPECT_FALSE(boss->IsDespawning());
}

TEST_F(BossUnitTest, InAChallengeTheFirstWheelTouchLeavesItsSystemAndTellsTheChallengeAfterTheAttack) {
  struct Case {
    GameplayMode mode;
    bool towerAttack;
  };
  for (const Case c : {Case{GameplayMode::WaveDefense, false}, Case{GameplayMode::TowerAttack, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameplayStatic::CurrentGameplayStatic = c.mode;
    // Both systems are fetched first because the static Register does nothing while no instance
    // lives.
    WaveDefenseEntitySystem* wave = WaveDefenseEntitySystem::Instance();
    TowerAttackEntitySystem* tower = TowerAttackEntitySystem::Instance();
    BossUnit* boss = JournalBoss();
    boss->waitAttackAnimation = 1.5f;
    // It is listed in both systems so that the counts show which one it left: in wave defense 0
    // and 1 remain, in a tower attack 1 and 0.
    WaveDefenseEntitySystem::Register(boss->gameObject(), false);
    TowerAttackEntitySystem::Register(boss->gameObject(), false);
    int told = 0;
    BossUnit::OnWheelCollision.Subscribe([&told] { ++told; });
    // Adding 1 and 10 tells the subscribers apart: 11 means each ran once, while 2 or 20 would
    // mean one ran twice and the other not at all.
    BossUnit::OnWheelCollision.Subscribe([&told] { told += 10; });

    TouchByWheel(boss);
    // The second touch comes while the first attack is still pending and must neither play another
    // attack nor queue another completion.
    TouchByWheel(boss);
    auto* journal = boss->GetComponent<AttackJournal>();
    EXPECT_EQ(journal->played, std::vector<AnimationType>{AnimationType::Attack});
    EXPECT_EQ(journal->waits, std::vector<float>{1.5f});
    EXPECT_EQ(wave->Count(), c.towerAttack ? 1 : 0);
    EXPECT_EQ(tower->Count(), c.towerAttack ? 0 : 1);
    EXPECT_EQ(told, 0);  // not before the attack has played
    EXPECT_FALSE(boss->IsDespawning());

    // Ends the attack by hand. Both subscribers run and are then dropped, so the Invoke below
    // leaves the total at 11.
    journal->completions.front()();
    EXPECT_EQ(told, 11);
    EXPECT_EQ(BossUnit::OnWheelCollision.SubscriberCount(), 0u);
    BossUnit::OnWheelCollision.Invoke();  // the empty handler left behind
    EXPECT_EQ(told, 11);
    // The system of the other mode still lists this boss; without clearing both, the next case
    // would start with wrong counts.
    WaveDefenseEntitySystem::UnregisterAll();
    TowerAttackEntitySystem::UnregisterAll();
  }
}

TEST_F(BossUnitTest, InTheCampaignTheWheelOnlyMarksItAndItThrowsLikeAnyEnemy) {
  int told = 0;
  BossUnit::OnWheelCollision.Subscribe([&told] { ++told; });
  BossUnit* boss = ShippedBoss();
  ASSERT_NE(boss, nullptr);
  EnemyManager* manager = EnemyManager::Instance();
  // Initialize alone put the boss on the manager's list; the test registers nothing itself.
  ASSERT_EQ(manager->Enemies().size(), 1u);
  EXPECT_EQ(manager->Enemies()[0].Causer.Get(), boss);
  ASSERT_NE(boss->heldWeapon.Get(), nullptr);
  ASSERT_NE(boss->HandWeapon(), nullptr);
  // The weapon to be thrown and the one that stays in the hand must be different objects, or a
  // throw would empty the hand.
  EXPECT_NE(boss->heldWeapon.Get(), boss->HandWeapon());
  EXPECT_EQ(WeaponsIn(boss->HandTransform.Get()), 2);  // the thrown one and the one it keeps

  TouchByWheel(boss);
  EXPECT_TRUE(boss->hasHitWheel);
  EXPECT_FALSE(boss->IsDespawning());
  // Two seconds of frames give a delayed attack time to report. The subscriber still being there
  // shows that the event was not raised and cleared either.
  Step(120);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(BossUnit::OnWheelCollision.SubscriberCount(), 1u);
}

TEST_F(BossUnitTest, APooledBossComesBackWithTheWeaponItKeptAndItsFlagCleared) {
  // Set before the boss is made: outside the campaign it takes no weapon to throw, so the hand
  // holds just the kept one.
  GameplayStatic::CurrentGameplayStatic = GameplayMode::WaveDefense;
  BossUnit* boss = ShippedBoss();
  ASSERT_NE(boss, nullptr);
  WeaponUnit* kept = boss->HandWeapon();
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->gameObject()->activeInHierarchy());
  EXPECT_EQ(boss->heldWeapon.Get(), nullptr);  // no throws outside the campaign
  // Sets the flag before the despawn, so that finding it false later proves a reset.
  TouchByWheel(boss);
  ASSERT_TRUE(boss->hasHitWheel);

  Pools::PoolSystem::Despawn(boss);
  BossUnit* again = Pools::PoolSystem::Spawn(TemplateLibrary::Instance()->Get<BossUnit>("templates/enemies/Boss"),
                                             eng::Vector3(0.f, 0.f, 40.f), eng::kIdentityRotation);
  // The pool must hand back the same object; with a fresh copy the checks below would say nothing
  // about reuse.
  ASSERT_EQ(again, boss);
  again->Initialize();
  EXPECT_FALSE(again->hasHitWheel);
  EXPECT_EQ(again->HandWeapon(), kept);
  // A second Initialize on the same object must find the kept weapon rather than add another,
  // which would make this 2.
  EXPECT_EQ(WeaponsIn(again->HandTransform.Get()), 1);
}

TEST_F(BossUnitTest, ATowerAttackBeyondItsLastLevelSetsTheBossHealthFromTheLoopTable) {
  const auto config = ConfigHolder::Instance()->GetTowerAttackConfig();
  ASSERT_TRUE(config && config->TowerAttackLoopConfig);
  const int looped = config->TowerAttackLoopConfig->GetBossHealthByOverLevel(3);
  ASSERT_GT(looped, 0);
  // The table's value has to differ from the template's 100, or the looped case would pass even if
  // the table were never read.
  ASSERT_NE(looped, 100);
  struct Case {
    GameplayMode mode;
    int levelOver;
    int maxHealth;
  };
  // The table applies when both conditions hold, a tower attack and a level count above zero. Each
  // other row breaks one of them and keeps 100.
  const Case cases[] = {{GameplayMode::TowerAttack, 3, looped},
                        {GameplayMode::TowerAttack, 0, 100},
                        {GameplayMode::WaveDefense, 3, 100},
                        {GameplayMode::Main, 3, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.levelOver);
    GameplayStatic::CurrentGameplayStatic = c.mode;
    // Written before the boss is made, since its health is settled by the time ShippedBoss
    // returns.
    DataManager::PlayerData->TowerAttackData->LevelOver = c.levelOver;
    BossUnit* boss = ShippedBoss();
    ASSERT_NE(boss, nullptr);
    auto* health = boss->GetComponent<HealthComponent>();
    EXPECT_EQ(health->GetMaxHealth(), c.maxHealth);
    // Current health must follow the new maximum; raising the maximum alone would leave the boss
    // spawning damaged.
    EXPECT_EQ(health->GetCurrentHealth(), c.maxHealth);
  }
}

}  // namespace
