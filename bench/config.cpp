// Loading and checking the whole default configuration content.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "data/config/ConfigHolder.h"

namespace {
// Times a full build and load: each iteration makes a new loader from the default folder and
// options, so construction counts too, and main does the same once by hand.
void BM_LoadDefaultContent(benchmark::State& state) {
  for (auto _ : state) {
    ConfigLoader loader(ConfigService::DefaultFolder(), ConfigService::DefaultOptions());
    benchmark::DoNotOptimize(loader.LoadAll().size());
  }
}
BENCHMARK(BM_LoadDefaultContent)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  // This one pass runs before the benchmark library parses its arguments, so the printed line
  // appears even when a filter leaves the benchmark out.
  const auto start = std::chrono::steady_clock::now();
  ConfigLoader loader(ConfigService::DefaultFolder(), ConfigService::DefaultOptions());
  const auto n = loader.LoadAll().size();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("default configuration: %zu assets loaded and checked in %.2f ms\n", n, ms);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
