// Campaign enemies: the manager's throw rhythm (cooldown, animation delay, reload), no throws
// before the run starts, records and weapons let go at a despawn and at a level load, the
// weapon's single return to its pool, and the health bar shown only below full health.
#include "gameplay/enemies/EnemyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/ShaderProperty.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/ItemHits.h"
#include "gameplay/collision/EnemyProjectileSystem.h"
#include "gameplay/components/AttackComponent.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/components/IAnimator.h"
#include "gameplay/components/MovementComponent.h"
#include "gameplay/enemies/EnemyUnit.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayStatic.h"

namespace {

using testing_support::UnitHit;
// Remembers when each throw animation started.
class ThrowJournal : public BaseComponent, public virtual IAnimator {
 public:
  static void Fields(eng::FieldTable<ThrowJournal>& t) { t.Base<BaseComponent>(); }
  void Initialize() override {}
  void Dispose() override {}
  // Drops the completion without calling it, so the throws in these tests have to come from the
  // manager's own delay and not from the animation reporting its end.
  void PlayAnimation(AnimationType type, float, std::function<void()>) override {
    if (type == AnimationType::Attack) starts.push_back(static_cast<float>(eng::Time::time()));
  }
  std::vector<float> starts;
};

// Each test gets short known timings, a weapon template whose pool count can be read, and enemies
// built by hand in place of shipped ones.
class EnemyManagerTest : public CampaignItemsWorld {
 protected:
  void SetUp() override {
    CampaignItemsWorld::SetUp();
    eng::RegisterComponent<ThrowJournal>("ThrowJournal");
    auto attack = std::make_shared<AttackVariable>();
    // With these numbers a swing starts 3 s after registration, the weapon leaves at 3.5, the next
    // is in the hand at 4.5 and the second swing starts at 6.5.
    attack->AttackCooldown = 3.f;
    attack->AnimDelaySeconds = 0.5f;
    attack->WeaponReloadDelay = 1.f;
    manager = EnemyManager::Instance();
    manager->enemyVariable = std::make_shared<EnemyVariable>();
    manager->enemyVariable->AttackVariable = attack;
    projectiles = EnemyProjectileSystem::Instance();

    // This inactive object is both the prefab the enemies copy and the key for GetCount, which
    // here tells how many copies are out of the pool.
    eng::GameObject* w = eng::GameObject::Create("Axe");
    w->SetActive(false);
    w->AddComponent<MovementComponent>();
    w->AddComponent<AttackComponent>();
    weaponTemplate = w->AddComponent<WeaponUnit>().Get();
    weaponTemplate->OnValidate();
  }
  EnemyUnit* MakeEnemy(int hp = 10) {
    eng::GameObject* go = eng::GameObject::Create("Grunt");
    // Inactive until hand, bar and weapon prefab are set, because Initialize at the end already
    // takes a weapon into the hand in the campaign.
    go->SetActive(false);
    go->transform()->SetPosition({0.f, 0.f, 60.f});
    // The half turn about y points the enemy down the road towards lower z.
    go->transform()->SetRotation(eng::QuatFromEuler({0.f, 180.f, 0.f}));  // facing the wheel
    go->AddComponent<HealthComponent>()->maxHp = hp;
    go->AddComponent<ThrowJournal>();
    EnemyUnit* enemy = go->AddComponent<EnemyUnit>().Get();
    enemy->HandTransform = eng::GameObject::Create("Hand", go->transform())->transform();
    eng::GameObject* bar = eng::GameObject::Create("Bar", go->transform());
    enemy->hpBarObject = bar;
    enemy->hpBarRenderer = bar->AddComponent<eng::SpriteRenderer>();
    enemy->WeaponPrefab = weaponTemplate;
    enemy->OnValidate();
    go->SetActive(true);
    enemy->Initialize();
    return enemy;
  }
  // Steps until game time reaches `t`.
  void StepTo(float t) {
    while (eng::Time::time() < t - 1e-4) Step();
  }
  EnemyManager* manager = nullptr;
  EnemyProjectileSystem* projectiles = nullptr;
  WeaponUnit* weaponTemplate = nullptr;
};

TEST_F(EnemyManagerTest, AnEnemyThrowsAfterItsCooldownAndItsAnimationDelayThenWaitsForItsNextWeapon) {
  // One second passes first, so a cooldown wrongly counted from the start of the world instead of
  // from registration would swing too early and fail.
  Step(60);
  const float t0 = static_cast<float>(eng::Time::time());
  EnemyUnit* enemy = MakeEnemy();
  ASSERT_EQ(manager->Enemies().size(), 1u);
  WeaponUnit* first = enemy->heldWeapon.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->parent(), enemy->HandTransform.Get());

