// Layer stack costs.
//   bench_layers -> us to clone each authored layer template the first time its layer opens
//                   (the template parsed already, as after the first open in a session);
//                   us to parse and clone it in a fresh world (the very first open);
//                   main-thread us of one show request: the call and the three frames of its
//                   pipeline, with the cost of three empty frames beside it and the difference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/LayerReferenceSO.h"
#include "ui/framework/UiLayerTypes.h"

#include "LayerRoot.h"

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<World> MakeWorld() {
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-layers";
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  auto world = std::make_unique<World>(cfg);
  UiTypes::Register();
  UiLayerTypes::Register();
  return world;
}

// A canvas with the layer root; the manager reads the shipped reference rows.
LayerManager* MakeManager() { return MakeLayerRoot({LayerType::PopupConfirmLayer, LayerType::PopupFeedbackLayer}); }

std::string PathOf(const std::string& address) {
  return (Application::assetsPath() / (address + ".json")).string();
}

const std::vector<std::string>& Authored() {
  static const std::vector<std::string> list = {"ui/layers/PopupConfirmLayer", "ui/layers/PopupFeedbackLayer"};
  return list;
}

void SetUs(benchmark::State& state, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FirstOpenClone(benchmark::State& state) {
  const std::string address = Authored()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(address);
  auto world = MakeWorld();
  LayerManager* manager = MakeManager();
  std::string error;
  auto t = Template::Load(PathOf(address), &error);
  if (!t) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    Ref<GameObject> go = Instantiate(*t, manager->transform());
    benchmark::DoNotOptimize(go.Get());
    state.PauseTiming();
    Object::DestroyImmediate(go.Get());
    state.ResumeTiming();
  }
  state.counters["nodes"] = static_cast<double>(t->nodeCount());
  SetUs(state, "us_per_clone");
}
BENCHMARK(BM_FirstOpenClone)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_FirstOpenParseAndClone(benchmark::State& state) {
  const std::string address = Authored()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(address);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = MakeWorld();
    LayerManager* manager = MakeManager();
    state.ResumeTiming();
    std::string error;
    auto t = Template::Load(PathOf(address), &error);
    Ref<GameObject> go = t ? Instantiate(*t, manager->transform()) : Ref<GameObject>();
    benchmark::DoNotOptimize(go.Get());
    state.PauseTiming();
    if (!go) state.SkipWithError(error.c_str());
    world.reset();
    state.ResumeTiming();
  }
  SetUs(state, "us_per_first_open");
}
BENCHMARK(BM_FirstOpenParseAndClone)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// A confirm popup over nothing, shown and closed again; the popup's layer exists after the
// first open, as it does for every later show in a session.
void BM_ShowRequestMainThread(benchmark::State& state) {
  auto world = MakeWorld();
  LayerManager* manager = MakeManager();
  auto data = std::make_shared<PopupConfirmLayerData>();
  data->Title = "Leave the run?";
  data->Content = "Your progress will be lost.";
  manager->hasLayerRoot = false;
  manager->ShowPopupConfirmLayer(data);
  for (int i = 0; i < 4; ++i) world->Step();
  manager->CloseLastLayerGroup();
  world->Step();
  double withRequest = 0, empty = 0;
  int shown = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    manager->ShowPopupConfirmLayer(data, [&shown](LayerGroup&) { ++shown; });
    world->Step();
    world->Step();
    world->Step();
    const auto t1 = Clock::now();
    manager->CloseLastLayerGroup();
    world->Step();
    const auto t2 = Clock::now();
    world->Step();
    world->Step();
    world->Step();
    const auto t3 = Clock::now();
    const double a = std::chrono::duration<double>(t1 - t0).count();
    withRequest += a;
    empty += std::chrono::duration<double>(t3 - t2).count();
    state.SetIterationTime(a);
  }
  if (shown != static_cast<int>(state.iterations())) state.SkipWithError("a request did not complete in three frames");
  const double n = static_cast<double>(state.iterations());
  state.counters["us_request_and_3_frames"] = withRequest / n * 1e6;
  state.counters["us_3_empty_frames"] = empty / n * 1e6;
  state.counters["us_request"] = (withRequest - empty) / n * 1e6;
}
BENCHMARK(BM_ShowRequestMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
