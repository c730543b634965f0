// Sending analytics events: 10,000 events with five parameters each, from the game's call to
// the event held by the analytics service (the local stand-in, which also writes each event to
// its JSON-lines file). The figure is microseconds of main-thread time per event.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/sdk/LocalAnalyticsService.h"
#include "engine/sdk/LocalAttributionService.h"
#include "engine/sdk/LocalRemoteConfigService.h"
#include "framework/shell/GameTimeManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/TrackingEvent.h"

namespace {

// Two benchmarks share one fixture that builds a world on a temporary profile and steps it until
// analytics reports ready. Each iteration empties the services' records, then times the sending
// loop together with the frame steps that deliver the events, and finally checks that the full
// count arrived. Both reuse the same event builder, so their figures differ by the route taken and
// not by the payload.
constexpr int kEvents = 10000;

struct ServicesBench {
  std::filesystem::path profile;
  std::unique_ptr<eng::World> world;

  ServicesBench() {
    // The process id keeps two runs at the same time out of each other's profile directory.
    profile = std::filesystem::temp_directory_path() / ("dovaleth-bench-services-" + std::to_string(::getpid()));
    std::filesystem::create_directories(profile);
    eng::WorldConfig config;
    config.profile = profile;
    config.fixedStep = 1.f / 60.f;
    config.clock = std::make_shared<eng::ManualClock>();
    world = std::make_unique<eng::World>(config);
    DataManager::PlayerData = std::make_shared<PlayerData>();
    GameTimeManager::Instance();
    AnalyticsManager* m = eng::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    m->InitAnalyticsApp();
    // Stops at the first frame that reports ready and gives up after 12, so callers must test
    // IsInitialized themselves before they measure.
    for (int i = 0; i < 12 && !AnalyticsManager::IsInitialized; ++i) Frame();
  }
  ~ServicesBench() {
    // The world goes first, while the player data and the profile directory it was set up with
    // still exist.
    world.reset();
    DataManager::PlayerData.reset();
    // With an error code, remove_all reports a failed delete through ec instead of throwing out of
    // the destructor.
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
  }
  // Steps once, then waits for the workers of all three services, so work begun in this frame is
  // finished before the next. Only setup uses it; the timed loops call Step directly and leave the
  // joins out.
  void Frame() {
    world->Step();
    world->Service<eng::sdk::LocalAnalyticsService>().JoinWorkers();
    world->Service<eng::sdk::LocalRemoteConfigService>().JoinWorkers();
    world->Service<eng::sdk::LocalAttributionService>().JoinWorkers();
  }
};

TrackingEvent FiveParameterEvent(int i) {
  TrackingEvent e("game_end");
  e.AddParameter("play_id", std::string("-a1b2-c3d4"));
  e.AddParameter("current_stage", static_cast<std::int32_t>(i));
  e.AddParameter("game_result", std::string("win"));
  e.AddParameter("ingame_time", 42.5);
  e.AddParameter("pillar", static_cast<std::int32_t>(3));
  return e;
}

// The analytics road: TrackEventAnalytics queues each event on the main thread; the next
// frame's drain hands it to the service.
void BM_AnalyticsEvents(benchmark::State& state) {
  ServicesBench b;
  if (!AnalyticsManager::IsInitialized) {
    state.SkipWithError("analytics did not become ready");
    return;
  }
  auto& sdk = b.world->Service<eng::sdk::LocalAnalyticsService>();
  double seconds = 0;
  for (auto _ : state) {
    // Without this the second iteration would find 20,000 events and fail the count check below.
    sdk.ClearEvents();
    sdk.ClearCalls();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kEvents; ++i) {
      TrackingEvent e = FiveParameterEvent(i);
      e.TrackEventAnalytics();
    }
    b.world->Step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (sdk.Events().size() != static_cast<std::size_t>(kEvents)) state.SkipWithError("events were lost");
  }
  // For example, 0.5 s over 5 iterations is 500,000 us for 50,000 events, or 10 us each. Clearing
  // and checking lie outside this sum.
  state.counters["us_per_event"] = benchmark::Counter(seconds * 1e6 / (static_cast<double>(state.iterations()) * kEvents));
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_AnalyticsEvents)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole game road: TrackEvent waits a frame, then goes to analytics and attribution.
void BM_TrackedEventsBothServices(benchmark::State& state) {
  ServicesBench b;
  if (!AnalyticsManager::IsInitialized) {
    state.SkipWithError("analytics did not become ready");
    return;
  }
  AttributionManager* attribution = eng::GameObject::Create("Attribution")->AddComponent<AttributionManager>();
  attribution->appToken = "abcdef123456";
  attribution->InitAttributionApp();
  for (int i = 0; i < 6; ++i) b.Frame();
  auto& sdk = b.world->Service<eng::sdk::LocalAnalyticsService>();
  auto& att = b.world->Service<eng::sdk::LocalAttributionService>();
  double seconds = 0;
  for (auto _ : state) {
    sdk.ClearEvents();
    sdk.ClearCalls();
    att.ClearCalls();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kEvents; ++i) FiveParameterEvent(i).TrackEvent();
    // Two steps are needed here: one ends the frame's wait in TrackEvent, the next drains the
    // analytics queue that this fills.
    b.world->Step();
    b.world->Step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (sdk.Events().size() != static_cast<std::size_t>(kEvents) || att.CountOf("TrackEvent") != kEvents)
      state.SkipWithError("events were lost");
  }
  // An event counts once although two services receive it, so the figure covers both deliveries.
  state.counters["us_per_event"] = benchmark::Counter(seconds * 1e6 / (static_cast<double>(state.iterations()) * kEvents));
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_TrackedEventsBothServices)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
