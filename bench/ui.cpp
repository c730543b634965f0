// UI tree costs.
//   bench_ui -> us per layout rebuild of a 1,000-node tree with 100 layout groups (one leaf
//               changed, the registry rebuilds the dirty root; and a forced full rebuild);
//               ms to mark 1k / 2k / 4k / 8k layout roots dirty in one frame (linear: 8k
//               within about twice 4k);
//               us per tap resolved through 50 stacked canvases (raycast only, and a whole
//               press and release through the event system).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/UiCanvasSystem.h"

using namespace eng;

namespace {

std::unique_ptr<World> MakeWorld() {
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-ui";
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  return std::make_unique<World>(cfg);
}

RectTransform* RectNode(const std::string& name, Transform* parent) {
  return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

struct LayoutTree {
  RectTransform* root = nullptr;
  std::vector<LayoutElement*> leaves;
  int nodes = 0, groups = 0;
};

// A vertical root group holding 99 horizontal rows of 9 leaves and 9 leaves of its own:
// 1,000 rect nodes, 100 groups.
LayoutTree BuildLayoutTree() {
  LayoutTree t;
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  t.root = RectNode("Root", canvasGo->transform());
  t.root->SetSizeDelta({1000, 20000});
  t.root->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 4;
  t.nodes = 1;
  t.groups = 1;
  auto leaf = [&](Transform* parent, int i) {
    RectTransform* r = RectNode("Leaf" + std::to_string(i), parent);
    LayoutElement* le = r->gameObject()->AddComponent<LayoutElement>();
    le->SetPreferredWidth(40.f + static_cast<float>(i % 7));
    le->SetPreferredHeight(30.f);
    le->SetFlexibleWidth(static_cast<float>(i % 3));
    t.leaves.push_back(le);
    ++t.nodes;
  };
  for (int row = 0; row < 99; ++row) {
    RectTransform* r = RectNode("Row" + std::to_string(row), t.root);
    HorizontalLayoutGroup* h = r->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 2;
    h->childForceExpandWidth = false;
    ++t.nodes;
    ++t.groups;
    for (int i = 0; i < 9; ++i) leaf(r, row * 9 + i);
  }
  for (int i = 0; i < 9; ++i) leaf(t.root, 891 + i);
  UiCanvasSystem::Current()->Update();
  return t;
}

void BM_LayoutRebuildAfterOneChange(benchmark::State& state) {
  auto world = MakeWorld();
  LayoutTree t = BuildLayoutTree();
  UiCanvasSystem* sys = UiCanvasSystem::Current();
  int k = 0;
  for (auto _ : state) {
    t.leaves[static_cast<std::size_t>(k % 900)]->SetPreferredWidth(40.f + static_cast<float>(k % 11));
    ++k;
    sys->Update();
  }
  state.counters["nodes"] = t.nodes;
  state.counters["groups"] = t.groups;
  state.counters["us_per_rebuild"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutRebuildAfterOneChange)->Unit(benchmark::kMicrosecond);

void BM_LayoutForcedFullRebuild(benchmark::State& state) {
  auto world = MakeWorld();
  LayoutTree t = BuildLayoutTree();
  for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(t.root);
  state.counters["us_per_rebuild"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutForcedFullRebuild)->Unit(benchmark::kMicrosecond);

// `roots` separate layout roots (a horizontal group with one leaf each) under one canvas,
// every one marked dirty in one frame, as a list refresh or a language change does. Only the
// marking is timed; the rebuild that follows is not.
void BM_LayoutMarkManyRoots(benchmark::State& state) {
  auto world = MakeWorld();
  const int roots = static_cast<int>(state.range(0));
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  std::vector<RectTransform*> leaves;
  for (int i = 0; i < roots; ++i) {
    RectTransform* g = RectNode("Group" + std::to_string(i), canvasGo->transform());
    g->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* leaf = RectNode("Leaf", g);
    leaf->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(40.f);
    leaves.push_back(leaf);
  }
  UiCanvasSystem* sys = UiCanvasSystem::Current();
  sys->Update();
  for (auto _ : state) {
    for (RectTransform* leaf : leaves) LayoutRebuilder::MarkLayoutForRebuild(leaf);
    state.PauseTiming();
    sys->Update();
    state.ResumeTiming();
  }
  state.counters["roots"] = roots;
  state.counters["ms_to_mark"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutMarkManyRoots)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// 50 root canvases, each with 20 full-screen-ish graphics that do not take rays except on
// the bottom canvas, whose button is the one hit: every canvas is walked.
struct Stack {
  Button* target = nullptr;
  int clicks = 0;
};

Stack BuildCanvasStack() {
  Stack s;
  for (int c = 0; c < 50; ++c) {
    GameObject* cg = GameObject::CreateWith<RectTransform>("Canvas" + std::to_string(c));
    cg->AddComponent<Canvas>()->SetSortingOrder(c);
    cg->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < 20; ++i) {
      RectTransform* r = RectNode("G" + std::to_string(i), cg->transform());
      r->SetSizeDelta({1000, 1800});
      Graphic* g = r->gameObject()->AddComponent<Graphic>();
      const bool hit = c == 0 && i == 19;
      g->SetRaycastTarget(hit);
      if (hit) s.target = r->gameObject()->AddComponent<Button>();
    }
  }
  UiCanvasSystem::Current()->Update();
  return s;
}

void BM_TapRaycastThrough50Canvases(benchmark::State& state) {
  auto world = MakeWorld();
  Stack s = BuildCanvasStack();
  EventSystem* es = EventSystem::current();
  for (auto _ : state) {
    RaycastResult r = es->RaycastTop({540, 960});
    benchmark::DoNotOptimize(r.graphic);
  }
  state.counters["us_per_tap"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_TapRaycastThrough50Canvases)->Unit(benchmark::kMicrosecond);

void BM_TapPressAndReleaseThrough50Canvases(benchmark::State& state) {
  auto world = MakeWorld();
  Stack s = BuildCanvasStack();
  s.target->onClick.AddListener([&s] { ++s.clicks; });
  EventSystem* es = EventSystem::current();
  InputState* in = InputState::Current();
  for (auto _ : state) {
    in->BeginFrame();
    in->PointerDown(0, {540, 960});
    es->Process();
    in->BeginFrame();
    in->PointerUp(0, {540, 960});
    es->Process();
  }
  if (s.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap missed the button");
  state.counters["us_per_tap"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_TapPressAndReleaseThrough50Canvases)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
