// Frame cost of the task scheduler and the tween manager: 10,000 tasks each waiting one
// frame (the same tasks again and again, and new tasks every frame), and 10,000 live tweens,
// stepped for 100 frames. Prints microseconds per frame (goal: under 1000 on one core for
// each), each beside its floor: bare coroutines parked in a vector and resumed by a loop (no
// state, no scheduler, no cancellation), and a bare loop that eases 10,000 floats.
//
// Costs that must not grow with the scene: unloading a scene whose objects each own a tween,
// and finishing waits that share one cancellation token, at 10,000 and 20,000. Each prints
// its figure, the same work without the tween or the token, and the ratios (goals: 20k at
// most 2.3 x 10k; with at most 2 x without).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <coroutine>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 10000;
constexpr int kFrames = 100;

std::filesystem::path BenchProfile() {
  return std::filesystem::temp_directory_path() / ("dovaleth-bench-" + std::to_string(::getpid()));
}

std::unique_ptr<eng::World> MakeWorld() {
  eng::WorldConfig config;
  config.profile = BenchProfile();
  config.fixedStep = 1.f / 60.f;
  config.clock = std::make_shared<eng::ManualClock>(eng::UtcTime{});
  return std::make_unique<eng::World>(config);
}

eng::Task<void> WaitFrames(int frames, int* resumes) {
  for (int i = 0; i < frames; ++i) {
    auto wait = eng::NextFrame();
    co_await wait;
    ++*resumes;
  }
}

eng::Task<void> WaitOneFrame(int* resumes) {
  auto wait = eng::NextFrame();
  co_await wait;
  ++*resumes;
}

double StepFrames(eng::World& world, int frames) {
  const auto begin = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) world.Step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / frames;
}

// ---- the floors: bare coroutines and a bare easing loop

// Figures of the floors, printed beside the engine's (the floors run first).
double gBareReusedUs = 0, gBareNewUs = 0, gBareEaseUs = 0;

using Parked = std::vector<std::coroutine_handle<>>;

