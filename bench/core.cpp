// Core frame overhead and template instantiation costs.
//   bench_core  -> us_per_frame for 10,000 objects with an empty Update each, beside an empty
//                  world's frame and the floor: one pass of 10,000 virtual calls on objects
//                  allocated one by one (goal: the Update cost at most 2x that floor);
//                  us_per_object for instantiate + destroy of 10-node templated objects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"

using namespace eng;

namespace {

struct EmptyUpdate : Component {
  void Update() override {}
};

struct Part : Component {
  float Speed = 1.f;
  int Hits = 3;
  std::string Label;
  Ref<GameObject> Next;
  ENG_FIELDS(Part, Speed, Hits, Label, Next)
  bool WantsUpdate() const override { return false; }
};

std::unique_ptr<World> MakeWorld() {
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-core";
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  return std::make_unique<World>(cfg);
}

// Wall time of the loop body, per iteration, in microseconds.
template <typename F>
double MicrosPerIteration(benchmark::State& state, F&& body) {
  using clock = std::chrono::steady_clock;
  double total = 0;
  for (auto _ : state) {
    const auto t0 = clock::now();
    body();
    total += std::chrono::duration<double, std::micro>(clock::now() - t0).count();
  }
  return total / static_cast<double>(state.iterations());
}

std::map<int, double> gFrameUs;  // objects -> us a frame
double gFloorUs = 0;

void BM_FrameOverhead(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = MakeWorld();
  for (int i = 0; i < count; ++i) GameObject::Create("O")->AddComponent<EmptyUpdate>();
  world->Step();  // Start
  const double us = MicrosPerIteration(state, [&] { world->Step(); });
  state.counters["us_per_frame"] = us;
  if (count > 0) state.counters["ns_per_object"] = us * 1000.0 / count;
  gFrameUs[count] = us;
}
BENCHMARK(BM_FrameOverhead)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor: objects with a virtual Update, each allocated on its own (as components are),
// called once each from a list of pointers.
struct FloorBase {
  virtual ~FloorBase() = default;
  virtual void Update() = 0;
  char body[96] = {};  // about a component's size
};
struct FloorEmpty final : FloorBase {
  void Update() override {}
};

void BM_VirtualUpdateFloor(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<FloorBase>> objects;
  std::vector<FloorBase*> list;
  for (int i = 0; i < count; ++i) {
    objects.push_back(std::make_unique<FloorEmpty>());
    list.push_back(objects.back().get());
  }
  const double us = MicrosPerIteration(state, [&] {
    for (FloorBase* o : list) {
      benchmark::DoNotOptimize(o);  // no devirtualising: the call stays a virtual call
      o->Update();
    }
  });
  state.counters["us_per_pass"] = us;
  gFloorUs = us;
}
BENCHMARK(BM_VirtualUpdateFloor)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A root with nine descendants (three branches of three), a Part on every node, each one
// referencing the next node of the tree.
OrderedJson TenNodeTemplate() {
  auto node = [](const std::string& name, const std::string& next) {
    OrderedJson n = {{"name", name}};
    n["components"] = OrderedJson::array(
        {OrderedJson{{"type", "Part"}, {"Speed", 2.5}, {"Hits", 7}, {"Label", name}, {"Next", next}}});
    return n;
  };
  OrderedJson root = node("Root", "B0");
  root["children"] = OrderedJson::array();
  for (int b = 0; b < 3; ++b) {
    OrderedJson branch = node("B" + std::to_string(b), b < 2 ? "../B" + std::to_string(b + 1) : "..");
    branch["children"] = OrderedJson::array();
    for (int l = 0; l < 2; ++l) branch["children"].push_back(node("L" + std::to_string(l), ".."));
    root["children"].push_back(branch);
  }
  return root;
}

void BM_InstantiateAndDestroy(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = MakeWorld();
  RegisterComponent<Part>("Part");
  auto t = Template::FromJson(TenNodeTemplate(), "bench");
  if (!t || t->nodeCount() != 10) {
    state.SkipWithError("template did not parse");
    return;
  }
  std::vector<GameObject*> made(static_cast<std::size_t>(count));
  const double us = MicrosPerIteration(state, [&] {
    for (auto& g : made) g = Instantiate(*t);
    for (auto* g : made) Object::DestroyImmediate(g);
  });
  state.counters["us_per_object"] = us / count;
  state.counters["us_per_batch"] = us;
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CloneAndDestroy(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto world = MakeWorld();
  RegisterComponent<Part>("Part");
  auto t = Template::FromJson(TenNodeTemplate(), "bench");
  GameObject* original = Instantiate(*t);
  std::vector<GameObject*> made(static_cast<std::size_t>(count));
  const double us = MicrosPerIteration(state, [&] {
    for (auto& g : made) g = Instantiate(original);
    for (auto* g : made) Object::DestroyImmediate(g);
  });
  state.counters["us_per_object"] = us / count;
}
BENCHMARK(BM_CloneAndDestroy)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gFrameUs.count(0) && gFrameUs.count(10000) && gFloorUs > 0) {
    const double updates = gFrameUs[10000] - gFrameUs[0];
    std::printf("10,000 empty Updates: %.1f us a frame (an empty world's frame %.1f us), %.1f us of Updates;\n"
                "  one pass of 10,000 virtual calls %.1f us: %.2fx the floor (goal <= 2x)\n",
                gFrameUs[10000], gFrameUs[0], updates, gFloorUs, updates / gFloorUs);
  }
  return 0;
}
