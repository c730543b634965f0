// The diamond spike and its diamond pieces: a diamond released for every step of health lost
// (several in one big hit), each piece's three-phase flight from the spike to its target, and
// the gems it pays on arrival before going back to its pool.
#include "gameplay/items/DiamondSpike.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/records/Currency.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/ItemHits.h"
#include "gameplay/components/HealthComponent.h"
#include "gameplay/items/Item_Curency.h"
#include "support/VectorExpect.h"

namespace {

using testing_support::UnitHit;
using testing_support::ExpectNear;

// The balances, zero before the first change makes the record.
::Currency Money() {
  const auto& c = DataManager::PlayerData->Currency;
  return c ? *c : ::Currency{};
}

// On the shipped configuration: pieces fly with its diamond settings.
class DiamondSpikeTest : public CampaignItemsWorld {
 protected:
  void SetUp() override {
    CampaignItemsWorld::SetUp();
    eng::GameObject* t = eng::GameObject::Create("DiamondTemplate");
    t->SetActive(false);
    piece = t->AddComponent<Item_Curency>().Get();
  }
  DiamondSpike* MakeSpike(int positions, int hp) {
    eng::GameObject* go = eng::GameObject::Create("Spike");
    go->SetActive(false);
    go->transform()->SetPosition({0.f, 0.f, 40.f});
    auto* health = go->AddComponent<HealthComponent>().Get();
    health->maxHp = hp;
    DiamondSpike* spike = go->AddComponent<DiamondSpike>().Get();
    for (int i = 0; i < positions; ++i)
      spike->_diamondSpawnPositions.emplace_back(
          eng::GameObject::Create("Diamond" + std::to_string(i), go->transform())->transform());
    spike->_diamondPiecePrefab = piece;
    spike->Data.GemGainPerPierce = 7;
    spike->OnValidate();
    go->SetActive(true);
    spike->Initialize();
    return spike;
  }
  Item_Curency* piece = nullptr;
};

TEST_F(DiamondSpikeTest, DiamondsFallOutStepByStepAsHealthIsLost) {
  // (damage of the hit, diamonds out after it) for four diamonds and 100 health.
  const struct {
    int damage;
    int released;
  } hits[] = {{20, 0}, {5, 1}, {24, 1}, {1, 2}, {40, 3}, {10, 4}};
  DiamondSpike* spike = MakeSpike(4, 100);
  for (const auto& h : hits) {
    UnitHit(spike, h.damage);
    EXPECT_EQ(spike->DiamondsReleased(), h.released) << "after " << h.damage;
  }
  EXPECT_EQ(Pools::PoolSystem::GetCount(piece), 4);
  for (const auto& p : spike->_diamondSpawnPositions) EXPECT_FALSE(p->gameObject()->activeSelf());

  // One hit from full to 10 releases three at once; a new run shows every diamond again.
  DiamondSpike* other = MakeSpike(4, 100);
  UnitHit(other, 90);
  EXPECT_EQ(other->DiamondsReleased(), 3);
  other->Initialize();
  EXPECT_EQ(other->DiamondsReleased(), 0);
  for (const auto& p : other->_diamondSpawnPositions) EXPECT_TRUE(p->gameObject()->activeSelf());
}

TEST_F(DiamondSpikeTest, APieceArcsDipsFloatsThenFliesToItsTargetAndPaysTheSpikesGems) {
  DiamondSpike* spike = MakeSpike(1, 10);
  const eng::Vector3 start = spike->_diamondSpawnPositions[0]->position();
  UnitHit(spike, 10);  // a single diamond comes out with the last of the health
  ASSERT_EQ(spike->DiamondsReleased(), 1);
  ASSERT_EQ(Pools::PoolSystem::GetCount(piece), 1);
  Item_Curency* flying = nullptr;
  for (Item_Curency* c : eng::FindObjectsByType<Item_Curency>())
    if (c != piece) flying = c;
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->GemGainPerPiece, 7);
  ASSERT_TRUE(flying->_config);  // the shipped settings
  const DiamondPieceConfig c = *flying->_config;
  auto frames = [](float seconds) { return static_cast<int>(std::lround(seconds * 60.f)); };

  Step(frames(c.arcDuration));  // end of the arc: out by the spread and one up
  const eng::Vector3 peak = flying->transform()->position();
  EXPECT_NEAR(peak.y, start.y + 1.f, 1e-3f);
  const float out = std::hypot(peak.x - start.x, peak.z - start.z);
  EXPECT_GE(out, c.spreadRadius.x - 1e-3f);
  EXPECT_LE(out, c.spreadRadius.y + 1e-3f);
  Step(frames(c.dipDuration * 0.5f));  // the bottom of the dip
  EXPECT_NEAR(flying->transform()->position().y, peak.y - c.dipAmount, 1e-3f);
  Step(frames(c.dipDuration * 0.5f + c.floatDelay) - 1);  // back up and floating
  ExpectNear(flying->transform()->position(), peak);
  EXPECT_FLOAT_EQ(flying->transform()->localScale().x, 1.f);
  EXPECT_EQ(Money().Gem, 0);
  Step(frames(c.moveToTargetDuration * 0.5f));  // on the way to the target, shrinking
  EXPECT_LT(flying->transform()->localScale().x, 1.f);
  EXPECT_GT(flying->transform()->position().y, peak.y);  // the target is 5 above the spike
  Step(frames(c.moveToTargetDuration * 0.5f) + 2);
  EXPECT_EQ(Money().Gem, 7);
  EXPECT_EQ(Pools::PoolSystem::GetCount(piece), 0);
  EXPECT_FALSE(flying->gameObject()->activeSelf());
}

TEST_F(DiamondSpikeTest, EachCurrencyPaysItsOwnBalanceAndTrophiesPayNothing) {
  const struct {
    CurrencyType type;
    int cash, gem, tokens;
  } cases[] = {{CurrencyType::Cash, 5, 0, 0},
               {CurrencyType::Gem, 0, 5, 0},
               {CurrencyType::ChallengeToken, 0, 0, 5},
               {CurrencyType::Trophy, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(eng::EnumToString(c.type));
    DataManager::PlayerData = std::make_shared<PlayerData>();
    Item_Curency* p = Pools::PoolSystem::Spawn(piece, eng::Vector3(0.f), eng::kIdentityRotation);
    p->_currencyType = c.type;
    p->_config.reset();  // without a config it arrives at once
    p->GemGainPerPiece = 5;
    p->Active({0.f, 0.f, 0.f}, {0.f, 5.f, 0.f});
    const ::Currency money = Money();
    EXPECT_EQ(money.Cash, c.cash);
    EXPECT_EQ(money.Gem, c.gem);
    EXPECT_EQ(money.ChallengeToken, c.tokens);
    EXPECT_EQ(Pools::PoolSystem::GetCount(piece), 0);
  }
}

}  // namespace
