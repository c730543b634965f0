// The challenge modes, headless.
//   bench_challenge -> entity walk: one ManualUpdate of the tower-attack entity system over
//                      50, 500 and 5,000 entities that all walk (none is dropped while timed);
//                      tower-attack match: the first tower-attack level loaded through the
//                      campaign driver, started and played to its end without input
//                      (simulated seconds per wall second, "x real time"), with the p50 and
//                      p99 of its frames;
//                      full challenge frame: the same arena with 40 grunts and the boss walking
//                      at a wheel of 200 cards, the p50 and p99 of one whole frame while they
//                      fight (with the peak number of units on the road).
// --workers N runs the main thread and N - 1 job workers (8 cores: --workers 8, the default);
// run it with --workers 1 for the serial figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/jobs/JobSystem.h"
#include "data/config/ChallengeConfigSO.h"
#include "data/config/ConfigHolder.h"
#include "gameplay/enemies/TowerAttackEntitySystem.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/GameplayManager.h"
#include "services/GameTypes.h"

using namespace eng;
using WallClock = std::chrono::steady_clock;

namespace {

int gThreads = 8;
constexpr float kDt = 1.f / 60.f;

double Micros(WallClock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

std::unique_ptr<World> MakeWorld(const char* folder) {
  JobSystem::SetWorkerCount(std::max(0, gThreads - 1));
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / folder;
  cfg.fixedStep = kDt;
  cfg.clock = std::make_shared<ManualClock>();
  return std::make_unique<World>(cfg);
}

// A player at timeline 1, era 4 (both challenges open) in the loaded gameplay scene; none (and the
// benchmark skipped) when the scene does not load.
std::shared_ptr<PlayerData> EnterArenaScene(World& world, benchmark::State& state) {
  GameTypes::Register();
  auto player = std::make_shared<PlayerData>();
  player->LevelSaveData->TimeLineId = 1;
  player->LevelSaveData->EraId = 4;
  DataManager::PlayerData = player;
  DataManager::ValidatePlayerData();
  if (!SceneManager::LoadScene("S_GamePlay")) {
    state.SkipWithError("the scene S_GamePlay does not load");
    return nullptr;
  }
  world.Step();
  return player;
}

// The q-th quantile (0..1) of sorted samples, 0 without any.
double Quantile(const std::vector<double>& sorted, double q) {
  return sorted.empty() ? 0 : sorted[static_cast<std::size_t>(static_cast<double>(sorted.size()) * q)];
}

void BM_EntityWalk(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = MakeWorld("dovaleth-bench-challenge-walk");
  GameTypes::Register();
  world->Step();
  TowerAttackEntitySystem* system = TowerAttackEntitySystem::Instance();
  GameObject* player = GameObject::Create("Player");
  system->PlayerTransform = player->transform();
  std::vector<GameObject*> walkers;
  auto place = [&] {
    TowerAttackEntitySystem::UnregisterAll();
    for (int i = 0; i < count; ++i) {
      GameObject* go = i < static_cast<int>(walkers.size()) ? walkers[static_cast<std::size_t>(i)] : nullptr;
      if (go == nullptr) walkers.push_back(go = GameObject::Create("Walker"));
      // Half within reach of the player (they turn towards it), half walking down the road.
      const bool near = i % 2 == 0;
      go->transform()->SetPosition({near ? 3.f : 20.f + static_cast<float>(i % 7), 0.f, 500.f + static_cast<float>(i % 97)});
      TowerAttackEntitySystem::Register(go, true);
    }
  };
  place();
  std::vector<double> samples;
  int updates = 0;
  for (auto _ : state) {
    if (++updates % 1000 == 0) {
      state.PauseTiming();
      place();
      state.ResumeTiming();
    }
    const auto t0 = WallClock::now();
    system->ManualUpdate();
    samples.push_back(Micros(WallClock::now() - t0));
  }
  if (system->Count() != count) state.SkipWithError("entities were dropped while timed");
  std::sort(samples.begin(), samples.end());
  const double p50 = Quantile(samples, 0.5);
  state.counters["p50_us"] = p50;
  std::printf("entity walk: %d entities, %d threads: p50 %.1f us per update%s\n", count, gThreads, p50,
              count == 500 ? " (goal: at most 50 us on 8 threads)" : count == 50 ? " (goal: never slower than serial)" : "");
  TowerAttackEntitySystem::UnregisterAll();
}
BENCHMARK(BM_EntityWalk)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TowerAttackMatch(benchmark::State& state) {
  auto world = MakeWorld("dovaleth-bench-challenge-match");
  auto player = EnterArenaScene(*world, state);
  if (!player) return;
  GameplayManager* level = FindFirstObjectByType<GameplayManager>();
  ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance();
  double simulated = 0;
  double wall = 0;
  int ended = 0;
  std::vector<double> frames;
  for (auto _ : state) {
    auto load = level->LoadChallenge(ChallengeMode::TowerAttack);
    for (int i = 0; i < 6000 && !load.IsCompleted(); ++i) world->Step();
    challenge->StartGame();
    const int start = Time::frameCount();
    const auto t0 = WallClock::now();
    for (int i = 0; i < 60 * 300 && !challenge->MatchEnded(); ++i) {
      const auto f0 = WallClock::now();
      world->Step();
      frames.push_back(Micros(WallClock::now() - f0) / 1000.0);
    }
    wall += Micros(WallClock::now() - t0) / 1e6;
    simulated += (Time::frameCount() - start) * kDt;
    ended += challenge->MatchEnded() ? 1 : 0;
  }
  std::sort(frames.begin(), frames.end());
  const double p50 = Quantile(frames, 0.5);
  const double p99 = Quantile(frames, 0.99);
  state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
  std::printf("tower-attack match: %.1f simulated s per match, %.0fx real time (goal >= 50x), frame p50 %.3f ms, p99 %.3f ms, "
              "%d of %lld matches ended\n",
              simulated / static_cast<double>(state.iterations()), wall > 0 ? simulated / wall : 0.0, p50, p99, ended,
              static_cast<long long>(state.iterations()));
  world.reset();
  DataManager::PlayerData.reset();
}
BENCHMARK(BM_TowerAttackMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FullChallengeFrame(benchmark::State& state) {
  auto world = MakeWorld("dovaleth-bench-challenge-frame");
  auto player = EnterArenaScene(*world, state);
  if (!player) return;
  // The first tower-attack level, grown to 40 grunts before its boss.
  ConfigHolder* holder = ConfigHolder::Instance();
  auto tower = holder ? holder->GetTowerAttackConfig() : nullptr;
  if (!tower || tower->TowerAttackLevelDatas.empty() || !tower->TowerAttackLevelDatas[0].ContentDataSO) {
    state.SkipWithError("no tower-attack level");
    return;
  }
  auto content = std::make_shared<ContentDataSO>(*tower->TowerAttackLevelDatas[0].ContentDataSO);
  const SpawnableObject* grunt = nullptr;
  for (const auto& o : content->SpawnableObjects)
    if (o.Category() == EntityType::Enemy) grunt = &o;
  if (grunt == nullptr) {
    state.SkipWithError("the level has no grunt to copy");
    return;
  }
  const SpawnableObject model = *grunt;
  for (int n = content->GetEntityCountByType(EntityType::Enemy), i = 0; n < 40; ++n, ++i) {
    SpawnableObject extra = model;
    extra.PositionOnMap = 26.f + static_cast<float>(i) * 1.2f;
    extra.PositionOffset = {static_cast<float>(i % 5) - 2.f, 0.f, 0.f};
    content->SpawnableObjects.push_back(extra);
  }
  tower->TowerAttackLevelDatas[0].ContentDataSO = content;
  GameplayManager* level = FindFirstObjectByType<GameplayManager>();
  ChallengeGameplayManager* challenge = ChallengeGameplayManager::Instance();
  std::vector<double> frames;
  int peakUnits = 0;
  int enemies = 0;
  for (auto _ : state) {
    player->TowerAttackData->WheelData->CardCount = 200;
    auto load = level->LoadChallenge(ChallengeMode::TowerAttack);
    for (int i = 0; i < 6000 && !load.IsCompleted(); ++i) world->Step();
    challenge->StartGame();
    const int walking = TowerAttackEntitySystem::Live() ? TowerAttackEntitySystem::Live()->Count() : 0;
    enemies = enemies == 0 ? walking : std::min(enemies, walking);
    for (int i = 0; i < 60 * 20 && !challenge->MatchEnded(); ++i) {
      const auto f0 = WallClock::now();
      world->Step();
      const double ms = Micros(WallClock::now() - f0) / 1000.0;
      peakUnits = std::max(peakUnits, CharacterUnit::Count);
      // Timed while the arena fights: units on the road and enemies walking.
      if (CharacterUnit::Count >= 100 && TowerAttackEntitySystem::Live()->Count() > 0) frames.push_back(ms);
    }
    // Back to the campaign between matches, as the end layer's continue does.
    auto campaign = level->LoadCurrentLevel();
    for (int i = 0; i < 6000 && !campaign.IsCompleted(); ++i) world->Step();
  }
  std::sort(frames.begin(), frames.end());
  const double p50 = Quantile(frames, 0.5);
  const double p99 = Quantile(frames, 0.99);
  state.counters["p50_ms"] = p50;
  std::printf("full challenge frame: at least %d entities walking at each start (40 grunts, the boss, the road items), peak %d units, %d threads: "
              "%zu frames timed, p50 %.3f ms, p99 %.3f ms (goal: at most 1 ms on 8 threads)\n",
              enemies, peakUnits, gThreads, frames.size(), p50, p99);
  world.reset();
  DataManager::PlayerData.reset();
}
BENCHMARK(BM_FullChallengeFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--workers") == 0 && i + 1 < argc) {
      gThreads = std::max(1, std::atoi(argv[++i]));
    } else {
      rest.push_back(argv[i]);
    }
  }
  int rc = static_cast<int>(rest.size());
  benchmark::Initialize(&rc, rest.data());
  std::printf("workers: %d threads (the main thread and %d job workers); hardware threads: %u; the machine may be shared, so figures vary\n",
              gThreads, gThreads - 1, std::thread::hardware_concurrency());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
