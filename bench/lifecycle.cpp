// Lifecycle costs that must grow linearly with the scene.
//   bench_lifecycle -> ms to destroy N roots one by one (oldest first), to destroy N children
//                      of one parent one by one, and to re-parent N children one by one from
//                      one parent to another (a pool container), at 10k and 20k; then the
//                      20k/10k ratio of each (linear is 2.0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

struct Payload : Component {
  bool WantsUpdate() const override { return false; }
};

std::map<std::string, double>& Figures() {
  static std::map<std::string, double> f;
  return f;
}

std::unique_ptr<World> MakeWorld() {
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-lifecycle";
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  return std::make_unique<World>(cfg);
}

// Runs `setup` untimed and `work` timed each iteration; records the mean in ms.
template <typename Setup, typename Work>
void Measure(benchmark::State& state, const char* name, Setup&& setup, Work&& work) {
  using clock = std::chrono::steady_clock;
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = MakeWorld();
    auto objects = setup(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    const auto t0 = clock::now();
    work(objects);
    total += std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    state.PauseTiming();
    objects.clear();
    world.reset();
    state.ResumeTiming();
  }
  const double ms = total / static_cast<double>(state.iterations());
  state.counters["ms"] = ms;
  Figures()[std::string(name) + "/" + std::to_string(state.range(0))] = ms;
}

std::vector<Ref<GameObject>> Roots(int n) {
  std::vector<Ref<GameObject>> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    Ref<GameObject> g = GameObject::Create("Root");
    g->AddComponent<Payload>();
    out.push_back(g);
  }
  return out;
}

// Element 0 and 1 are the two parents; the rest are the children of the first.
std::vector<Ref<GameObject>> Children(int n) {
  std::vector<Ref<GameObject>> out;
  out.reserve(static_cast<std::size_t>(n) + 2);
  out.push_back(GameObject::Create("Pool"));
  out.push_back(GameObject::Create("Other"));
  for (int i = 0; i < n; ++i) {
    Ref<GameObject> g = GameObject::Create("Child", out[0]->transform());
    g->AddComponent<Payload>();
    out.push_back(g);
  }
  return out;
}

void BM_DestroyRootsOneByOne(benchmark::State& state) {
  Measure(state, "destroy_roots", Roots, [](std::vector<Ref<GameObject>>& v) {
    for (auto& g : v) Object::DestroyImmediate(g);
  });
}

void BM_DestroyChildrenOneByOne(benchmark::State& state) {
  Measure(state, "destroy_children", Children, [](std::vector<Ref<GameObject>>& v) {
    for (std::size_t i = 2; i < v.size(); ++i) Object::DestroyImmediate(v[i]);
  });
}

void BM_ReparentChildren(benchmark::State& state) {
  Measure(state, "reparent_children", Children, [](std::vector<Ref<GameObject>>& v) {
    Transform* to = v[1]->transform();
    for (std::size_t i = 2; i < v.size(); ++i) v[i]->transform()->SetParent(to, false);
  });
}

BENCHMARK(BM_DestroyRootsOneByOne)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DestroyChildrenOneByOne)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReparentChildren)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-20s %10s %10s %8s\n", "work", "10k ms", "20k ms", "20k/10k");
  for (const char* name : {"destroy_roots", "destroy_children", "reparent_children"}) {
    const auto& f = Figures();
    auto a = f.find(std::string(name) + "/10000");
    auto b = f.find(std::string(name) + "/20000");
    if (a == f.end() || b == f.end()) continue;
    std::printf("%-20s %10.3f %10.3f %8.2f%s\n", name, a->second, b->second, b->second / a->second,
                b->second / a->second <= 2.3 ? "" : "  (above 2.3)");
  }
  return 0;
}
