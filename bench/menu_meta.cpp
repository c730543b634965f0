// Main-menu refresh costs on the main thread, with the shipped main-menu template (its four
// upgrade buttons, the extra-cards button, the hero wheel and the older widgets) live.
//   bench_menu_meta -> one raise of the main menu's initialisation (every widget refreshes):
//                      us and heap allocations per raise; goal 1 ms.
//                      One Cash change (the upgrade buttons test their prices again): us and
//                      allocations per change; goal 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/MenuBenchScene.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

namespace {

struct MenuScene : MenuBenchScene {
  MenuScene() : MenuBenchScene("dovaleth-bench-menu-meta", 1, 3) {
    player->Currency->Cash = 50000;
    player->WheelData = std::make_shared<WheelData>();
    player->WheelData->CardCount = 1;
    player->WheelData->CardLevel = 1;
    Show("ui/layers/MainMenuLayer.json");
    Step();
  }
};

template <typename F>
void Measure(benchmark::State& state, F&& work) {
  MenuScene s;
  MeasureEach(state, 1000, work);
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
