// The capacity economy's per-frame work.
//   bench_conveyor -> belts: one frame of two lanes carrying 400 units (200 each, riding with
//                     their spacing), in us and heap allocations per frame;
//                     bricks: one frame with 100 bricks in flight (fall, bounce, flight to the
//                     capacity bar; a brick that arrives is thrown again), in us and heap
//                     allocations per frame; the same frame with no brick in the world, for
//                     what the frame itself costs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/PoolSystem.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/items/BrickFallMotion.h"
#include "gameplay/items/CapacityBrick.h"
#include "gameplay/items/CapacityIncreaseGate.h"
#include "gameplay/items/ConveyorManager.h"
#include "gameplay/wheel/CharacterUnit.h"

namespace {
// Measures the cost of a frame by reading an allocation counter, and in most cases a steady clock,
// on both sides of the measured call. The replaced operator new feeds that counter for the whole
// program, so allocations on other threads during a frame count as well. Each benchmark makes its
// own World first, fills it if needed, and runs some frames before measuring. The belt benchmark
// calls the conveyor's Tick directly, while the other two step the whole World.
std::atomic<long long> g_allocations{0};
}  // namespace

// The default array and nothrow forms forward to this one, so they are counted too; direct malloc
// calls are not. Relaxed order is enough for a plain running total.
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would turn a legal zero-size request into bad_alloc, so at
  // least one byte is asked for.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both delete forms must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace eng;

namespace {

// The component types are registered before the World is built. The fixed step makes every frame
// simulate 1/60 s, however long it takes to run.
std::unique_ptr<World> MakeWorld() {
  GameplayTypes::Register();
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-conveyor";
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  return std::make_unique<World>(cfg);
}

void BM_TwoLanes400Units(benchmark::State& state) {
  auto world = MakeWorld();
  ConveyorManager* conveyor = GameObject::Create("Conveyor")->AddComponent<ConveyorManager>().Get();
  conveyor->lanes.resize(2);
  conveyor->lanes[1].beltXOffset = 8.5f;
  // One gate far down the road: every unit rides towards it for the whole run.
  GameObject* gateObject = GameObject::Create("Gate");
  gateObject->transform()->SetPosition({0.f, 0.f, 1e7f});
  auto* gate = gateObject->AddComponent<CapacityIncreaseGate>().Get();
  gate->slots.emplace_back(gateObject->transform());
  std::vector<Ref<ItemUnit>> road{gate};
  // Both lanes get the same road with its single gate.
  conveyor->SetGatePositions(road, 0);
  conveyor->SetGatePositions(road, 1);

  GameObject* soldier = GameObject::Create("Soldier");
  // Switched off before the component is added: this object is only the template that the pool
  // copies.
  soldier->SetActive(false);
  const CharacterUnit* unitTemplate = soldier->AddComponent<CharacterUnit>().Get();
  // Two batches of 200, each spawned at a single point. The check further down adds both lanes
  // together, so it proves the total of 400 and not an even split.
  for (float x : {-8.f, 8.f}) {
    std::vector<Ref<CharacterUnit>> units;
    for (int i = 0; i < 200; ++i)
      units.emplace_back(Pools::PoolSystem::Spawn(unitTemplate, Vector3(x, 0.f, 0.f), kIdentityRotation));
    conveyor->AddCharactersToBelt(units, {x, 0.f, 0.f});
  }
  // Past the entry jumps: steady riding.
  for (int i = 0; i < 60; ++i) conveyor->Tick(1.f / 60.f);
  if (conveyor->lanes[0].Count + conveyor->lanes[1].Count != 400) state.SkipWithError("units missing");

  long long allocations = 0;
  double micros = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    // Ticking the conveyor alone keeps the rest of a World frame out of the figures.
    conveyor->Tick(1.f / 60.f);
    micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    allocations += g_allocations.load() - before;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = micros / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  // A total that includes the setup, not a per-frame value like the two above.
  state.counters["records_made"] = conveyor->ItemsMade();
}

void BM_HundredBricksInFlight(benchmark::State& state) {
  auto world = MakeWorld();
  GameObject* pillar = GameObject::Create("Pillar");
  std::vector<CapacityBrick*> bricks;
  for (int i = 0; i < 100; ++i) {
    GameObject* go = GameObject::Create("Brick", pillar->transform());
    // Places the bricks on a rising spiral of radius 1, about 21 to a turn: brick 0 at height 0.2,
    // brick 99 at 0.2 + 3.96 = 4.16.
    go->transform()->SetLocalPosition({std::cos(i * 0.3f), 0.2f + 0.04f * i, std::sin(i * 0.3f)});
    go->AddComponent<BrickFallMotion>();
    bricks.push_back(go->AddComponent<CapacityBrick>().Get());
  }
  // Throws only the bricks whose motion has ended, so it can be called at any time without
  // restarting one in flight. A brick is made active again before its fall starts, and it falls
  // from its present local position, not from its place on the spiral.
  auto throwAll = [&] {
    for (CapacityBrick* b : bricks) {
      BrickFallMotion* m = b->brickFallMotion.Get();
      if (m->IsActivated()) continue;
      b->gameObject()->SetActive(true);
      b->StartFall(b->transform()->localPosition());
    }
  };
  throwAll();
  // The first frame after the throw stays out of the measurement.
  world->Step();
  int inFlight = 0;
  long long allocations = 0;
  double micros = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    world->Step();
    micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    allocations += g_allocations.load() - before;
    // Counting and throwing again happen after both readings are taken and with the library's
    // timer paused, so neither adds to the figures. Bricks that ended in this frame are back in
    // flight before the next one is measured.
    state.PauseTiming();
    inFlight = 0;
    for (CapacityBrick* b : bricks) inFlight += b->brickFallMotion->IsActivated() ? 1 : 0;
    if (inFlight < 100) throwAll();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = micros / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}

// The baseline to subtract from the brick figures. It keeps no clock of its own, so its time is
// the one the library reports.
void BM_EmptyFrame(benchmark::State& state) {
  auto world = MakeWorld();
  world->Step();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    world->Step();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

// The library picks the iteration count; the per-frame counters divide by it, so they hold for any
// count.
BENCHMARK(BM_TwoLanes400Units)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HundredBricksInFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
