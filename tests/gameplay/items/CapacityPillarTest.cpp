// The capacity pillar: how many bricks a hit knocks off and what each carries, the armour that
// must go first, spent rings replaced by the next layer, and every brick that reaches the
// capacity bar adding its evolution points to the run, once.
#include "gameplay/items/CapacityIncreasePillar.h"

#include <gtest/gtest.h>

#include "data/config/GamePlayVariable.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/ItemHits.h"
#include "gameplay/items/BrickFallMotion.h"
#include "gameplay/items/BrickLayer.h"
#include "gameplay/items/CapacityBrick.h"
#include "gameplay/map/TemplateLibrary.h"

namespace {

using testing_support::UnitHit;

TEST(CapacityPillarNumbersTest, BricksKnockedOffAndTheCapacityEachCarries) {
  const struct {
    int n, maxVisual, perBrick;
    int count, carried;
  } cases[] = {{250, 100, 1, 100, 3}, {100, 100, 1, 100, 1}, {101, 100, 1, 100, 2}, {5, 100, 2, 5, 2},
               {1, 100, 1, 1, 1},     {0, 100, 1, 0, 0},     {-3, 100, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(CapacityIncreasePillar::VisualBricks(c.n, c.maxVisual), c.count);
    EXPECT_EQ(CapacityIncreasePillar::CapacityPerVisualBrick(c.n, c.maxVisual, c.perBrick), c.carried);
  }
}

class CapacityPillarTest : public CampaignItemsWorld {
 protected:
  void SetUp() override {
    CampaignItemsWorld::SetUp();
    ValidatedPlayerInFirstEra();
    run = GameplayManager::Instance();
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->gamePlayVariable && run->gamePlayVariable->EvolutionVariable);
    *run->gamePlayVariable->EvolutionVariable = EvolutionVariable{};
  }
  CapacityIncreasePillar* Pillar(int armor) {
    std::string error;
    const auto* t = TemplateLibrary::Instance()->Get<CapacityIncreasePillar>("templates/items/CapacityPillar", &error);
    EXPECT_NE(t, nullptr) << error;
    if (t == nullptr) return nullptr;
    auto* p = Pools::PoolSystem::Spawn(t, eng::Vector3(0.f, 0.f, 30.f), eng::kIdentityRotation);
    p->Data.Armor = armor;
    p->Initialize();
    return p;
  }
  // Evolution points the run has gathered (levels count their required points too).
  int Gathered() const { return run->gamePlayVariable->EvolutionVariable->ProgressPoint; }
  int Levels() const { return run->gamePlayVariable->EvolutionVariable->Capacity; }
  GameplayManager* run = nullptr;
};

TEST_F(CapacityPillarTest, ArmourFirstThenEachHitSendsBricksToTheCapacityBar) {
  CapacityIncreasePillar* p = Pillar(2);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->brickLayer);
  const int bricks = static_cast<int>(p->brickLayer->bricks.size());
  ASSERT_GT(bricks, 10);
  EXPECT_EQ(p->CurrentBrickIndex(), bricks - 1);
  EXPECT_TRUE(p->armorObject->activeSelf());
  EXPECT_EQ(p->healthText->text(), "2");

  UnitHit(p, 4);
  EXPECT_EQ(p->Data.Armor, 1);
  EXPECT_EQ(p->BricksLaunched(), 0);
  EXPECT_EQ(p->healthText->text(), "1");
  UnitHit(p, 4);  // the last point of armour goes, and this hit already knocks bricks off
  EXPECT_TRUE(p->ArmorBroken());
  EXPECT_EQ(p->BricksLaunched(), 4);
  UnitHit(p, 3);
  EXPECT_EQ(p->BricksLaunched(), 7);
  EXPECT_EQ(p->CurrentBrickIndex(), bricks - 1 - 7);
  BrickFallMotion* flying = p->brickLayer->bricks[static_cast<std::size_t>(bricks - 1)]->brickFallMotion.Get();
  ASSERT_NE(flying, nullptr);
  EXPECT_TRUE(flying->IsActivated());

  Step(60 * 4);
  EXPECT_EQ(p->BricksArrived(), 7);
  EXPECT_FALSE(flying->IsActivated());
  EXPECT_FALSE(p->armorObject->activeSelf());
  EXPECT_TRUE(p->brickLayer->bricks[static_cast<std::size_t>(bricks - 1)]->OnReachedCapacityBar.empty());
}

TEST_F(CapacityPillarTest, TheArrivalsAddEvolutionPointsToTheRun) {
  CapacityIncreasePillar* p = Pillar(0);
  ASSERT_NE(p, nullptr);
  int total = 0;
  std::vector<int> seen;
  for (const auto& ref : p->brickLayer->bricks)
    ref->OnReachedCapacityBar.push_back([&](std::int32_t c) { seen.push_back(c); });
  UnitHit(p, 3);
  Step(60 * 4);
  for (int c : seen) total += c;
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(total, 3 * p->FallSettings().capacityData.Value);
  EXPECT_EQ(p->BricksArrived(), 3);
  // The run gathered the same points (the first evolution level needs more than three).
  EXPECT_EQ(Gathered(), total);
}

TEST_F(CapacityPillarTest, ASpentRingIsReplacedByTheNextLayer) {
  CapacityIncreasePillar* p = Pillar(0);
  ASSERT_NE(p, nullptr);
  const BrickLayer* first = p->brickLayer.Get();
  const int bricks = static_cast<int>(first->bricks.size());
  UnitHit(p, bricks);  // at most maxVisualBricks fly per hit
  const int launched = p->BricksLaunched();
  EXPECT_EQ(launched, std::min(bricks, p->maxVisualBricks));
  while (p->LayerTemplateIndex() == 0) UnitHit(p, 50);
  EXPECT_NE(p->brickLayer.Get(), first);
  EXPECT_TRUE(first->isCached);
  EXPECT_TRUE(p->brickLayer->isActivated);
  EXPECT_EQ(p->CurrentLayerCount(), 1);
  EXPECT_EQ(p->LayerTemplateIndex(), 1);
  // The spent ring goes back to its pool after the delay.
  Step(static_cast<int>(p->layerReturnDelay * 60) + 5);
  EXPECT_FALSE(first->gameObject()->activeSelf());
}

TEST_F(CapacityPillarTest, TheWheelOnlyRemovesThePillar) {
  CapacityIncreasePillar* p = Pillar(0);
  ASSERT_NE(p, nullptr);
  p->HandleWheelCollision();
  Step(60);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(Gathered(), 0);
  EXPECT_EQ(Levels(), 0);
}

}  // namespace
