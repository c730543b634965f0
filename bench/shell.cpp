// Application shell figures: main-thread dispatcher throughput with 8 producers feeding one
// main-thread drain (actions/s), the cost of one bus event raise with 100 handlers (ns) and of
// one handler joining and leaving beside many others,
// beside the engine's own Event and the ActionSealed hub as peers.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/ActionSealed.h"
#include "framework/shell/BusEvent.h"
#include "framework/shell/GameTimeManager.h"

namespace {

void BM_DispatcherEightProducersOneDrain(benchmark::State& state) {
  constexpr int kProducers = 8;
  const int perProducer = static_cast<int>(state.range(0));
  std::int64_t total = 0;
  for (auto _ : state) {
    std::atomic<int> done{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
      producers.emplace_back([&] {
        while (!go.load(std::memory_order_acquire)) {
        }
        for (int i = 0; i < perProducer; ++i)
          GameTimeManager::ExecuteOnMainThread([&done] { done.fetch_add(1, std::memory_order_relaxed); });
      });
    go.store(true, std::memory_order_release);
    const int want = kProducers * perProducer;
    while (done.load(std::memory_order_relaxed) < want) GameTimeManager::Drain();
    for (auto& t : producers) t.join();
    total += want;
  }
  state.SetItemsProcessed(total);
  state.counters["actions/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DispatcherEightProducersOneDrain)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Listener : eng::Component {
  int hits = 0;
  void OnEvent() { ++hits; }
};

struct Listeners {
  eng::World world;
  std::vector<Listener*> list;
  Listeners() {
    for (int i = 0; i < 100; ++i) list.push_back(eng::GameObject::Create("listener")->AddComponent<Listener>());
  }
};

void BM_BusRaise100OwnedHandlers(benchmark::State& state) {
  Listeners l;
  BusEvent<> bus;
  for (Listener* x : l.list) bus.Add(x, &Listener::OnEvent);
  for (auto _ : state) bus.Invoke();
  benchmark::DoNotOptimize(l.list.front()->hits);
}
BENCHMARK(BM_BusRaise100OwnedHandlers);

void BM_BusRaise100PlainHandlers(benchmark::State& state) {
  BusEvent<> bus;
  int hits = 0;
  for (int i = 0; i < 100; ++i) bus.Add(kUnowned, [&hits] { ++hits; });
  for (auto _ : state) bus.Invoke();
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_BusRaise100PlainHandlers);

// One object joining and leaving a bus member that already has range(0) other hearers, as
// units do when they spawn and return; the cost should not grow with the hearers.
void BM_BusAddRemoveBesideOthers(benchmark::State& state) {
  BusEvent<> bus;
  int hits = 0;
  for (int i = 0; i < state.range(0); ++i) bus.Add(kUnowned, [&hits] { ++hits; });
  for (auto _ : state) bus.Remove(bus.Add(kUnowned, [&hits] { ++hits; }));
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_BusAddRemoveBesideOthers)->Arg(10)->Arg(1000)->Arg(5000);

void BM_PeerEngineEvent100Handlers(benchmark::State& state) {
  eng::Event<> ev;
  int hits = 0;
  for (int i = 0; i < 100; ++i) ev.Add([&hits] { ++hits; });
  for (auto _ : state) ev.Invoke();
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PeerEngineEvent100Handlers);

void BM_PeerActionSealed100OwnedHandlers(benchmark::State& state) {
  Listeners l;
  ActionSealed<> hub;
  for (Listener* x : l.list) hub.Register(x, &Listener::OnEvent);
  for (auto _ : state) hub.Invoke();
  benchmark::DoNotOptimize(l.list.front()->hits);
}
BENCHMARK(BM_PeerActionSealed100OwnedHandlers);

}  // namespace

BENCHMARK_MAIN();