// A coroutine that owns nothing: it runs at once and its frame goes when it ends.
struct BareTask {
  struct promise_type {
    BareTask get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_never final_suspend() const noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
};

// Parks the coroutine until the next bare frame.
struct BareNextFrame {
  Parked* parked;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { parked->push_back(h); }
  void await_resume() const noexcept {}
};

BareTask BareWaitFrames(Parked* parked, int frames, int* resumes) {
  for (int i = 0; i < frames; ++i) {
    BareNextFrame next{parked};
    co_await next;
    ++*resumes;
  }
}

// Resumes what was parked before the call; what parks meanwhile waits for the next one.
void BareFrame(Parked& parked, Parked& running) {
  running.swap(parked);
  for (auto h : running) h.resume();
  running.clear();
}

void BM_BareCoroutinesWaitingOneFrame(benchmark::State& state) {
  double usPerFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Parked parked, running;
    parked.reserve(kCount);
    running.reserve(kCount);
    int resumes = 0;
    for (int i = 0; i < kCount; ++i) BareWaitFrames(&parked, kFrames, &resumes);
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) BareFrame(parked, running);
    usPerFrame = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / kFrames;
    if (resumes != kCount * kFrames || !parked.empty()) state.SkipWithError("not every coroutine resumed every frame");
  }
  gBareReusedUs = usPerFrame;
  state.counters["us_per_frame"] = usPerFrame;
  std::printf("floor: %d bare coroutines resumed from a vector: %.1f us per frame\n", kCount, usPerFrame);
}
BENCHMARK(BM_BareCoroutinesWaitingOneFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareNewCoroutinesEachFrame(benchmark::State& state) {
  double usPerFrame = 0;
  for (auto _ : state) {
    Parked parked, running;
    parked.reserve(kCount);
    running.reserve(kCount);
    int resumes = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
      for (int i = 0; i < kCount; ++i) BareWaitFrames(&parked, 1, &resumes);
      BareFrame(parked, running);
    }
    usPerFrame = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / kFrames;
    if (resumes != kCount * kFrames) state.SkipWithError("not every coroutine resumed");
  }
  gBareNewUs = usPerFrame;
  state.counters["us_per_frame"] = usPerFrame;
  std::printf("floor: %d new bare coroutines (general allocator) made and resumed each frame: %.1f us per frame\n",
              kCount, usPerFrame);
}
BENCHMARK(BM_BareNewCoroutinesEachFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The live-tween workload without the manager: eased, yoyo-looping floats written in place.
void BM_BareEaseLoop(benchmark::State& state) {
  double usPerFrame = 0;
  for (auto _ : state) {
    std::vector<float> values(kCount, 0.f);
    std::vector<float> durations(kCount);
    for (int i = 0; i < kCount; ++i) durations[static_cast<std::size_t>(i)] = 0.5f + 0.0001f * static_cast<float>(i);
    double elapsed = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
      elapsed += 1.0 / 60.0;
      for (int i = 0; i < kCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double loops = elapsed / durations[k];
        const double whole = std::floor(loops);
        float t = static_cast<float>(loops - whole);
        if (static_cast<long>(whole) % 2 == 1) t = 1.f - t;
        values[k] = eng::EaseEvaluate(static_cast<eng::Ease>(1 + i % 30), t);
      }
      benchmark::DoNotOptimize(values.data());
    }
    usPerFrame = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / kFrames;
  }
  gBareEaseUs = usPerFrame;
  state.counters["us_per_frame"] = usPerFrame;
  std::printf("floor: %d floats eased by a bare loop: %.1f us per frame\n", kCount, usPerFrame);
}
BENCHMARK(BM_BareEaseLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ratio to a floor, or 0 when the floor did not run (a filtered run).
double Over(double us, double floor) { return floor > 0 ? us / floor : 0; }

// The same 10,000 tasks wait one frame, 100 times over.
void BM_TasksWaitingOneFrame(benchmark::State& state) {
  double usPerFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = MakeWorld();
    int resumes = 0;
    std::vector<eng::Task<void>> tasks;
    tasks.reserve(kCount);
    for (int i = 0; i < kCount; ++i) tasks.push_back(WaitFrames(kFrames, &resumes));
    state.ResumeTiming();
    usPerFrame = StepFrames(*world, kFrames);
    state.PauseTiming();
    if (resumes != kCount * kFrames) state.SkipWithError("not every task resumed every frame");
    tasks.clear();
    world.reset();
    std::filesystem::remove_all(BenchProfile());
    state.ResumeTiming();
  }
  state.counters["us_per_frame"] = usPerFrame;
  std::printf("tasks: %d reused tasks waiting one frame: %.1f us per frame (%.1fx bare coroutines)\n", kCount, usPerFrame,
              Over(usPerFrame, gBareReusedUs));
}
BENCHMARK(BM_TasksWaitingOneFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each frame starts 10,000 new tasks that wait one frame (start, register, resume, end).
void BM_NewTasksEachFrame(benchmark::State& state) {
  double usPerFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = MakeWorld();
    int resumes = 0;
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
      for (int i = 0; i < kCount; ++i) WaitOneFrame(&resumes);
      world->Step();
    }
    usPerFrame = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / kFrames;
    state.PauseTiming();
    if (resumes != kCount * kFrames) state.SkipWithError("not every task resumed");
    world.reset();
    std::filesystem::remove_all(BenchProfile());
    state.ResumeTiming();
  }
  state.counters["us_per_frame"] = usPerFrame;
  std::printf("tasks: %d new tasks started and resumed each frame: %.1f us per frame (%.1fx new bare coroutines)\n",
              kCount, usPerFrame, Over(usPerFrame, gBareNewUs));
}
BENCHMARK(BM_NewTasksEachFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10,000 live float tweens (eased, looping, so none ends) stepped for 100 frames.
void BM_LiveTweens(benchmark::State& state) {
  double usPerFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = MakeWorld();
    std::vector<float> values(kCount, 0.f);
    for (int i = 0; i < kCount; ++i) {
      float* v = &values[static_cast<std::size_t>(i)];
      eng::Tween::FromTo<float>(0.f, 1.f, 0.5f + 0.0001f * static_cast<float>(i), [v](float x) { *v = x; })
          .SetEase(static_cast<eng::Ease>(1 + i % 30))
          .SetLoops(-1, eng::LoopType::Yoyo);
    }
    state.ResumeTiming();
    usPerFrame = StepFrames(*world, kFrames);
    state.PauseTiming();
    if (eng::TweenManager::Current()->ActiveCount() != kCount) state.SkipWithError("tweens ended early");
    benchmark::DoNotOptimize(values.data());
    world.reset();
    std::filesystem::remove_all(BenchProfile());
    state.ResumeTiming();
  }
  state.counters["us_per_frame"] = usPerFrame;
  std::printf("tweens: %d live: %.1f us per frame (%.1fx a bare loop)\n", kCount, usPerFrame, Over(usPerFrame, gBareEaseUs));
}
BENCHMARK(BM_LiveTweens)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- costs that must stay linear