  // The extra 0.02 s is slightly more than one frame at sixty a second, enough for the frame that
  // crosses the limit to have run.
  StepTo(t0 + 3.f + 0.02f);
  auto& starts = enemy->GetComponent<ThrowJournal>()->starts;
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_NEAR(starts[0], t0 + 3.f, 0.02f);
  EXPECT_EQ(projectiles->Count(), 0);  // still in the hand during the swing
  StepTo(t0 + 3.5f + 0.02f);
  EXPECT_EQ(projectiles->Count(), 1);
  EXPECT_EQ(enemy->heldWeapon.Get(), nullptr);
  // A thrown weapon must leave the hand's transform, or it would go on moving with the enemy.
  EXPECT_NE(first->transform()->parent(), enemy->HandTransform.Get());
  StepTo(t0 + 4.5f + 0.02f);
  EXPECT_NE(enemy->heldWeapon.Get(), nullptr);  // reloaded
  // The next cooldown runs from the release, not from the reload: 3.5 + 3 = 6.5, where counting
  // from the reload would give 7.5.
  StepTo(t0 + 6.5f + 0.05f);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(starts[1], t0 + 6.5f, 0.03f);
}

TEST_F(EnemyManagerTest, NoThrowsBeforeTheRunStartsAndAFullCooldownAfterIt) {
  // Cleared before the enemy is made, so it registers while the run has not started.
  GameplayManager::IsGameStarted = false;
  EnemyUnit* enemy = MakeEnemy();
  Step(600);  // ten seconds behind the main menu
  auto& starts = enemy->GetComponent<ThrowJournal>()->starts;
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(projectiles->Count(), 0);
  GameplayManager::IsGameStarted = true;
  const float started = static_cast<float>(eng::Time::time());
  // The ten seconds already waited are more than three cooldowns, yet must not count: one second
  // into the run there is still no swing.
  Step(60);
  EXPECT_TRUE(starts.empty());
  StepTo(started + 3.1f);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_NEAR(starts[0], started + 3.f, 0.05f);
}

TEST_F(EnemyManagerTest, ADespawnAndALevelLoadLetTheRecordsGoWithTheirWeapons) {
  EnemyUnit* killed = MakeEnemy(5);
  EnemyUnit* other = MakeEnemy(5);
  // Two enemies, one weapon each, so two copies are out.
  EXPECT_EQ(Pools::PoolSystem::GetCount(weaponTemplate), 2);
  const int deadBefore = EnemyUnit::TotalDeadCounterInMatch;
  UnitHit(killed, 5);
  // The hit has already ended this enemy; the dead counter may rise by one, not two.
  killed->DespawnInterval();  // a second end in the same frame counts for nothing
  EXPECT_EQ(EnemyUnit::TotalDeadCounterInMatch, deadBefore + 1);
  // A despawn switches the record off but leaves it in the list, so the other enemy keeps index 1.
  // The dead enemy's weapon is back in its pool at once.
  ASSERT_EQ(manager->Enemies().size(), 2u);
  EXPECT_FALSE(manager->Enemies()[0].IsActive);
  EXPECT_TRUE(manager->Enemies()[1].IsActive);
  EXPECT_EQ(Pools::PoolSystem::GetCount(weaponTemplate), 1);
  Step(600);
  EXPECT_TRUE(killed->GetComponent<ThrowJournal>()->starts.empty());
  EXPECT_FALSE(other->GetComponent<ThrowJournal>()->starts.empty());

  // The other enemy released at 3.5 and 7 s and reloaded at 8, so at ten seconds it has a weapon
  // in the hand. Changing the timings or the step count can break this precondition.
  WeaponUnit* held = other->heldWeapon.Get();
  ASSERT_NE(held, nullptr);
  // Unlike a despawn, this empties the list itself and also takes back the weapon of an enemy that
  // is still alive.
  manager->UnregisterAllEnemies();
  EXPECT_TRUE(manager->Enemies().empty());
  EXPECT_FALSE(held->gameObject()->activeSelf());
  EXPECT_EQ(other->heldWeapon.Get(), nullptr);  // nothing left pointing at a pooled weapon
  // Only the weapons still in flight are out of their pool.
  EXPECT_EQ(Pools::PoolSystem::GetCount(weaponTemplate), projectiles->Count());
}

