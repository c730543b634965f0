// The road and camera of a level.
//   bench_road -> content spawn: an 80-placement content spawned over its frames, in us and
//                 heap allocations per placement (every spawn first clears the pools, so each
//                 placement is a fresh copy of its template); the same placements taken from
//                 warm pools (returned, not cleared); road rebuild: one map's segment and
//                 scenery, in us; camera: one late update of the follower (following, and
//                 blending), in us.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/PoolExtensions.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/FollowPlayerCameraState.h"
#include "gameplay/map/MapContentGenerator.h"
#include "gameplay/map/MapGenerator.h"
#include "gameplay/map/TemplateLibrary.h"


using namespace eng;

namespace {

// Content() builds exactly this many placements. BM_ContentSpawn checks the spawner's object count
// against it, and both spawn benchmarks divide their totals by it.
constexpr int kPlacements = 80;

// The caller must hold the returned World for the whole benchmark. Each benchmark declares it
// first, so it is destroyed after the locals that refer to its objects.
std::unique_ptr<World> MakeWorld() {
  GameplayTypes::Register();
  WorldConfig cfg;
  cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-road";
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  return std::make_unique<World>(cfg);
}

// Everything derives from the index, so each run spawns the same content. Placement 7, for
// example, is a StoneWall at 28 along the map with an x offset of 0 (7 % 5 - 2) and 5 max hp (5 +
// 7 % 7).
std::shared_ptr<ContentDataSO> Content() {
  auto content = std::make_shared<ContentDataSO>();
  for (int i = 0; i < kPlacements; ++i) {
    SpawnableObject s;
    s.Prefab.Address = i % 2 ? "templates/items/StoneWall" : "templates/items/Rock";
    s.PositionOnMap = 4.f * static_cast<float>(i);
    s.PositionOffset = {static_cast<float>(i % 5) - 2.f, 0.f, 0.f};
    // A new override for each placement: the list keeps a shared pointer, so one object reused
    // across the loop would leave every placement with the last hp.
    auto hp = std::make_shared<HealthComponentOverride>();
    hp->overrideMaxHp = true;
    hp->maxHp = 5 + i % 7;
    s.propertyOverrides.push_back(hp);
    content->SpawnableObjects.push_back(s);
  }
  return content;
}

void BM_ContentSpawn(benchmark::State& state) {
  auto world = MakeWorld();
  auto spawner = GameObject::Create("Content")->AddComponent<MapContentGenerator>();
  auto content = Content();
  long long allocations = 0;
  double micros = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    // The spawn is spread over frames and advances as the World steps, so the time and allocations
    // include whatever else those steps do.
    auto task = spawner->GenerateContentData(content);
    while (!task.IsCompleted()) world->Step();
    micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    allocations += g_allocations.load() - before;
    // Runs after both readings, so the check stays out of the counters. It also needs
    // generatedObjects to hold this spawn only, as leftovers from an earlier iteration would push
    // the count past 80.
    if (spawner->generatedObjects.size() != kPlacements) state.SkipWithError("placements missing");
  }
  // Total placements over all iterations: 100 iterations give 8,000.
  const double n = static_cast<double>(state.iterations()) * kPlacements;
  state.counters["us_per_placement"] = micros / n;
  state.counters["allocs_per_placement"] = static_cast<double>(allocations) / n;
}

// Each placement as the spawner makes it, from pools that already hold idle copies.
void BM_WarmPoolPlacement(benchmark::State& state) {
  auto world = MakeWorld();
  auto spawner = GameObject::Create("Content")->AddComponent<MapContentGenerator>();
  auto content = Content();
  std::vector<const ItemUnit*> templates;
  // Resolved once, ahead of the loop, so the lookup is not measured. The list runs parallel to
  // SpawnableObjects, and the loop below pairs the two by index.
  for (const auto& s : content->SpawnableObjects) templates.push_back(MapContentGenerator::ResolveTemplate(s));
  long long allocations = 0;
  double micros = 0;
  for (auto _ : state) {
    // Hands back the previous round's items before the counters are read, so the per-placement
    // figures leave the return out, while the benchmark's own reported time still includes it.
    Pools::PoolSystem::ReturnAllToPools();
    const long long before = g_allocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < templates.size(); ++i) {
      const auto& s = content->SpawnableObjects[i];
      ItemUnit* item = Pools::PoolExtensions::Spawn(templates[i], spawner->Position() + Vec3::forward * s.PositionOnMap,
                                                    QuatFromEuler(s.Rotation), spawner->transform());
      item->transform()->SetLocalScale(s.Scale);
      // The scale and the hp override are applied before Initialize, so it runs on an item that
      // already carries them; keep this order.
      s.ApplyPropertyOverrides(item);
      item->Initialize();
    }
    micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    allocations += g_allocations.load() - before;
  }
  const double n = static_cast<double>(state.iterations()) * kPlacements;
  state.counters["us_per_placement"] = micros / n;
  state.counters["allocs_per_placement"] = static_cast<double>(allocations) / n;
}

void BM_RoadRebuild(benchmark::State& state) {
  auto world = MakeWorld();
  auto scenery = GameObject::Create("Scenery");
  auto map = GameObject::Create("Map")->AddComponent<MapGenerator>();
  map->backGroundParent = scenery->transform();
  auto data = std::make_shared<MapDataSO>();
  data->RoadSegment.Address = "templates/road/Segment_T0";
  data->BackGround.Address = "templates/scenery/Scenery_T0";
  // The first value of this single entry matches the 3 passed to GenerateMap below; change them
  // together.
  data->MapLengthDataList = {{3, 360.f, 60.f}};
  for (auto _ : state) {
    map->GenerateMap(data, 3).GetResult();
    world->Step();  // the deferred teardown of the old road belongs to the rebuild
  }
}

// Calls LateUpdate directly and never steps the World inside the loop, so the time covers the
// follower and the small move of the player, not a whole frame.
void BM_CameraLateUpdate(benchmark::State& state) {
  auto world = MakeWorld();
  auto player = GameObject::Create("Player");
  auto go = GameObject::Create("Camera");
  go->AddComponent<Camera>();
  auto follow = go->AddComponent<CameraFollow>();
  auto followState = std::make_shared<FollowPlayerCameraState>();
  follow->AddState(followState);
  follow->SetPlayerTransform(player->transform());
  const bool blending = state.range(0) != 0;
  follow->SetCameraState(followState, TransitionMode::Instant);
  world->Step();
  float z = 0.f;
  for (auto _ : state) {
    // The player advances on every pass, so the follower always has a new position to catch up
    // with.
    z += 0.1f;
    player->transform()->SetPosition({0.f, 0.f, z});
    if (blending) {
      // Set again on every pass, which puts each timed update at the start of a blend; otherwise
      // the blend could finish and later passes would measure plain following.
      follow->isTransitioning = true;
      follow->transitionElapsed = 0.f;
    }
    follow->LateUpdate();
  }
  state.SetLabel(blending ? "blending" : "following");
}

}  // namespace

BENCHMARK(BM_ContentSpawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WarmPoolPlacement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoadRebuild)->Unit(benchmark::kMicrosecond);
// Argument 0 measures following, 1 blending; the label set in the benchmark tells the two rows
// apart.
BENCHMARK(BM_CameraLateUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
