// A campaign run, headless, through the gameplay scene and the level driver.
//   bench_run -> whole level: the first level of the default campaign played to its end with
//                the wheel rolling straight (simulated seconds per wall second, "x real time");
//                dense frame: one gameplay frame (every system of the run ticked: wheel, units,
//                items, enemies, collision, combat, pets, camera) of that level with its
//                placements repeated across and along the road until at least 2,000 collision
//                targets stand, and a wheel of many cards firing until at least 1,000 units are
//                alive; the tick's p50 and p99 in ms, timed only while both counts hold;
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
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/wheel/WheelUnit.h"
#include "services/GameTypes.h"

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

  // `cards`: the wheel's card count (the dense frame fills the road with units).
  explicit RunWorld(int cards = 0) {
    JobSystem::SetWorkerCount(std::max(0, gThreads - 1));
    WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-run";
    cfg.fixedStep = kDt;
    cfg.clock = std::make_shared<ManualClock>();
    world = std::make_unique<World>(cfg);
    // Every game type the start registers, once its World is made: the scenes name them. (Not
    // the developer scenes: they would drive S_GamePlay by themselves.)
    GameTypes::Register();
    auto player = std::make_shared<PlayerData>();
    player->Currency = std::make_shared<Currency>();
    player->WheelData = std::make_shared<WheelData>();
    player->CapacityData = std::make_shared<CapacityData>();
    player->LevelSaveData->TimeLineId = 1;
    player->LevelSaveData->EraId = 1;
    DataManager::PlayerData = player;
    // As a load leaves it: the wheel with its starting card, so units run and fight.
    DataManager::ValidatePlayerData();
    if (cards > 0) player->WheelData->CardCount = cards;
    if (!SceneManager::LoadScene("S_GamePlay")) Fail("the scene S_GamePlay does not load");
    world->Step();
    level = FindFirstObjectByType<GameplayManager>();
    if (!level) Fail("S_GamePlay holds no GameplayManager");
  }
  // Every figure after this would be of a broken run: stop the whole program.
  [[noreturn]] static void Fail(const char* why) {
    std::fprintf(stderr, "bench_run: %s\n", why);
    std::fflush(stdout);
    std::exit(1);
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

// The first content with every road item but the finish repeated `lanes` times across the
// road and `rows` times along it, each copy a step further on.
std::shared_ptr<ContentDataSO> DenseContent(int lanes, int rows) {
  auto era = ConfigHolder::Instance()->CampaignConfigSO->GetEraDataById(1, 1);
  auto dense = std::make_shared<ContentDataSO>(*era->Contents.front());
  std::vector<SpawnableObject> copies;
  for (const auto& s : dense->SpawnableObjects) {
    if (s.PositionOnMap >= 290.f) continue;
    for (int row = 0; row < rows; ++row)
      for (int lane = 0; lane < lanes; ++lane) {
        SpawnableObject copy = s;
        copy.PositionOffset.x += -6.f + 12.f * (static_cast<float>(lane) + 0.5f) / static_cast<float>(lanes);
        copy.PositionOnMap += 2.f * static_cast<float>(row);
        if (copy.PositionOnMap < 290.f) copies.push_back(copy);
      }
  }
  std::vector<SpawnableObject> kept;
  for (const auto& s : dense->SpawnableObjects)
    if (s.PositionOnMap >= 290.f) kept.push_back(s);
  copies.insert(copies.end(), kept.begin(), kept.end());
  dense->SpawnableObjects = std::move(copies);
  return dense;
}

constexpr int kDenseTargets = 2000;
constexpr int kDenseActors = 1000;
constexpr int kDenseCards = 1500;

int Targets() { return CollisionSystem::Instance() ? CollisionSystem::Instance()->TargetCount() : 0; }
int Actors() { return CombatSystem::Instance() ? CombatSystem::Instance()->ActorCount() : 0; }

// Loads the dense level, growing the copies until at least kDenseTargets targets stand, starts
// the run and steps until kDenseActors units are alive. False when either never holds.
bool StartDense(RunWorld& run) {
  // Road items become collision targets when the run starts; half as many again as needed, as
  // the units take targets away while they fight.
  for (int rows = 4; rows <= 64; rows *= 2) {
    if (!run.Load(DenseContent(8, rows))) return false;
    run.level->StartGame(true);
    if (Targets() >= kDenseTargets * 3 / 2) break;
  }
  if (Targets() < kDenseTargets) return false;
  for (int i = 0; i < 60 * 60 && Actors() < kDenseActors && !run.Ended(); ++i) run.world->Step();
  return Actors() >= kDenseActors && Targets() >= kDenseTargets;
}

void BM_DenseFrame(benchmark::State& state) {
  RunWorld run(kDenseCards);
  if (!StartDense(run)) {
    std::fprintf(stderr, "bench_run: the dense level reaches %d collision targets and %d units (wanted %d and %d)\n", Targets(),
                 Actors(), kDenseTargets, kDenseActors);
    std::exit(1);
  }
  std::vector<double> frames;
  // The crowd keeps growing while the level is timed: the ticks are also told apart by how many
  // units were alive, and the goal is read at the density named for it (1,000 to 2,000 units).
  std::vector<double> bandFrames[3];
  int minTargets = Targets(), minActors = Actors(), maxTargets = 0, maxActors = 0, restarts = 0;
  for (auto _ : state) {
    if (run.Ended() || !GameplayManager::IsGameStarted || Targets() < kDenseTargets || Actors() < kDenseActors) {
      state.PauseTiming();
      if (!StartDense(run)) {
        state.SkipWithError("the dense level does not come back dense");
        return;
      }
      ++restarts;
      state.ResumeTiming();
    }
    minTargets = std::min(minTargets, Targets());
    minActors = std::min(minActors, Actors());
    maxTargets = std::max(maxTargets, Targets());
    maxActors = std::max(maxActors, Actors());
    const int alive = Actors();
    const auto t0 = WallClock::now();
    run.world->Step();
    frames.push_back(Millis(WallClock::now() - t0));
    bandFrames[alive < 2000 ? 0 : alive < 4000 ? 1 : 2].push_back(frames.back());
  }
  // Of a sorted list.
  auto percentile = [](const std::vector<double>& v, double p) {
    if (v.empty()) return 0.0;
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
  };
  std::sort(frames.begin(), frames.end());
  for (std::vector<double>& band : bandFrames) std::sort(band.begin(), band.end());
  auto at = [&](double p) { return percentile(frames, p); };
  double mean = 0;
  for (double f : frames) mean += f;
  mean /= static_cast<double>(std::max<std::size_t>(1, frames.size()));
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["mean_ms"] = mean;
  std::printf("dense frame on %d threads: %d..%d collision targets, %d..%d units alive (%d restarts); tick p50 %.3f ms, p99 %.3f ms, "
              "mean %.3f ms, max %.3f ms (goal <= 1 ms)\n",
              gThreads, minTargets, maxTargets, minActors, maxActors, restarts, at(0.5), at(0.99), mean, frames.empty() ? 0 : frames.back());
  const char* bandNames[3] = {"1,000-1,999 units", "2,000-3,999 units", "4,000+ units"};
  for (int b = 0; b < 3; ++b) {
    const std::size_t n = bandFrames[b].size();
    const double p50 = percentile(bandFrames[b], 0.5), p99 = percentile(bandFrames[b], 0.99);
    std::printf("  %-18s %4zu ticks: p50 %.3f ms, p99 %.3f ms%s\n", bandNames[b], n, p50, p99,
                b == 0 ? " (the goal's density: <= 1 ms)" : "");
  }
  state.counters["p50_ms_1k_units"] = percentile(bandFrames[0], 0.5);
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
BENCHMARK(BM_DenseFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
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