TEST_F(EnemyManagerTest, AThrownWeaponGoesBackToItsPoolOnceWhetherItHitsOrLands) {
  EnemyUnit* enemy = MakeEnemy();
  WeaponUnit* weapon = enemy->heldWeapon.Get();
  // 3.6 s lies between the release at 3.5 and the reload at 4.5, so the weapon in flight is the
  // sole copy out and the counts below speak of it alone.
  StepTo(static_cast<float>(eng::Time::time()) + 3.6f);
  ASSERT_EQ(projectiles->Count(), 1);
  ASSERT_EQ(Pools::PoolSystem::GetCount(weaponTemplate), 1);  // the first is out, the next not yet
  // Reports a hit directly, without a target; the weapon must go home on this report alone.
  weapon->Pack.Attacker.Get()->OnAttackSucceed(nullptr);
  EXPECT_EQ(Pools::PoolSystem::GetCount(weaponTemplate), 0);
  // The landing reported in the same frame finds it already home.
  weapon->Pack.Mover.Get()->OnMovementComplete().Invoke();
  // A third way to end the same flight. The count has to stay at 0, since a weapon returned twice
  // could be handed to two enemies.
  weapon->Dispose();
  EXPECT_EQ(Pools::PoolSystem::GetCount(weaponTemplate), 0);
}

TEST_F(EnemyManagerTest, TheHealthBarShowsOnlyBelowFullHealth) {
  EnemyUnit* enemy = MakeEnemy(10);
  EXPECT_FALSE(enemy->hpBarObject->activeSelf());
  UnitHit(enemy, 4);
  EXPECT_TRUE(enemy->hpBarObject->activeSelf());
  eng::MaterialPropertyBlock block;
  enemy->hpBarRenderer->GetPropertyBlock(block);
  // 6 of 10 health is a share of 0.6, so the fill is 0.532 + 0.156 = 0.688. The share is scaled
  // into part of the sprite's range and is not used as the fill itself.
  EXPECT_FLOAT_EQ(block.GetFloat(eng::ShaderProperty::PropertyToID("_FillAmount")), 0.532f + 0.6f * 0.26f);
  auto* health = enemy->GetComponent<HealthComponent>();
  // Writing the field does not go through a hit, so the change event is raised by hand; the bar
  // hides on that event.
  health->currentHp = 10;
  health->OnHealthChange().Invoke(10, 10);
  EXPECT_FALSE(enemy->hpBarObject->activeSelf());
}

TEST_F(EnemyManagerTest, ChallengeEnemiesAreNotTimed) {
  // The mode must be set before MakeEnemy, whose Initialize decides whether the enemy joins the
  // manager and gets a weapon.
  GameplayStatic::CurrentGameplayStatic = GameplayMode::WaveDefense;
  EnemyUnit* enemy = MakeEnemy();
  EXPECT_TRUE(manager->Enemies().empty());
  EXPECT_EQ(enemy->heldWeapon.Get(), nullptr);
}

}  // namespace
