// Rewarded offers: 10,000 offers in a row, each answered at once by the ad-mediation stand-in
// (a rewarded video that is watched and closed in the frame it shows). Per offer, from the
// game's TryRequestShowRewardedVideo to its onVideoClosed and the next video loaded: the main
// thread's time (the frames it took included), the frames, and the allocations made on any
// thread (the SDK's callback thread included). The empty-frame figure is the part of that
// time that any frame costs.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "data/service/DataManager.h"
#include "engine/core/World.h"
#include "engine/sdk/LocalAdMediationSdk.h"
#include "framework/shell/GameTimeManager.h"
#include "services/MediationAdManager.h"
#include "services/ads/AdsManager.h"


namespace {

constexpr int kOffers = 10000;

struct AdsBench {
  std::filesystem::path profile;
  std::unique_ptr<eng::World> world;
  std::shared_ptr<MediationAdManager> manager;

  explicit AdsBench(bool callbackThread) {
    profile = std::filesystem::temp_directory_path() / ("dovaleth-bench-ads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(profile);
    eng::WorldConfig config;
    config.profile = profile;
    config.fixedStep = 1.f / 60.f;
    config.clock = std::make_shared<eng::ManualClock>();
    world = std::make_unique<eng::World>(config);
    auto pd = std::make_shared<PlayerData>();
    pd->Currency = std::make_shared<Currency>();
    DataManager::PlayerData = pd;
    GameTimeManager::Instance();
    sdk().SetCallbackThread(callbackThread);
    sdk().SetRecordLimit(0);  // the record of calls is for tests
    manager = std::make_shared<MediationAdManager>();
    AdMod::AdsManager::Hold(manager);
    manager->Initialize();
    for (int i = 0; i < 60 * 11; ++i) Frame();  // past the first load's wait
  }
  ~AdsBench() {
    AdMod::AdsManager::Reset();
    manager.reset();
    sdk().JoinCallbacks();
    world.reset();
    DataManager::PlayerData.reset();
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
  }
  eng::sdk::LocalAdMediationSdk& sdk() { return world->Service<eng::sdk::LocalAdMediationSdk>(); }
  void Frame() {
    world->Step();
    sdk().JoinCallbacks();
  }
};

void RunOffers(benchmark::State& state, bool callbackThread) {
  AdsBench b(callbackThread);
  if (!b.manager->IsRewardedVideoLoaded()) {
    state.SkipWithError("no rewarded video loaded");
    return;
  }
  double seconds = 0;
  long long frames = 0, allocations = 0, rewards = 0;
  for (auto _ : state) {
    for (int i = 0; i < kOffers; ++i) {
      bool closed = false;
      const long long a0 = g_allocations.load();
      const auto t0 = std::chrono::steady_clock::now();
      if (!b.manager->TryRequestShowRewardedVideo("bench", [&] { ++rewards; }, [&] { closed = true; })) {
        state.SkipWithError("an offer found no ad");
        return;
      }
      // Until the offer closed and the next video is loaded (a new cycle starts at the close).
      int f = 0;
      while (!(closed && b.manager->IsRewardedVideoLoaded()) && f < 20) {
        b.Frame();
        ++f;
      }
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      allocations += g_allocations.load() - a0;
      frames += f;
      if (!closed) {
        state.SkipWithError("an offer never closed");
        return;
      }
    }
  }
  const double offers = static_cast<double>(state.iterations()) * kOffers;
  state.counters["us_per_offer"] = seconds * 1e6 / offers;
  state.counters["frames_per_offer"] = static_cast<double>(frames) / offers;
  state.counters["allocs_per_offer"] = static_cast<double>(allocations) / offers;
  state.counters["rewards_per_offer"] = static_cast<double>(rewards) / offers;
}

void BM_RewardedOffersCallbackThread(benchmark::State& state) { RunOffers(state, true); }
BENCHMARK(BM_RewardedOffersCallbackThread)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the SDK's callbacks made inline on the main thread: the cost of the hand-off
// between threads drops out.
void BM_RewardedOffersInlineCallbacks(benchmark::State& state) { RunOffers(state, false); }
BENCHMARK(BM_RewardedOffersInlineCallbacks)->Unit(benchmark::kMillisecond)->Iterations(1);

// One frame with nothing to do but the manager's world.
void BM_EmptyFrame(benchmark::State& state) {
  AdsBench b(true);
  const long long a0 = g_allocations.load();
  for (auto _ : state) b.Frame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - a0) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
