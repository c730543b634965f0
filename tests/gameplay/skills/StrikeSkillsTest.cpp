// The skills that strike at once: the gate that casts nothing, triple slash's waits, super
// punch's weighted multiplier and its one live effect per target, and slap's currency.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/service/DataManager.h"
#include "engine/core/Random.h"
#include "gameplay/items/Item_Curency.h"
#include "gameplay/skills/SkillWorld.h"
#include "gameplay/skills/SuperPunchSkill.h"
#include "gameplay/skills/TripleSlashSkill.h"
#include "gameplay/skills/WomenFavoriteSlap.h"

namespace {

using skill_test::Hits;
using skill_test::SkillTarget;
using Labels = std::vector<std::string>;

class StrikeSkillsTest : public skill_test::SkillWorld {};

TEST_F(StrikeSkillsTest, CapacityGateOrNoSkillCastsNothing) {
  SkillTarget* gate = Target("Gate", 0, 5, true, EntityType::CapacityGate);
  Give<TripleSlashSkill>();
  Cast(gate);
  hero->skill.reset();
  Cast(Target("Enemy", 0, 6));
  Step(60);
  EXPECT_TRUE(Hits().empty());
  std::int64_t casts = 0;
  for (auto c : system->Stats().Casts) casts += c;
  EXPECT_EQ(casts, 0);
}

TEST_F(StrikeSkillsTest, TripleSlashStrikesThreeTimesAWaitApartWhileTheTargetLives) {
  SkillTarget* t = Target("T", 0, 5);
  auto skill = Give<TripleSlashSkill>();
  skill->TripleSlashDelay = 0.25f;
  Cast(t);
  Step(60);
  EXPECT_EQ(Who(), (Labels{"T", "T", "T"}));
  EXPECT_EQ(RelativeFrames(), (std::vector<long>{0, 15, 30}));
  EXPECT_EQ(Hits().front().damage, 10);

  Hits().clear();
  SkillTarget* frail = Target("Frail", 0, 6);
  frail->dieOnHit = true;
  Cast(frail);
  Step(60);
  EXPECT_EQ(Who(), (Labels{"Frail"}));
}

TEST_F(StrikeSkillsTest, SuperPunchPicksTheMultiplierByWeight) {
  struct Case {
    const char* name;
    eng::Vector2 a, b, c;
    std::set<int> allowed;
  };
  const std::vector<Case> cases = {
      {"only the third weighted", {1, 0}, {2, 0}, {3, 5}, {3}},
      {"whole part of the multiplier", {1.9f, 1}, {2, 0}, {3, 0}, {1}},
      {"negative weights count as none", {1, -4}, {2, 1}, {3, -1}, {2}},
      {"no positive weight: each with equal chance", {1, 0}, {2, 0}, {3, 0}, {1, 2, 3}},
  };
  eng::Random::InitState(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hits().clear();
    auto skill = Give<SuperPunchSkill>();
    skill->FatalPercent1 = c.a;
    skill->FatalPercent2 = c.b;
    skill->FatalPercent3 = c.c;
    SkillTarget* t = Target("T", 0, 5, false);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) Cast(t);
    for (const auto& h : Hits()) {
      EXPECT_EQ(h.damage, h.fatal * 10);
      seen.insert(h.fatal);
    }
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST_F(StrikeSkillsTest, SuperPunchKeepsOneLiveEffectPerTargetUntilItEnds) {
  VisualEffect* fx = EffectTemplate("PunchFx");
  auto skill = Give<SuperPunchSkill>();
  skill->FatalPercent1 = {2, 1};
  skill->VfxPrefab = fx;
  SkillTarget* t = Target("T", 0, 5);
  Cast(t);
  Cast(t);  // refused while the first effect lives: the hit lands, no second effect
  EXPECT_EQ(Hits().size(), 2u);
  EXPECT_EQ(Out(fx), 1);
  EXPECT_EQ(system->PunchRecordCount(), 1);
  Pools::PoolExtensions::Despawn(system->PunchEffectOf(t));
  Step(2);  // the watch sees the effect gone and drops the record
  EXPECT_EQ(system->PunchRecordCount(), 0);
  Cast(t);
  EXPECT_EQ(Out(fx), 1);
  EXPECT_EQ(system->PunchRecordCount(), 1);
}

// Each piece flies to its counter and pays there; the wallet shows each cast's split.
TEST_F(StrikeSkillsTest, SlapSplitsTheHeroDamageOverItsCashAndRollsForAGem) {
  DataManager::PlayerData = std::make_shared<PlayerData>();
  DataManager::PlayerData->Currency = std::make_shared<Currency>();
  eng::GameObject* cashGo = eng::GameObject::Create("Cash");
  cashGo->SetActive(false);
  Item_Curency* cash = cashGo->AddComponent<Item_Curency>();
  cash->_currencyType = CurrencyType::Cash;
  eng::GameObject* gemGo = eng::GameObject::Create("Gem");
  gemGo->SetActive(false);
  Item_Curency* gem = gemGo->AddComponent<Item_Curency>();
  gem->_currencyType = CurrencyType::Gem;
  hero->damage = 7;
  auto skill = Give<WomenFavoriteSlap>();
  skill->CashPrefab = cash;
  skill->GemPrefab = gem;
  skill->GemValue = 5;
  eng::Random::InitState(3);
  const auto land = [&] {
    for (int i = 0; i < 100 && (Out(cash) > 0 || Out(gem) > 0); ++i) Step(30);
  };

  Currency& wallet = *DataManager::PlayerData->Currency;
  std::set<int> splits;
  for (const int rate : {100, 0}) {
    SCOPED_TRACE(rate);
    skill->GemDropRate = rate;
    for (int i = 0; i < 12; ++i) {
      const int cashBefore = wallet.Cash;
      const int gemBefore = wallet.Gem;
      Cast(Target("T", 0, 5, false));
      const int pieces = Out(cash);
      ASSERT_TRUE(pieces == 1 || pieces == 2) << pieces;
      splits.insert(pieces);
      EXPECT_EQ(Out(gem), rate == 100 ? 1 : 0);
      land();
      EXPECT_EQ(wallet.Cash - cashBefore, pieces * (7 / pieces));  // two pieces pay 3 each
      EXPECT_EQ(wallet.Gem - gemBefore, rate == 100 ? 5 : 0);
    }
  }
  EXPECT_EQ(splits, (std::set<int>{1, 2}));

  // A target the slap destroys drops nothing.
  SkillTarget* frail = Target("Frail", 0, 5, false);
  frail->dieOnHit = true;
  Cast(frail);
  EXPECT_EQ(Out(cash), 0);
  DataManager::PlayerData.reset();
}

}  // namespace
