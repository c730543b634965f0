// Data service costs: validating a large record, and the main-thread cost of 100 mutators
// that each start a save in one frame, counting the snapshots those saves take later on the
// main thread (saves asked for in one frame share one snapshot of the latest state).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "data/service/DataManager.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/World.h"

namespace {

std::filesystem::path TempProfile() {
  auto p = std::filesystem::temp_directory_path() / "dovaleth-bench-data-service";
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

std::shared_ptr<::PlayerData> LargeRecord() {
  auto r = std::make_shared<::PlayerData>();
  for (int i = 0; i < 500; ++i) {
    auto h = std::make_shared<HeroSaveData>();
    h->HeroId = i + 10;
    h->Level = i % 40;
    r->OwnedHeroList->insert_or_assign(h->HeroId, h);
    r->LevelSaveData->TimelineEraReachedLevelDisplay->insert_or_assign(i * 10000 + 1, i);
    auto t = std::make_shared<TransactionData>();
    t->ProductId = "product." + std::to_string(i);
    t->Receipt = std::string(2000, 'r');
    r->TransactionDataList->push_back(t);
  }
  return r;
}

void BM_ValidatePlayerData(benchmark::State& state) {
  eng::WorldConfig config;
  config.profile = TempProfile();
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  eng::Application::SetInternetReachable(false);
  DataManager::PlayerData = LargeRecord();
  for (auto _ : state) {
    DataManager::ValidatePlayerData();
    benchmark::DoNotOptimize(DataManager::PlayerData.get());
  }
  DataManager::Shutdown();
}
BENCHMARK(BM_ValidatePlayerData)->Unit(benchmark::kMicrosecond);

// Manual time: the mutators themselves plus every snapshot their saves take on the main
// thread before the next round.
void HundredSavingMutators(benchmark::State& state, bool largeRecord) {
  eng::WorldConfig config;
  config.profile = TempProfile();
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  eng::Application::SetInternetReachable(false);
  DataManager::InitData();
  if (largeRecord) DataManager::PlayerData = LargeRecord();
  std::int64_t snapshots = 0;
  double mutatorUs = 0, snapshotUs = 0;
  for (auto _ : state) {
    const auto before = LocalDatabaseManager::Snapshots();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) DataManager::ChangeCash(1, true, true);
    const auto t1 = std::chrono::steady_clock::now();
    // Let the queued saves finish before the next round.
    for (int f = 0; f < 100000 && DataManager::PendingSaves() > 0; ++f) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    const auto after = LocalDatabaseManager::Snapshots();
    const double mutators = std::chrono::duration<double, std::micro>(t1 - t0).count();
    const double snapshot = std::chrono::duration<double, std::micro>(after.mainThreadTime - before.mainThreadTime).count();
    snapshots += after.snapshots - before.snapshots;
    mutatorUs += mutators;
    snapshotUs += snapshot;
    state.SetIterationTime((mutators + snapshot) / 1e6);
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["snapshots_per_round"] = static_cast<double>(snapshots) / rounds;
  state.counters["mutators_us"] = mutatorUs / rounds;
  state.counters["snapshots_us"] = snapshotUs / rounds;
  DataManager::Shutdown();
}
void BM_HundredSavingMutatorsInOneFrame(benchmark::State& state) { HundredSavingMutators(state, false); }
void BM_HundredSavingMutatorsInOneFrameLargeRecord(benchmark::State& state) { HundredSavingMutators(state, true); }
BENCHMARK(BM_HundredSavingMutatorsInOneFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_HundredSavingMutatorsInOneFrameLargeRecord)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
