// Main-menu refresh costs on the main thread, with the shipped main-menu template (its four
// upgrade buttons, the extra-cards button, the hero wheel and the older widgets) live.
//   bench_menu_meta -> one raise of the main menu's initialisation (every widget refreshes):
//                      us and heap allocations per raise; goal 1 ms.
//                      One Cash change (the upgrade buttons test their prices again): us and
//                      allocations per change; goal 1 ms.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;

struct MenuScene {
  std::unique_ptr<World> world;

  MenuScene() {
    WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-menu-meta";
    cfg.fixedStep = 1.f / 60.f;
    cfg.clock = std::make_shared<ManualClock>();
    world = std::make_unique<World>(cfg);
    UiTypes::Register();
    WidgetTypes::Register();
    UiLayerTypes::Register();
    auto player = std::make_shared<PlayerData>();
    player->Currency = std::make_shared<Currency>();
    player->Currency->Cash = 50000;
    player->LevelSaveData->TimeLineId = player->LevelSaveData->TimeLineIdDisplay = 1;
    player->LevelSaveData->EraId = 3;
    player->WheelData = std::make_shared<WheelData>();
    player->WheelData->CardCount = 1;
    player->WheelData->CardLevel = 1;
    DataManager::PlayerData = player;
    GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    std::string error;
    auto t = Template::Load((Application::assetsPath() / "ui/layers/MainMenuLayer.json").string(), &error);
    GameObject* menu = t ? Instantiate(*t, canvasGo->transform()).Get() : nullptr;
    if (menu) menu->SetActive(true);
    for (int i = 0; i < 10; ++i) world->Step();
  }
  ~MenuScene() { DataManager::PlayerData.reset(); }
};

template <typename F>
void Measure(benchmark::State& state, F&& work) {
  MenuScene s;
  work();  // warm
  double seconds = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long a0 = g_allocations.load();
    const auto t0 = Clock::now();
    work();
    const double took = std::chrono::duration<double>(Clock::now() - t0).count();
    allocations += g_allocations.load() - a0;
    seconds += took;
    state.SetIterationTime(took);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["us_each"] = seconds * 1e6 / n;
  state.counters["allocs_each"] = static_cast<double>(allocations) / n;
  state.counters["goal_us"] = 1000;
}

void BM_MainMenuInitRaise(benchmark::State& state) { Measure(state, [] { UIMainMenuLayer::OnLayerInit.Invoke(); }); }
BENCHMARK(BM_MainMenuInitRaise)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CashChange(benchmark::State& state) {
  int step = 0;
  Measure(state, [&step] { DataManager::ChangeCash((++step % 2) ? 7 : -7, true, false); });
}
BENCHMARK(BM_CashChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
