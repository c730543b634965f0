// Chain lightning: the strike order over layouts of targets, the cap on chained targets, the
// timing of the strikes, and a chain that keeps to the targets it chose while the registry
// re-sorts or a chosen target's slot is reused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/skills/ChainLightningSkill.h"
#include "gameplay/skills/SkillWorld.h"

namespace {

using skill_test::Hits;
using skill_test::SkillTarget;
using Labels = std::vector<std::string>;

struct Placed {
  std::string label;
  float x, z;
  EntityType category = EntityType::Enemy;
};

struct ChainCase {
  const char* name;
  Placed hit;
  std::vector<Placed> others;
  int maxTargets;
  Labels expected;  // strike order, the hit target first
  eng::Vector3 heroForward = {0.f, 0.f, 1.f};
};

class ChainLightningTest : public skill_test::SkillWorld {};

TEST_F(ChainLightningTest, StrikeOrderFollowsRowsAsASnake) {
  const std::vector<ChainCase> cases = {
      {"alone: only the hit target", {"H", 0, 5}, {}, 10, {"H"}},
      {"hit row by x, then the rows ahead right-to-left, left-to-right",
       {"H", 0, 5},
       {{"A", -2, 5.5f}, {"B", 2, 4}, {"C", 1, 9}, {"D", -1, 9.5f}, {"E", -3, 14}, {"F", 3, 13}},
       10,
       {"H", "A", "B", "C", "D", "E", "F"}},
      {"1.9 apart along the road: one row", {"H", 0, 2}, {{"P", -1, 10}, {"Q", 1, 11.9f}}, 10, {"H", "Q", "P"}},
      {"2.1 apart along the road: two rows", {"H", 0, 2}, {{"P", -1, 10}, {"Q", 1, 12.1f}}, 10, {"H", "P", "Q"}},
      {"behind the hit row and behind the hero: never chained",
       {"H", 0, 10},
       {{"Back", 0, 5}, {"Behind", 1, -1.5f}, {"Ahead", 0, 14}},
       10,
       {"H", "Ahead"}},
      {"pickups, gates and obstacles are skipped",
       {"H", 0, 5},
       {{"Coin", 1, 6, EntityType::Currency},
        {"Gate", -1, 6, EntityType::CapacityGate},
        {"Wall", 2, 6, EntityType::Obstacle},
        {"Era", -2, 6, EntityType::GateNewEra},
        {"Tower", 0, 9, EntityType::ResourceTower}},
       10,
       {"H", "Tower"}},
      {"at most MaxTargets chained besides the hit target",
       {"H", 0, 3},
       {{"R1", 0, 7}, {"R2", 0, 11}, {"R3", 0, 15}, {"R4", 0, 19}},
       2,
       {"H", "R1", "R2"}},
      // A hero turned to face +x: "behind" is measured along its facing, not the road. The road
      // query keeps all three (none lies behind the hero along z); the hit row then holds the
      // hit target half a unit behind the hero and a neighbour 0.9 behind, while one 1.5
      // behind is dropped although it stands in the same row.
      {"a hero turned off the road drops what lies over a unit behind it",
       {"H", -0.5f, 2},
       {{"Near", -0.9f, 4}, {"Far", -1.5f, 6}, {"Ahead", 4, 1}},
       10,
       {"H", "Near", "Ahead"},
       {1.f, 0.f, 0.f}},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    collision->RemoveAllTargets();
    Hits().clear();
    SkillTarget* hit = Target(c.hit.label, c.hit.x, c.hit.z, true, c.hit.category);
    for (const Placed& p : c.others) Target(p.label, p.x, p.z, true, p.category);
    auto skill = Give<ChainLightningSkill>();
    skill->MaxTargets = c.maxTargets;
    Cast(hit, {0.f, 0.f, 0.f}, c.heroForward);
    Step(120);
    EXPECT_EQ(Who(), c.expected);
  }
}

TEST_F(ChainLightningTest, FirstLinkInTheSameFrameThenOneDelayApartWithRoundedDamage) {
  SkillTarget* hit = Target("H", 0, 5);
  Target("A", 0, 9);
  Target("B", 0, 13);
  hero->damage = 5;  // 0.5 x 5 = 2.5 rounds to 2
  auto skill = Give<ChainLightningSkill>();
  skill->DamageRatio = 0.5f;
  skill->PropagationDelaySeconds = 0.1f;
  Cast(hit);
  Step(30);
  ASSERT_EQ(Who(), (Labels{"H", "A", "B"}));
  EXPECT_EQ(RelativeFrames(), (std::vector<long>{0, 0, 6}));
  for (const auto& h : Hits()) {
    EXPECT_EQ(h.damage, 2);
    EXPECT_EQ(h.fatal, 1);
  }
}

TEST_F(ChainLightningTest, StartingOnANewEraGateStrikesNothing) {
  SkillTarget* gate = Target("Gate", 0, 5, true, EntityType::GateNewEra);
  Target("A", 0, 9);
  Give<ChainLightningSkill>();
  Cast(gate);
  Step(30);
  EXPECT_TRUE(Hits().empty());
}

// The chain is fixed when it is built: a registration that re-sorts the registry moves other
// targets into the chosen sorted slots, and must not redirect the strikes.
TEST_F(ChainLightningTest, ChainKeepsItsTargetsWhenTheRegistryResorts) {
  SkillTarget* hit = Target("H", 0, 5);
  Target("A", 0, 9);
  Target("B", 0, 13);
  Target("C", 0, 17);
  auto skill = Give<ChainLightningSkill>();
  skill->PropagationDelaySeconds = 0.1f;
  Cast(hit);
  // Newcomers ahead of every chosen target shift the sorted slots the chain was built from.
  Target("New1", 5, 0.5f);
  Target("New2", -5, 0.6f);
  collision->EnsureDataIsReady();
  Step(60);
  EXPECT_EQ(Who(), (Labels{"H", "A", "B", "C"}));
}

TEST_F(ChainLightningTest, ChosenTargetDespawnedAndReusedIsNotStruck) {
  SkillTarget* tmpl = TargetTemplate("Pooled");
  SkillTarget* hit = Target("H", 0, 5);
  Target("A", 0, 9);
  SkillTarget* b = Pools::PoolExtensions::Spawn(tmpl, eng::Vector3(0, 0, 13));
  b->label = "B";
  collision->AddTarget(b, b->transform());
  Target("C", 0, 17);
  auto skill = Give<ChainLightningSkill>();
  skill->PropagationDelaySeconds = 0.1f;
  Cast(hit);  // H and A now; B after one delay, C after two
  ASSERT_EQ(Who(), (Labels{"H", "A"}));
  // B leaves play and its object comes back at once as a new life, standing where B stood.
  Pools::PoolExtensions::Despawn(b);
  SkillTarget* again = Pools::PoolExtensions::Spawn(tmpl, eng::Vector3(0, 0, 13));
  ASSERT_EQ(again, b);
  again->label = "B again";
  collision->AddTarget(again, again->transform());
  Step(60);
  EXPECT_EQ(Who(), (Labels{"H", "A", "C"}));
}

TEST_F(ChainLightningTest, DamageRoundsHalfToEven) {
  struct Case {
    float ratio;
    int damage;
    int expected;
  };
  const std::vector<Case> cases = {{0.5f, 5, 2}, {0.5f, 7, 4}, {0.8f, 10, 8}, {0.3f, 5, 2},
                                   {0.25f, 10, 2}, {0.3f, 15, 4}, {0.8f, 0, 0}, {1.5f, 3, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(HeroSkillSystem::RoundDamage(c.ratio, c.damage), c.expected) << c.ratio << " x " << c.damage;
}

TEST_F(ChainLightningTest, BeamsStrikeEachLinkAndSparksLandOnTheirCategory) {
  SkillTarget* hit = Target("H", 0, 5);
  SkillTarget* tower = Target("T", 0, 9, true, EntityType::ResourceTower);
  eng::GameObject* beamGo = eng::GameObject::Create("Beam");
  beamGo->SetActive(false);
  VFX_ScaleEffect* beam = beamGo->AddComponent<VFX_ScaleEffect>();
  beam->autoDestroy = false;
  beam->speed = 1000.f;
  VisualEffect* enemySpark = EffectTemplate("EnemySpark", 0.f, EntityType::Enemy);
  VisualEffect* towerSpark = EffectTemplate("TowerSpark", 0.f, EntityType::ResourceTower);
  auto skill = Give<ChainLightningSkill>();
  skill->BeamVfxPrefab = beam;
  skill->HitVfxPrefabs = {eng::Ref<VisualEffect>(enemySpark), eng::Ref<VisualEffect>(towerSpark)};
  Cast(hit);
  Step(5);
  EXPECT_EQ(Out(beam), 2);  // a zero-length one on the hit target, one to the tower
  EXPECT_EQ(Out(enemySpark), 1);
  EXPECT_EQ(Out(towerSpark), 1);
  ASSERT_EQ(tower->transform()->childCount(), 1);
  EXPECT_EQ(tower->transform()->GetChild(0)->gameObject()->GetComponent<VisualEffect>()->EntityType,
            EntityType::ResourceTower);
}

// A spark meant for a target that left play while the beam travelled is not hung on whatever
// took its place.
TEST_F(ChainLightningTest, SparkSkipsATargetThatLeftPlayBeforeTheBeamLanded) {
  SkillTarget* tmpl = TargetTemplate("Pooled");
  SkillTarget* hit = Target("H", 0, 5);
  SkillTarget* tower = Pools::PoolExtensions::Spawn(tmpl, eng::Vector3(0, 0, 9));
  tower->label = "T";
  tower->category = EntityType::ResourceTower;
  collision->AddTarget(tower, tower->transform());
  eng::GameObject* beamGo = eng::GameObject::Create("Beam");
  beamGo->SetActive(false);
  VFX_ScaleEffect* beam = beamGo->AddComponent<VFX_ScaleEffect>();
  beam->autoDestroy = false;
  beam->speed = 2.f;  // four units in two seconds
  VisualEffect* towerSpark = EffectTemplate("TowerSpark", 0.f, EntityType::ResourceTower);
  auto skill = Give<ChainLightningSkill>();
  skill->BeamVfxPrefab = beam;
  skill->HitVfxPrefabs = {eng::Ref<VisualEffect>(towerSpark)};
  Cast(hit);
  ASSERT_EQ(Who(), (Labels{"H", "T"}));
  Step(10);
  Pools::PoolExtensions::Despawn(tower);
  ASSERT_EQ(Pools::PoolExtensions::Spawn(tmpl, eng::Vector3(0, 0, 9)), tower);  // back in a new life
  Step(180);
  EXPECT_EQ(Out(towerSpark), 0);
  EXPECT_EQ(tower->transform()->childCount(), 0);
}

}  // namespace
