// The shop's opening on the main thread, from the main menu with its bottom bar and currency
// bar, for a player with a 500-transaction history.
//   bench_shop -> frames from ShowShopLayer until its completion runs and main-thread us of the
//                 call and those frames: the first open in a session (the template parsed and
//                 cloned, every card set up) and a re-open (the layer reused, every card and
//                 title re-checking itself), with as many empty frames beside it and the
//                 difference; goals: first open within one 16.7 ms frame, re-open 2 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/MenuBenchScene.h"
#include "data/config/ConfigHolder.h"
#include "engine/core/GameObject.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/currency/CurrencyTypes.h"
#include "ui/screens/menu/MenuTypes.h"
#include "ui/screens/shop/UIShopTab.h"

#include "LayerRoot.h"

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;

struct ShopScene : MenuBenchScene {
  LayerManager* manager = nullptr;

  ShopScene() : MenuBenchScene("dovaleth-bench-shop", 2, 3) {
    MenuTypes::Register();
    CurrencyTypes::Register();
    StoreServiceTypes::Register();
    ConfigHolder::Instance();
    player->Currency->Gem = 500;
    auto& history = *player->TransactionDataList;
    for (int i = 0; i < 500; ++i) {
      auto t = std::make_shared<TransactionData>();
      t->ProductId = "com.dovaleth.gem" + std::to_string(i % 3 == 0 ? 1000 : 3300);
      t->TransactionId = "ORD." + std::to_string(i);
      history.push_back(t);
    }
    // The price texts come from the purchase service (its store not started: catalogue prices).
    GameObject::Create("Purchase")->AddComponent<PurchaseManager>();
    manager = MakeLayerRoot({LayerType::ShopLayer, LayerType::NavigationBarLayer, LayerType::CurrencyLayer});
    world->Step();
  }
  // Shows the shop and steps until its completion ran; the frames it took, or -1.
  int Open() {
    bool shown = false;
    manager->ShowShopLayer(UIShopTab::Gems, [&shown](LayerGroup&) { shown = true; });
    int frames = 0;
    while (!shown && frames < 30) {
      world->Step();
      ++frames;
    }
    return shown ? frames : -1;
  }
  double EmptyFrames(int frames) {
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) world->Step();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  }
};

struct Totals {
  double us = 0, frames = 0, empty = 0;
};

bool TimedOpen(benchmark::State& state, ShopScene& scene, Totals& totals) {
  const auto t0 = Clock::now();
  const int n = scene.Open();
  totals.us += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  state.PauseTiming();
  if (n < 0) state.SkipWithError("the shop did not open");
  totals.frames += n;
  totals.empty += scene.EmptyFrames(n < 0 ? 0 : n);
  return n >= 0;
}

void Report(benchmark::State& state, const Totals& t) {
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = t.frames / n;
  state.counters["us_open"] = t.us / n;
  state.counters["us_empty_frames"] = t.empty / n;
  state.counters["us_difference"] = (t.us - t.empty) / n;
}

void BM_ShopFirstOpen(benchmark::State& state) {
  Totals totals;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<ShopScene>();
    state.ResumeTiming();
    TimedOpen(state, *scene, totals);
    scene.reset();
    state.ResumeTiming();
  }
  Report(state, totals);
}
BENCHMARK(BM_ShopFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShopReopen(benchmark::State& state) {
  ShopScene scene;
  if (scene.Open() < 0) {
    state.SkipWithError("the shop did not open");
    return;
  }
  Totals totals;
  for (auto _ : state) {
    state.PauseTiming();
    scene.manager->CloseAllLayerGroups();
    scene.world->Step();
    state.ResumeTiming();
    TimedOpen(state, scene, totals);
    state.ResumeTiming();
  }
  Report(state, totals);
}
BENCHMARK(BM_ShopReopen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
