// The first level of the default campaign played headless, as the developer start plays it:
// what its destroyed items drop reaches the player's balances and the run's reward collection,
// one for one.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "data/config/GamePlayVariable.h"
#include "data/records/Currency.h"
#include "data/service/DataManager.h"
#include "engine/input/InputState.h"
#include "engine/input/NullInputBackend.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/components/DropDiamondComponent.h"
#include "gameplay/effects/DropCurrencyManager.h"
#include "gameplay/items/CashTowerController.h"
#include "gameplay/items/CurrencyDropItem.h"
#include "gameplay/map/MapContentGenerator.h"
#include "tests/gameplay/level/LevelWorld.h"
#include "engine/core/Application.h"

namespace {

class CurrencyDropRunTest : public level_test::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    DataManager::SetTutorialComplete("TutorialGamePlay", {1}, false);
  }
  static std::map<RewardType, int> Wallet() {
    const auto& c = DataManager::PlayerData->Currency;
    return {{RewardType::Cash, c->Cash},
            {RewardType::Gem, c->Gem},
            {RewardType::Trophy, c->Trophy},
            {RewardType::BPKey, c->BPKey},
            {RewardType::ChallengeToken, c->ChallengeToken}};
  }
};

TEST_F(CurrencyDropRunTest, TheFirstLevelCreditsItsDropsToThePlayerAndListsThemInTheRunsRewards) {
  ASSERT_TRUE(LoadWithWheel(1, 1, 0));
  auto backend = std::make_unique<eng::NullInputBackend>();
  std::string error;
  ASSERT_TRUE(backend->LoadScript((eng::Application::builtAssetsPath() / "input/steer.json").string(), error)) << error;
  eng::InputState::Current()->SetBackend(std::move(backend));
  const auto before = Wallet();
  // When the run ends, before the end of the level pays anything: the cash credited so far is
  // exactly the cash collected so far.
  int cashAtEnd = -1;
  int collectedAtEnd = -1;
  const auto onEnd = GameEventBus::OnEndGamePlay.Add(kUnowned, [&] {
    cashAtEnd = DataManager::PlayerData->Currency->Cash - before.at(RewardType::Cash);
    collectedAtEnd = 0;
    for (const RewardItem& r : level->gamePlayVariable->GetAllRewards())
      if (r.RewardType == RewardType::Cash) collectedAtEnd += r.Quantity;
  });
  GameStateManager::Instance()->PlayState(GameState::InGame);
  ASSERT_TRUE(StepUntil([this] { return RunEnded(); }));
  // The last pieces land, spin and fly to their counters.
  StepUntil([] { return DropCurrencyManager::InFlight() == 0; }, 600);
  Settle(120);
  GameEventBus::OnEndGamePlay.Remove(onEnd);
  ASSERT_TRUE(level->LastRunWon());
  EXPECT_GT(collectedAtEnd, 0);
  EXPECT_EQ(cashAtEnd, collectedAtEnd);

  std::map<RewardType, int> collected;
  for (const RewardItem& r : level->gamePlayVariable->GetAllRewards()) collected[r.RewardType] += r.Quantity;
  EXPECT_GT(collected[RewardType::Cash], 0) << "the towers and the wall drop cash";
  // The first level's towers stand in rows of three across the road, so none is its row's only
  // tower and none drops gems here (the lone tower's gems: MapContentGeneratorTest).
  const auto after = Wallet();
  // Every collected reward was credited (the diamond spike's gems and the end of the level pay
  // besides).
  for (const auto& [type, amount] : collected)
    EXPECT_GE(after.at(type) - before.at(type), amount) << eng::EnumName(type);
  // Nothing is left registered from the pieces that were collected.
  int lying = 0;
  for (CurrencyDropItem* p : eng::FindObjectsByType<CurrencyDropItem>())
    if (p->canClaim) ++lying;
  EXPECT_LE(CollisionSystem::Instance()->TargetCount(), static_cast<int>(level->contentGenerator->generatedObjects.size()) + lying);
}

}  // namespace