// Median of seven runs of `run` (each returns the microseconds of its timed part).
template <typename F>
double Median(F run) {
  std::vector<double> v;
  for (int i = 0; i < 7; ++i) v.push_back(run());
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Unloads a scene of `count` objects, each owning a tween when `withTweens`.
double UnloadScene(int count, bool withTweens) {
  auto world = MakeWorld();
  std::vector<float> values(static_cast<std::size_t>(count), 0.f);
  eng::SceneManager::RegisterScene("S_Bench", [&](eng::Scene&) {
    for (int i = 0; i < count; ++i) {
      eng::GameObject* go = eng::GameObject::Create("item");
      if (!withTweens) continue;
      float* v = &values[static_cast<std::size_t>(i)];
      eng::Tween::FromTo<float>(go, 0.f, 1.f, 1.f, [v](float x) { *v = x; }).SetLoops(-1, eng::LoopType::Yoyo);
    }
  });
  eng::SceneManager::LoadScene("S_Bench", eng::LoadSceneMode::Additive);
  world->Step();
  const auto begin = std::chrono::steady_clock::now();
  eng::SceneManager::UnloadScene("S_Bench");
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
  if (withTweens && eng::TweenManager::Current()->ActiveCount() != 0) std::printf("  (tweens outlived the scene)\n");
  world.reset();
  std::filesystem::remove_all(BenchProfile());
  return us;
}

eng::Task<void> WaitOneFrameWith(eng::CancellationToken token, int* resumes) {
  auto wait = eng::NextFrame(token);
  co_await wait;
  ++*resumes;
}

// One frame that finishes `count` waits, all on one shared token when `shared`.
double FinishWaits(int count, bool shared) {
  auto world = MakeWorld();
  eng::CancellationTokenSource source;
  int resumes = 0;
  for (int i = 0; i < count; ++i) {
    eng::CancellationToken token;
    if (shared) token = source.Token();
    WaitOneFrameWith(token, &resumes);
  }
  const auto begin = std::chrono::steady_clock::now();
  world->Step();  // the waits were made before frame 1: they all end in it
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
  if (resumes != count) std::printf("  (only %d of %d waits ended)\n", resumes, count);
  world.reset();
  std::filesystem::remove_all(BenchProfile());
  return us;
}

void PrintLinear(const char* what, const char* peer, double at10k, double at20k, double peer10k, double peer20k) {
  std::printf("%s: 10k %.0f us, 20k %.0f us (20k/10k %.2f); %s: 10k %.0f us, 20k %.0f us (20k/10k %.2f); "
              "ratio to %s: 10k %.2f, 20k %.2f\n",
              what, at10k, at20k, at20k / at10k, peer, peer10k, peer20k, peer20k / peer10k, peer, at10k / peer10k,
              at20k / peer20k);
}

void BM_UnloadSceneWithTweens(benchmark::State& state) {
  double t10 = 0, t20 = 0, p10 = 0, p20 = 0;
  for (auto _ : state) {
    t10 = Median([] { return UnloadScene(10000, true); });
    t20 = Median([] { return UnloadScene(20000, true); });
    p10 = Median([] { return UnloadScene(10000, false); });
    p20 = Median([] { return UnloadScene(20000, false); });
  }
  state.counters["us_10k"] = t10;
  state.counters["us_20k"] = t20;
  PrintLinear("unload a scene, each object with a tween", "without tweens", t10, t20, p10, p20);
}
BENCHMARK(BM_UnloadSceneWithTweens)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FinishWaitsSharingOneToken(benchmark::State& state) {
  double t10 = 0, t20 = 0, p10 = 0, p20 = 0;
  for (auto _ : state) {
    t10 = Median([] { return FinishWaits(10000, true); });
    t20 = Median([] { return FinishWaits(20000, true); });
    p10 = Median([] { return FinishWaits(10000, false); });
    p20 = Median([] { return FinishWaits(20000, false); });
  }
  state.counters["us_10k"] = t10;
  state.counters["us_20k"] = t20;
  PrintLinear("finish waits sharing one token", "without a token", t10, t20, p10, p20);
}
BENCHMARK(BM_FinishWaitsSharingOneToken)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
