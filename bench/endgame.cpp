// End-of-level layer open latency.
//   bench_endgame -> frames from ShowEndGameLayer until its completion runs, and main-thread us
//                    of the call and those frames: the first open in a session (the template
//                    parsed and cloned, the layer set up) and a later open (the layer reused),
//                    with the cost of as many empty frames beside it and the difference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/config/GamePlayVariable.h"
#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/LayerReferenceSO.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"

#include "LayerRoot.h"

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<World> MakeWorld() {
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-endgame";
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  auto world = std::make_unique<World>(cfg);
  UiTypes::Register();
  WidgetTypes::Register();
  UiLayerTypes::Register();
  return world;
}

// A player past the multiplier's unlock whose run collected Cash and gems; the layer stack with
// the shipped end-of-level layer and currency bar.
LayerManager* MakeScene() {
  DataManager::Shutdown();
  DataManager::PlayerData = std::make_shared<::PlayerData>();
  DataManager::ValidatePlayerData();
  auto& p = *DataManager::PlayerData;
  p.LevelSaveData->TimeLineId = p.LevelSaveData->TimeLineIdDisplay = 1;
  p.LevelSaveData->EraId = 2;
  if (GamePlayVariable* run = ConfigHolder::Instance()->GamePlayVariable.get()) {
    run->ResetNewGame();
    RewardItem cash;
    cash.RewardType = RewardType::Cash;
    cash.Quantity = 35;
    RewardItem gem;
    gem.RewardType = RewardType::Gem;
    gem.Quantity = 5;
    run->AddReward(cash);
    run->AddReward(gem);
  }
  return MakeLayerRoot({LayerType::EndGameLayer, LayerType::CurrencyLayer});
}

// Shows the layer and steps until its completion ran; the frames it took.
int OpenEnd(World& world, LayerManager* manager) {
  bool shown = false;
  UIEndGameData data;
  data.IsWinMatch = false;
  data.Progress = 40.f;
  manager->ShowEndGameLayer(data, [&shown](LayerGroup&) { shown = true; });
  int frames = 0;
  while (!shown && frames < 30) {
    world.Step();
    ++frames;
  }
  return shown ? frames : -1;
}

void Report(benchmark::State& state, double us, double frames, double emptyUs) {
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = frames / n;
  state.counters["us_open"] = us / n;
  state.counters["us_empty_frames"] = emptyUs / n;
  state.counters["us_difference"] = (us - emptyUs) / n;
}

double EmptyFrames(World& world, int frames) {
  const auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) world.Step();
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// The saves and the continue button's timer the layer started end first; the record goes
// before its World.
void EndScene(std::unique_ptr<World> world) {
  for (int i = 0; i < 90; ++i) world->Step();
  DataManager::Shutdown();
  world.reset();
}

struct Totals {
  double us = 0, frames = 0, empty = 0;
};

// One timed open (the call and its frames), then, untimed, as many empty frames.
bool TimedOpen(benchmark::State& state, World& world, LayerManager* manager, Totals& totals) {
  const auto t0 = Clock::now();
  const int n = OpenEnd(world, manager);
  totals.us += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  state.PauseTiming();
  if (n < 0) state.SkipWithError("the end-of-level layer did not open");
  totals.frames += n;
  totals.empty += EmptyFrames(world, n < 0 ? 0 : n);
  return n >= 0;
}

void BM_EndLayerFirstOpen(benchmark::State& state) {
  Totals totals;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = MakeWorld();
    LayerManager* manager = MakeScene();
    world->Step();
    state.ResumeTiming();
    TimedOpen(state, *world, manager, totals);
    EndScene(std::move(world));
    state.ResumeTiming();
  }
  Report(state, totals.us, totals.frames, totals.empty);
}
BENCHMARK(BM_EndLayerFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_EndLayerReopen(benchmark::State& state) {
  auto world = MakeWorld();
  LayerManager* manager = MakeScene();
  world->Step();
  if (OpenEnd(*world, manager) < 0) {
    state.SkipWithError("the end-of-level layer did not open");
    return;
  }
  Totals totals;
  for (auto _ : state) {
    state.PauseTiming();
    manager->CloseAllLayerGroups();
    world->Step();
    state.ResumeTiming();
    TimedOpen(state, *world, manager, totals);
    state.ResumeTiming();
  }
  Report(state, totals.us, totals.frames, totals.empty);
  EndScene(std::move(world));
}
BENCHMARK(BM_EndLayerReopen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
