// Frame cost of the task scheduler and the tween manager: 10,000 tasks each waiting one
// frame, and 10,000 live tweens, stepped for 100 frames. Prints microseconds per frame
// (goal: under 1000 on one core for each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/async/Async.h"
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
  std::printf("tasks: %d waiting one frame: %.1f us per frame\n", kCount, usPerFrame);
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
  std::printf("tasks: %d started and resumed each frame: %.1f us per frame\n", kCount, usPerFrame);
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
  std::printf("tweens: %d live: %.1f us per frame\n", kCount, usPerFrame);
}
BENCHMARK(BM_LiveTweens)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
