// Currency drops with 200 pieces in flight at once, from warm pools (a first round has already
// made every piece and its tweens once).
//   bench_drops -> launch: a frame while 200 pieces fly their launch parabolas, in us and heap
//                  allocations per frame; counter flight: a frame while 200 collected pieces fly
//                  their screen curves to the cash counter; empty frame: the same World with no
//                  piece, the floor under both figures.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/components/VirtualAttacker.h"
#include "gameplay/effects/DropCurrencyManager.h"
#include "gameplay/items/CurrencyDropItem.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/map/TemplateLibrary.h"
#include "ui/screens/currency/MoneyFlyAnimator.h"


using namespace eng;

namespace {

constexpr int kPieces = 200;
// Frames measured inside the one-second launch (60 frames), clear of its first and last.
constexpr int kMeasuredFrames = 40;

struct DropWorld {
  std::unique_ptr<World> world;
  DropCurrencyManager* spawner = nullptr;

  explicit DropWorld(bool counter) {
    GameplayTypes::Register();
    WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-drops";
    cfg.fixedStep = 1.f / 60.f;
    cfg.clock = std::make_shared<ManualClock>();
    world = std::make_unique<World>(cfg);
    DataManager::PlayerData = std::make_shared<PlayerData>();
    CollisionSystem::Instance();
    GameplayManager::Instance();
    spawner = GameObject::Create("Dropper")->AddComponent<DropCurrencyManager>().Get();
    spawner->cashPrefab = TemplateLibrary::Instance()->Get<CurrencyDropItem>("templates/items/CashPickup");
    if (counter) AddCounter();
  }
  ~DropWorld() {
    world.reset();
    DataManager::PlayerData.reset();
  }
  static void AddCounter() {
    GameObject* cam = GameObject::Create("Camera").Get();
    cam->transform()->SetPosition(Vector3(0.f, 12.f, 0.f));
    cam->transform()->SetEulerAngles(Vector3(35.f, 0.f, 0.f));
    auto* follow = GameObject::Create("Follow")->AddComponent<CameraFollow>().Get();
    follow->mainCamera = cam->AddComponent<Camera>().Get();
    GameObject::Create("Cameras")->AddComponent<CameraManager>()->cameraFollow = follow;
    GameObject* bar = GameObject::CreateWith<RectTransform>("Counter").Get();
    bar->transform()->SetPosition(Vector3(950.f, 1850.f, 0.f));
    GameObject* holder = GameObject::Create("CashFly").Get();
    holder->SetActive(false);
    auto* animator = holder->AddComponent<MoneyFlyAnimator>().Get();
    animator->RewardType = ::RewardType::Cash;
    animator->endRect = static_cast<RectTransform*>(bar->transform());
    holder->SetActive(true);
  }
  // 200 pieces launched over the road ahead; with flyUp they go on to the counter on landing.
  void Launch(bool flyUp) {
    for (int i = 0; i < kPieces; ++i)
      spawner->SpawnCurrencyItem(CurrencyType::Cash, Vector3(static_cast<float>(i % 10) - 5.f, 0.f, 10.f + i * 0.5f), 1.f,
                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, flyUp);
  }
  // Lands every piece and rolls the wheel over those lying, so all go back to their pool.
  void Finish() {
    for (int i = 0; i < 200 && DropCurrencyManager::InFlight() > 0; ++i) world->Step();
    VirtualAttacker wheel;
    wheel.entityType = EntityType::Wheel;
    for (CurrencyDropItem* p : FindObjectsByType<CurrencyDropItem>())
      if (p->canClaim) p->Pack.Hitable.Get()->OnHit(&wheel);
    for (int i = 0; i < 120; ++i) world->Step();
  }
};

void Report(benchmark::State& state, double micros, long long allocations, long long frames) {
  state.counters["us_per_frame"] = micros / static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

template <typename Setup>
void MeasureFrames(benchmark::State& state, DropWorld& w, Setup&& setup) {
  setup();  // warm-up: every piece made once
  w.Finish();
  double micros = 0;
  long long allocations = 0;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setup();
    state.ResumeTiming();
    for (int f = 0; f < kMeasuredFrames; ++f) {
      const long long before = g_allocations.load();
      const auto t0 = std::chrono::steady_clock::now();
      w.world->Step();
      micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      allocations += g_allocations.load() - before;
      ++frames;
    }
    state.PauseTiming();
    w.Finish();
    state.ResumeTiming();
  }
  Report(state, micros, allocations, frames);
}

void BM_LaunchFrame(benchmark::State& state) {
  DropWorld w(false);
  MeasureFrames(state, w, [&] {
    w.Launch(false);
    for (int i = 0; i < 5; ++i) w.world->Step();
    if (DropCurrencyManager::InFlight() != kPieces) state.SkipWithError("pieces missing from the air");
  });
}

void BM_CounterFlightFrame(benchmark::State& state) {
  DropWorld w(true);
  MeasureFrames(state, w, [&] {
    w.Launch(true);
    // Landed, spun and collected: every piece on its way to the counter.
    for (int i = 0; i < 200 && DropCurrencyManager::InFlight() > 0; ++i) w.world->Step();
    for (int i = 0; i < 2; ++i) w.world->Step();
    int flying = 0;
    for (CurrencyDropItem* p : FindObjectsByType<CurrencyDropItem>()) flying += p->IsFlyingToCounter() ? 1 : 0;
    if (flying != kPieces) state.SkipWithError("pieces missing from the flight to the counter");
  });
}

void BM_EmptyFrame(benchmark::State& state) {
  DropWorld w(true);
  MeasureFrames(state, w, [] {});
}

}  // namespace

BENCHMARK(BM_LaunchFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_CounterFlightFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_MAIN();
