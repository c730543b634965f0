// A campaign run, headless, through the gameplay scene and the level driver.
//   bench_run -> whole level: the first level of the default campaign played to its end with
//                the wheel rolling straight (simulated seconds per wall second, "x real time");
//                dense frame: one gameplay frame (every system of the run ticked: wheel, units,
//                items, enemies, collision, combat, pets, camera) of that level with its
//                placements tripled across the road, mean and 99th percentile in ms;
//                100 levels: load, start, play 10 simulated seconds, lose, over and over, with
//                the World's object count and the resident memory after level 10 and 100.
// --workers N runs the main thread and N - 1 job workers (8 cores: --workers 8, the default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/jobs/JobSystem.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/wheel/WheelUnit.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"

using namespace eng;
using WallClock = std::chrono::steady_clock;

namespace {

int gThreads = 8;
constexpr float kDt = 1.f / 60.f;

double Millis(WallClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long ResidentKb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  in >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int ObjectCount() {
  int n = 0;
  World::Current().ForEachObject([&](GameObject*) { return ++n, true; }, true);
  return n;
}

// One World with the gameplay scene; a fresh player at level 1,1,0 whose tutorial has begun,
// so entering a run rolls the wheel at once.
struct RunWorld {
  std::unique_ptr<World> world;
  GameplayManager* level = nullptr;

  RunWorld() {
    GameplayTypes::Register();
    ShellTypes::Register();
    WidgetTypes::Register();
    UiLayerTypes::Register();
    JobSystem::SetWorkerCount(std::max(0, gThreads - 1));
    WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-run";
    cfg.fixedStep = kDt;
    cfg.clock = std::make_shared<ManualClock>();
    world = std::make_unique<World>(cfg);
    auto player = std::make_shared<PlayerData>();
    player->Currency = std::make_shared<Currency>();
    player->WheelData = std::make_shared<WheelData>();
    player->CapacityData = std::make_shared<CapacityData>();
    player->LevelSaveData->TimeLineId = 1;
    player->LevelSaveData->EraId = 1;
    DataManager::PlayerData = player;
    // As a load leaves it: the wheel with its starting card, so units run and fight.
    DataManager::ValidatePlayerData();
    SceneManager::LoadScene("S_GamePlay");
    world->Step();
    level = FindFirstObjectByType<GameplayManager>();
  }
  ~RunWorld() {
    world.reset();
    DataManager::PlayerData.reset();
    GameplayManager::IsGameStarted = false;
  }

  // The first level; with `dense`, its content is then replaced by that one.
  bool Load(std::shared_ptr<ContentDataSO> dense = nullptr) {
    LoadLevelData d;
    d.TimeLine = 1;
    d.Era = 1;
    auto t = level->LoadLevel(d);
    for (int i = 0; i < 6000 && !t.IsCompleted(); ++i) world->Step();
    if (dense) {
      auto c = level->contentGenerator->GenerateContentData(dense);
      for (int i = 0; i < 6000 && !c.IsCompleted(); ++i) world->Step();
    }
    return t.IsCompleted() && level->Turnable;
  }
  bool Ended() const { return level->EndTask() && level->EndTask()->IsCompleted(); }
};

void BM_WholeLevel(benchmark::State& state) {
  RunWorld run;
  double simulated = 0;
  double wall = 0;
  int ended = 0;
  for (auto _ : state) {
    if (!run.Load()) {
      state.SkipWithError("the first level does not load with a wheel");
      return;
    }
    run.level->StartGame(true);
    const int start = Time::frameCount();
    const auto t0 = WallClock::now();
    for (int i = 0; i < 60 * 600 && !run.Ended(); ++i) run.world->Step();
    wall += Millis(WallClock::now() - t0) / 1000.0;
    simulated += (Time::frameCount() - start) * kDt;
    ended += run.Ended() ? 1 : 0;
  }
  state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
  state.counters["sim_s_per_level"] = simulated / state.iterations();
  state.counters["ended"] = ended;
  std::printf("whole level: %.1f simulated s per level, %.0fx real time (goal >= 50x), %d of %lld runs ended\n",
              simulated / state.iterations(), wall > 0 ? simulated / wall : 0.0, ended,
              static_cast<long long>(state.iterations()));
}

// The first content with every road item but the finish tripled across the road.
std::shared_ptr<ContentDataSO> DenseContent() {
  auto era = ConfigHolder::Instance()->CampaignConfigSO->GetEraDataById(1, 1);
  auto dense = std::make_shared<ContentDataSO>(*era->Contents.front());
  std::vector<SpawnableObject> extra;
  for (const auto& s : dense->SpawnableObjects) {
    if (s.PositionOnMap >= 290.f) continue;
    for (float dx : {-3.f, 3.f}) {
      SpawnableObject copy = s;
      copy.PositionOffset.x += dx;
      extra.push_back(copy);
    }
  }
  dense->SpawnableObjects.insert(dense->SpawnableObjects.end(), extra.begin(), extra.end());
  return dense;
}

void BM_DenseFrame(benchmark::State& state) {
  RunWorld run;
  if (!run.Load(DenseContent())) {
    state.SkipWithError("the dense level does not load with a wheel");
    return;
  }
  run.level->StartGame(true);
  std::vector<double> frames;
  for (auto _ : state) {
    if (run.Ended() || !GameplayManager::IsGameStarted) {
      state.PauseTiming();
      run.Load(DenseContent());
      run.level->StartGame(true);
      state.ResumeTiming();
    }
    const auto t0 = WallClock::now();
    run.world->Step();
    frames.push_back(Millis(WallClock::now() - t0));
  }
  std::sort(frames.begin(), frames.end());
  double mean = 0;
  for (double f : frames) mean += f;
  mean /= std::max<std::size_t>(1, frames.size());
  const double p99 = frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters["mean_ms"] = mean;
  state.counters["p99_ms"] = p99;
  std::printf("dense frame on %d threads: mean %.3f ms, p99 %.3f ms, max %.3f ms (goal <= 1 ms)\n", gThreads, mean, p99,
              frames.empty() ? 0 : frames.back());
}

void BM_HundredLevels(benchmark::State& state) {
  for (auto _ : state) {
    RunWorld run;
    long rss10 = 0;
    int objects10 = 0;
    for (int n = 1; n <= 100; ++n) {
      run.Load();
      run.level->StartGame(true);
      for (int i = 0; i < 600 && !run.Ended(); ++i) run.world->Step();
      if (!run.Ended()) {
        GameplayManager::IsGameStarted = false;
        run.level->EndGame(false);
      }
      for (int i = 0; i < 60 * 20 && !run.Ended(); ++i) run.world->Step();
      if (n == 10) {
        rss10 = ResidentKb();
        objects10 = ObjectCount();
      }
    }
    const long rss100 = ResidentKb();
    const int objects100 = ObjectCount();
    state.counters["objects_10"] = objects10;
    state.counters["objects_100"] = objects100;
    state.counters["rss_growth_kb"] = static_cast<double>(rss100 - rss10);
    std::printf("100 levels: objects after level 10 %d, after 100 %d; resident memory after 10 %ld KB, after 100 %ld KB\n",
                objects10, objects100, rss10, rss100);
  }
}

}  // namespace

BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DenseFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_HundredLevels)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--workers") == 0 && i + 1 < argc) gThreads = std::max(1, std::atoi(argv[i + 1]));
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--workers") == 0) {
      ++i;
      continue;
    }
    rest.push_back(argv[i]);
  }
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
