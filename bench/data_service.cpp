// Data service costs: validating a large record, and the main-thread cost of 100 mutators
// that each start a save in one frame (the saves then queue behind the store's one slot).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "data/service/DataManager.h"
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

void BM_HundredSavingMutatorsInOneFrame(benchmark::State& state) {
  eng::WorldConfig config;
  config.profile = TempProfile();
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  eng::Application::SetInternetReachable(false);
  DataManager::InitData();
  int queuedMax = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) DataManager::ChangeCash(1, true, true);
    queuedMax = std::max(queuedMax, DataManager::PendingSaves());
    state.PauseTiming();
    // Let the queued saves finish before the next round.
    for (int f = 0; f < 100000 && DataManager::PendingSaves() > 0; ++f) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    state.ResumeTiming();
  }
  state.counters["queued_saves"] = queuedMax;
  DataManager::Shutdown();
}
BENCHMARK(BM_HundredSavingMutatorsInOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
