// Lifecycle costs that must grow linearly with the scene.
//   bench_lifecycle -> ms to destroy N roots one by one, to destroy N children of one parent
//                      one by one and to re-parent N children one by one from one parent to
//                      another (a pool container), each oldest first, newest first and in a
//                      shuffled order; to unload a scene of N roots and a scene of one root
//                      holding N children; at 10k and 20k; then the 20k/10k ratio of each
//                      (linear is 2.0, the goal is at most 2.1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

struct Payload : Component {
  bool WantsUpdate() const override { return false; }
};

// The order the objects are destroyed or moved in: as made, the reverse, or shuffled (fixed seed).
enum Order { kOldestFirst = 0, kNewestFirst = 1, kShuffled = 2 };
const char* const kOrderSuffix[] = {"", "_newest", "_shuffled"};

// Puts v[from..] in the order `order` asks for.
void Arrange(std::vector<Ref<GameObject>>& v, std::size_t from, int order) {
  auto first = v.begin() + static_cast<std::ptrdiff_t>(from);
  if (order == kNewestFirst) std::reverse(first, v.end());
  if (order == kShuffled) {
    std::mt19937 rng(20270101u);
    std::shuffle(first, v.end(), rng);
  }
}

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

// Runs `setup` untimed and `work` timed each iteration; records the mean in ms. The order
// applies to the objects from `first` on.
template <typename Setup, typename Work>
void Measure(benchmark::State& state, const char* name, std::size_t first, Setup&& setup, Work&& work) {
  using clock = std::chrono::steady_clock;
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = MakeWorld();
    auto objects = setup(static_cast<int>(state.range(0)));
    Arrange(objects, first, static_cast<int>(state.range(1)));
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
  const auto order = static_cast<std::size_t>(state.range(1));
  Figures()[std::string(name) + kOrderSuffix[order] + "/" + std::to_string(state.range(0))] = ms;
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
  Measure(state, "destroy_roots", 0, Roots, [](std::vector<Ref<GameObject>>& v) {
    for (auto& g : v) Object::DestroyImmediate(g);
  });
}

void BM_DestroyChildrenOneByOne(benchmark::State& state) {
  Measure(state, "destroy_children", 2, Children, [](std::vector<Ref<GameObject>>& v) {
    for (std::size_t i = 2; i < v.size(); ++i) Object::DestroyImmediate(v[i]);
  });
}

void BM_ReparentChildren(benchmark::State& state) {
  Measure(state, "reparent_children", 2, Children, [](std::vector<Ref<GameObject>>& v) {
    Transform* to = v[1]->transform();
    for (std::size_t i = 2; i < v.size(); ++i) v[i]->transform()->SetParent(to, false);
  });
}

// A scene of N roots, or of one root holding N children, loaded additively; the returned
// handles are its roots (none of them is re-ordered: a scene unloads in its own order).
std::vector<Ref<GameObject>> SceneOf(int roots, int children) {
  SceneManager::RegisterScene("Pool", [roots, children](Scene&) {
    for (int i = 0; i < roots; ++i) {
      Ref<GameObject> root = GameObject::Create("Root");
      root->AddComponent<Payload>();
      for (int k = 0; k < children; ++k) GameObject::Create("Child", root->transform())->AddComponent<Payload>();
    }
  });
  SceneManager::LoadScene("Pool", LoadSceneMode::Additive);
  std::vector<Ref<GameObject>> out;
  for (GameObject* g : SceneManager::GetSceneByName("Pool")->GetRootGameObjects()) out.emplace_back(g);
  return out;
}

void BM_UnloadSceneOfRoots(benchmark::State& state) {
  Measure(
      state, "unload_roots", 0, [](int n) { return SceneOf(n, 0); },
      [](std::vector<Ref<GameObject>>&) { SceneManager::UnloadScene("Pool"); });
}

void BM_UnloadSceneOfOneTree(benchmark::State& state) {
  Measure(
      state, "unload_tree", 0, [](int n) { return SceneOf(1, n); },
      [](std::vector<Ref<GameObject>>&) { SceneManager::UnloadScene("Pool"); });
}

void Sizes(benchmark::internal::Benchmark* b, std::initializer_list<int> orders) {
  for (int order : orders)
    for (int n : {10000, 20000}) b->Args({n, order});
  b->ArgNames({"n", "order"})->Unit(benchmark::kMillisecond)->Iterations(5);
}
void EveryOrder(benchmark::internal::Benchmark* b) { Sizes(b, {kOldestFirst, kNewestFirst, kShuffled}); }
void SceneOrder(benchmark::internal::Benchmark* b) { Sizes(b, {kOldestFirst}); }

BENCHMARK(BM_DestroyRootsOneByOne)->Apply(EveryOrder);
BENCHMARK(BM_DestroyChildrenOneByOne)->Apply(EveryOrder);
BENCHMARK(BM_ReparentChildren)->Apply(EveryOrder);
BENCHMARK(BM_UnloadSceneOfRoots)->Apply(SceneOrder);
BENCHMARK(BM_UnloadSceneOfOneTree)->Apply(SceneOrder);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-28s %10s %10s %8s\n", "work", "10k ms", "20k ms", "20k/10k");
  for (const char* base : {"destroy_roots", "destroy_children", "reparent_children", "unload_roots", "unload_tree"}) {
    for (const char* suffix : kOrderSuffix) {
      const std::string name = std::string(base) + suffix;
      const auto& f = Figures();
      auto a = f.find(name + "/10000");
      auto b = f.find(name + "/20000");
      if (a == f.end() || b == f.end()) continue;
      std::printf("%-28s %10.3f %10.3f %8.2f%s\n", name.c_str(), a->second, b->second, b->second / a->second,
                  b->second / a->second <= 2.1 ? "" : "  (above 2.1)");
    }
  }
  return 0;
}
