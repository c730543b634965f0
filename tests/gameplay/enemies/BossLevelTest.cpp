// The campaign level that holds a boss (1,1,3 of the default campaign) played through the
// in-run state: the boss is placed with its override, is armed by the enemy manager, throws at
// the wheel like any enemy, and the run still plays to its end.
#include <gtest/gtest.h>

#include "framework/shell/GameStateManager.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/enemies/BossUnit.h"
#include "gameplay/enemies/EnemyManager.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/map/MapContentGenerator.h"
#include "tests/gameplay/level/LevelWorld.h"

namespace {

class BossLevelTest : public level_test::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    DataManager::SetTutorialComplete("TutorialGamePlay", {1}, false);
  }
  BossUnit* PlacedBoss() const {
    for (const auto& item : level->contentGenerator->generatedObjects)
      if (auto* boss = dynamic_cast<BossUnit*>(item.Get())) return boss;
    return nullptr;
  }
  const EnemyData* RecordOf(const BossUnit* boss) const {
    for (const EnemyData& d : EnemyManager::Instance()->Enemies())
      if (d.Causer.Get() == boss) return &d;
    return nullptr;
  }
};

TEST_F(BossLevelTest, TheBossOfTheCampaignLevelIsPlacedAndThrowsLikeAnyEnemy) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 3));
  BossUnit* boss = PlacedBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->GetComponent<HealthComponent>()->GetMaxHealth(), 140);  // the placement's override
  EXPECT_NE(boss->HandWeapon(), nullptr);
  const EnemyData* record = RecordOf(boss);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->IsActive);
  ASSERT_TRUE(record->HasWeapon());

  Script(level_test::kSteer);
  GameStateManager::Instance()->PlayState(GameState::InGame);
  // A throw leaves the hand empty until the reload.
  auto thrown = [&] {
    const EnemyData* r = RecordOf(boss);
    return r != nullptr && r->WeaponRespawnTime > 0.f;
  };
  ASSERT_TRUE(StepUntil([&] { return RunEnded() || thrown(); }));
  EXPECT_TRUE(thrown()) << "the run ended before the boss threw";
  ASSERT_TRUE(StepUntil([this] { return RunEnded(); }));
}

}  // namespace
