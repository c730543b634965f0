// Main-thread cost of the battle-pass key flight, null renderer, 60 frames per second.
//   bench_passes -> a flight of 30 keys on a 30-milestone season (one point a level, so every
//                   landing levels up, saves and reloads the visible track rows; and ten points a
//                   level, three level-ups in the flight) with the shipped
//                   screen on a canvas: per-frame microseconds (mean and 99th percentile, goal
//                   p99 2000 us, an eighth of a 16.7 ms frame) and heap allocations per frame
//                   once the key pool is warm (goal 0 from the flight), beside the allocations
//                   of the same screen's idle frames.
#include <benchmark/benchmark.h>

#include "bench/MenuBenchScene.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "ui/screens/passes/UIBattlePassLayer.h"

namespace {

std::shared_ptr<BattlePassConfigSO> ThirtyLevels(int expPerLevel) {
  auto session = std::make_shared<BattlePassSessionSO>();
  session->SessionID = 1;
  session->Duration = 28;
  for (int l = 1; l <= 30; ++l) {
    BPMilestoneData m;
    m.Level = l;
    m.Exp = expPerLevel;
    m.BasicReward = RewardItem{RewardType::Cash, 0, 100 * l};
    m.PremiumReward = RewardItem{RewardType::Gem, 0, 10 * l};
    session->BPMilestoneDataList.push_back(m);
  }
  auto config = std::make_shared<BattlePassConfigSO>();
  config->SessionList = {session};
  return config;
}

void BM_KeyFlight(benchmark::State& state) {
  const int expPerLevel = static_cast<int>(state.range(0));
  using Clock = std::chrono::steady_clock;
  MenuBenchScene scene("dovaleth-bench-passes", 2, 1);
  ConfigHolder::Instance()->BattlePassConfigSO = ThirtyLevels(expPerLevel);
  auto pass = std::make_shared<BattlePassSaveData>();
  pass->SessionActiveList = std::vector<std::int32_t>{1};
  pass->CurrentSession = 1;
  pass->EndEventTimeString = "2099-01-01";
  scene.player->BattlePassData = pass;
  scene.player->WheelData = std::make_shared<WheelData>();
  eng::GameObject* go = scene.Show("ui/layers/BattlePassLayer.json");
  auto* layer = go ? go->GetComponent<UIBattlePassLayer>() : nullptr;
  if (!layer) {
    state.SkipWithError("the battle-pass screen does not load");
    return;
  }
  scene.Step(3);
  const auto fly = [&](std::vector<double>* frameUs, long long* allocations) {
    pass->Level = 0;
    pass->Exp = 0;
    scene.player->Currency->BPKey = 30;
    layer->InitData();
    for (int i = 0; i < 600 && layer->IsKeyFlying(); ++i) {
      const long long a0 = g_allocations.load();
      const auto t0 = Clock::now();
      scene.world->Step();
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      if (frameUs) frameUs->push_back(us);
      if (allocations) *allocations += g_allocations.load() - a0;
    }
  };
  fly(nullptr, nullptr);  // warms the key pool, the rows and the caches
  std::vector<double> frames;
  long long allocations = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    fly(&frames, &allocations);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  // The same screen standing still: what the frame costs without a flight.
  long long idleAllocs = 0;
  for (int i = 0; i < 120; ++i) {
    const long long a0 = g_allocations.load();
    scene.world->Step();
    idleAllocs += g_allocations.load() - a0;
  }
  state.counters["allocs_per_frame_idle"] = static_cast<double>(idleAllocs) / 120.0;
  std::sort(frames.begin(), frames.end());
  const double n = static_cast<double>(frames.size());
  double sum = 0;
  for (double f : frames) sum += f;
  state.counters["frames"] = n;
  state.counters["us_per_frame_mean"] = n > 0 ? sum / n : 0;
  state.counters["us_per_frame_p99"] = n > 0 ? frames[static_cast<std::size_t>(0.99 * (n - 1))] : 0;
  state.counters["goal_p99_us"] = 2000;
  state.counters["allocs_per_frame"] = n > 0 ? static_cast<double>(allocations) / n : 0;
  state.counters["levels_reached"] = pass->Level;
}
// Argument: points per level (1: every key levels up and saves; 10: three level-ups in the flight).
BENCHMARK(BM_KeyFlight)->Arg(1)->Arg(10)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
