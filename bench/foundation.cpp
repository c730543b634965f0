// Pool service spawn/despawn pairs in one frame, and a guarded multicast invoke.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/core/ActionSealed.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/components/PoolEntity.h"

namespace {

class BenchBullet : public PoolEntity {
 public:
  int hits = 0;
  static void Fields(eng::FieldTable<BenchBullet>& t) { ENG_FIELD_LIST(t, hits); }
  void OnSpawn() override { ++hits; }
};

// Each iteration times 10,000 spawn and despawn pairs plus one world step with its own clock, so
// the reported cost per pair includes a ten-thousandth of that step.
void BM_PoolSpawnDespawnPairs(benchmark::State& state) {
  eng::WorldConfig cfg;
  cfg.fixedStep = 1.f / 60.f;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-foundation";
  eng::World world(cfg);
  eng::RegisterComponent<BenchBullet>("BenchBullet");
  eng::GameObject* tmplObject = eng::GameObject::Create("Bullet");
  tmplObject->SetActive(false);
  BenchBullet* tmpl = tmplObject->AddComponent<BenchBullet>();
  const int pairs = 10000;
  // Warm the pool so the loop measures reuse, as in a running match.
  Pools::PoolExtensions::Despawn(Pools::PoolExtensions::Spawn(tmpl));
  double totalNs = 0;
  long long ops = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < pairs; ++i) {
      BenchBullet* b = Pools::PoolExtensions::Spawn(tmpl, eng::Vector3(0, 0, static_cast<float>(i)));
      // The bullet goes back before the next one is requested, so this loop holds at most one at a
      // time.
      Pools::PoolExtensions::Despawn(b);
    }
    world.Step();  // all in one frame
    totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ops += pairs;
  }
  state.counters["ns_per_pair"] = totalNs / static_cast<double>(ops);
  std::printf("PoolSystem spawn+despawn: %.1f ns per pair (%d pairs per frame)\n", totalNs / static_cast<double>(ops), pairs);
}
// The fixed 20 iterations give 200,000 pairs to average over.
BENCHMARK(BM_PoolSpawnDespawnPairs)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ActionSealedInvoke100(benchmark::State& state) {
  ActionSealed<int> hub;
  long long sum = 0;
  // Each int has its own heap allocation, so its address stays put while the vector grows and the
  // 100 handler keys remain distinct.
  std::vector<std::unique_ptr<int>> keys;
  for (int i = 0; i < 100; ++i) {
    keys.push_back(std::make_unique<int>(i));
    // Handler i adds v + i, so an invoke with 1 that reaches all 100 handlers adds 100 + 4950 =
    // 5050 to the sum.
    hub.Register(ActionHandlerKey::User(keys.back().get(), 0), [&sum, i](int v) { sum += v + i; });
  }
  double totalNs = 0;
  long long invokes = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    hub.Invoke(1);
    totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++invokes;
  }
  // Makes the sum count as used, so the compiler cannot drop the handlers' additions.
  benchmark::DoNotOptimize(sum);
  state.counters["ns_per_invoke"] = totalNs / static_cast<double>(invokes);
  // The divisor 100 must match the number of handlers registered above.
  state.counters["ns_per_handler"] = totalNs / static_cast<double>(invokes) / 100.0;
  std::printf("ActionSealed invoke, 100 handlers: %.1f ns per invoke, %.2f ns per handler\n",
              totalNs / static_cast<double>(invokes), totalNs / static_cast<double>(invokes) / 100.0);
}
// With no fixed count, the library picks the iterations and may run the function several times,
// printing its line each time.
BENCHMARK(BM_ActionSealedInvoke100);

}  // namespace

BENCHMARK_MAIN();
