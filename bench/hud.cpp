// Run HUD costs.
//   bench_hud -> main-thread us per frame of the shown run HUD group (HUD, capacity bar,
//                currency bar) with the null renderer: with the capacity bar's hook called
//                100 times in the frame (points added as the run adds them), and with no
//                calls, for the difference. Goal: <= 2 ms per frame with the 100 calls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/config/ConfigHolder.h"
#include "data/config/EvolutionConfigSO.h"
#include "data/config/GamePlayVariable.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/LayerReferenceSO.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"
#include "ui/screens/endgame/HudCampaign.h"

#include "LayerRoot.h"

using namespace eng;

namespace {

// An empty configuration folder: the bench sets the few assets it needs itself.
std::filesystem::path EmptyFolder() {
  auto path = std::filesystem::temp_directory_path() / "dovaleth-bench-hud-config";
  std::filesystem::create_directories(path);
  return path;
}

struct Hud {
  std::unique_ptr<World> world;
  ConfigHolder* holder = nullptr;
};

// A world showing the run HUD group, with a campaign era of 1,000 capacity levels of 50
// points, so points keep arriving without reaching the top.
std::unique_ptr<Hud> MakeHud() {
  auto hud = std::make_unique<Hud>();
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-hud";
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  hud->world = std::make_unique<World>(cfg);
  UiTypes::Register();
  WidgetTypes::Register();
  UiLayerTypes::Register();
  hud->world->Service<ConfigService>().LoadFolder(EmptyFolder());
  DataManager::PlayerData = std::make_shared<PlayerData>();
  DataManager::PlayerData->Currency = std::make_shared<Currency>();
  DataManager::PlayerData->LevelSaveData->TimeLineId = 1;
  DataManager::PlayerData->LevelSaveData->EraId = 1;
  hud->holder = ConfigHolder::Instance();
  auto evolution = std::make_shared<EvolutionConfigSO>();
  for (int i = 0; i < 1000; ++i) evolution->EvolutionLevels.push_back(EvolutionLevel{0, 50});
  evolution->OnValidate();
  hud_test::SetUpCampaign(*hud->holder, evolution);

  LayerManager* manager = MakeLayerRoot({LayerType::GamePlayLayer, LayerType::CapacityBar, LayerType::CurrencyLayer});
  bool shown = false;
  manager->ShowGamePlayLayer([&shown](LayerGroup&) { shown = true; });
  for (int i = 0; i < 10 && !shown; ++i) hud->world->Step();
  for (int i = 0; i < 30; ++i) hud->world->Step();
  return hud;
}

void RunFrames(benchmark::State& state, int callsPerFrame) {
  auto hud = MakeHud();
  GamePlayVariable& run = *hud->holder->GamePlayVariable;
  LayerManager* manager = LayerManager::Existing();
  LayerBase* bar = manager ? manager->GetLayerBase(LayerType::CapacityBar) : nullptr;
  if (bar == nullptr || !bar->IsActive()) {
    state.SkipWithError("the run HUD group did not show its capacity bar");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < callsPerFrame; ++i) run.ChangeEvolutionPointVariable(1);
    hud->world->Step();
    if (run.EvolutionVariable->Capacity > 900) {
      state.PauseTiming();
      run.EvolutionVariable->Capacity = 0;
      run.EvolutionVariable->ProgressPoint = 0;
      state.ResumeTiming();
    }
  }
  state.counters["calls/frame"] = callsPerFrame;
  hud.reset();
  DataManager::PlayerData.reset();
}

void BM_HudFrameWith100CapacityCalls(benchmark::State& state) { RunFrames(state, 100); }
BENCHMARK(BM_HudFrameWith100CapacityCalls)->Unit(benchmark::kMicrosecond);

void BM_HudFrameWithoutCalls(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_HudFrameWithoutCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
