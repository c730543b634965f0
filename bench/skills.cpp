// One chain-lightning cast of a hero over 2,000 registered road targets: the query ahead of
// the hero, the filters, the rows and their snake order, the chain turned into handles and
// every strike (with no delay between links, so the whole chain lands inside the cast).
// Also printed: the chain's order alone, and a cast with the default ten links a tenth of a
// second apart (the cast call only: the hit target and the first link).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/HeroAttackComponent.h"
#include "gameplay/components/IHitable.h"
#include "gameplay/skills/ChainLightningSkill.h"
#include "gameplay/skills/HeroSkillSystem.h"

namespace {

constexpr int kTargets = 2000;
constexpr float kDt = 1.f / 60.f;

class BenchTarget : public BaseComponent, public virtual IHitable {
 public:
  long hits = 0;
  ComponentEvent<IAttacker*>& OnHitComplete() override { return hit_; }
  bool IsActive() const override { return true; }
  eng::Transform* Transform() const override { return transform(); }
  eng::Vector3 Position() const override { return transform()->position(); }
  ::EntityType EntityType() const override { return ::EntityType::Enemy; }
  ColliderData GetColliderData() const override {
    return {ShapeType::Sphere, {0.6f, 1.f, 0.f}, 1.2f, EntityTypeBit(::EntityType::Enemy)};
  }
  void OnHit(IAttacker*) override { ++hits; }

 private:
  ComponentEvent<IAttacker*> hit_;
};

struct Scene {
  std::unique_ptr<eng::World> world;
  HeroAttackComponent* hero = nullptr;
  std::vector<BenchTarget*> targets;
  std::shared_ptr<ChainLightningSkill> skill;

  explicit Scene(float delay) {
    eng::WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-skills";
    cfg.fixedStep = kDt;
    cfg.clock = std::make_shared<eng::ManualClock>();
    world = std::make_unique<eng::World>(cfg);
    GameplayTypes::Register();
    CollisionSystem* collision = CollisionSystem::Instance();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> lane(-6.f, 6.f);
    std::uniform_real_distribution<float> road(0.f, 500.f);
    for (int i = 0; i < kTargets; ++i) {
      eng::GameObject* go = eng::GameObject::Create("Target");
      go->transform()->SetPosition({lane(rng), 0.f, road(rng)});
      BenchTarget* t = go->AddComponent<BenchTarget>();
      collision->AddTarget(t, t->transform());
      targets.push_back(t);
    }
    collision->EnsureDataIsReady();
    eng::GameObject* h = eng::GameObject::Create("Hero");
    hero = h->AddComponent<HeroAttackComponent>();
    hero->damage = 100;
    hero->targetMask = EntityTypeBit(::EntityType::Enemy);
    skill = std::make_shared<ChainLightningSkill>();
    skill->PropagationDelaySeconds = delay;
    hero->skill = skill;
    HeroSkillSystem::Instance();
  }
  // The target nearest ahead of z 250 in the middle lane: the one the hero hit.
  BenchTarget* HitTarget() const {
    BenchTarget* best = nullptr;
    float bestD = 1e9f;
    for (BenchTarget* t : targets) {
      const eng::Vector3 p = t->Position();
      const float d = std::abs(p.z - 252.f) + std::abs(p.x);
      if (d < bestD) {
        bestD = d;
        best = t;
      }
    }
    return best;
  }
};

const eng::Vector3 kHeroAt{0.f, 0.f, 250.f};
const eng::Vector3 kForward{0.f, 0.f, 1.f};

void BM_ChainLightningCast(benchmark::State& state) {
  Scene scene(0.f);
  BenchTarget* hit = scene.HitTarget();
  long before = 0;
  for (BenchTarget* t : scene.targets) before += t->hits;
  for (auto _ : state) scene.hero->OnUseSkillSucceed(hit, kHeroAt, kForward);
  long after = 0;
  for (BenchTarget* t : scene.targets) after += t->hits;
  state.counters["strikes_per_cast"] =
      static_cast<double>(after - before) / static_cast<double>(state.iterations());
}

void BM_ChainOrderOnly(benchmark::State& state) {
  Scene scene(0.f);
  BenchTarget* hit = scene.HitTarget();
  HeroSkillSystem* system = HeroSkillSystem::Instance();
  std::size_t links = 0;
  for (auto _ : state) {
    std::vector<TargetSortInfo> order =
        system->BuildChainOrder(hit, scene.hero->targetMask, *scene.skill, kHeroAt, kForward);
    links = order.size();
    benchmark::DoNotOptimize(order.data());
  }
  state.counters["candidates"] = static_cast<double>(links);
}

void BM_ChainLightningCastWithDelays(benchmark::State& state) {
  Scene scene(0.1f);
  BenchTarget* hit = scene.HitTarget();
  // The links still waiting end with the world.
  for (auto _ : state) scene.hero->OnUseSkillSucceed(hit, kHeroAt, kForward);
}

}  // namespace

BENCHMARK(BM_ChainLightningCast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainOrderOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainLightningCastWithDelays)->Unit(benchmark::kMicrosecond)->Iterations(2000);

BENCHMARK_MAIN();
