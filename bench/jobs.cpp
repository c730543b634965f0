// Job system against TBB (tbb::parallel_for in a task_arena of the same size, with each of the
// auto, simple (grain 64 and 256) and static partitioners):
//   (a) a parallel-for over 2,000 items of about 50 ns, after an idle frame and back to back;
//   (b) a chain of 66 dependent phases over 2,048 items (the collision sort's bitonic network);
//   (c) one job writing the positions of 1,000 transforms.
// (a) also after idle rests of irregular length, which give the workers no frame rhythm to wake
// ahead of. Each case times single runs and prints p50 and p99 in microseconds for every runner, each TBB
// setup against the best one, and the ratio best TBB / ours (above 1: ours is faster). Studies of the chain, of how the workers join after
// an idle frame, of the spin window and of the inline size follow.
// Usage: bench_jobs [--threads N] [--no-studies | --chain-study | --wake-study | --phase-study] [google benchmark
// flags]; N counts the main thread (default 8).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/TransformAccessArray.h"

#if DOVALETH_HAVE_TBB
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>
#endif

using namespace eng;
using SteadyClock = std::chrono::steady_clock;

namespace {

int gThreads = 8;
int gWorkIters = 20;
std::map<std::string, std::vector<double>> gSamples;  // microseconds per run

double Us(SteadyClock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// About 50 ns of dependent arithmetic (calibrated at start).
inline float Work(int i) {
  float x = static_cast<float>(i) * 0.001f + 1.f;
  for (int k = 0; k < gWorkIters; ++k) x = x * 1.0001f + 0.5f / x;
  return x;
}

void Calibrate() {
  std::vector<float> out(2000);
  for (int iters = 4;; iters += 2) {
    gWorkIters = iters;
    double best = 1e9;
    for (int rep = 0; rep < 20; ++rep) {
      auto t0 = SteadyClock::now();
      for (int i = 0; i < 2000; ++i) out[i] = Work(i);
      benchmark::DoNotOptimize(out.data());
      best = std::min(best, Us(SteadyClock::now() - t0));
    }
    if (best / 2000 * 1000 >= 50.0 || iters > 400) {
      std::printf("work item: %d steps, %.1f ns (2000 items inline: %.1f us)\n", iters, best / 2000 * 1000, best);
      return;
    }
  }
}

void IdleFrame() { std::this_thread::sleep_for(std::chrono::microseconds(16667)); }
// Idle rests of 8 to 30 ms in no order: no frame rhythm the workers could wake ahead of.
void IrregularIdleFrame() {
  static std::mt19937 rng(3);
  std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(8000, 30000)(rng)));
}

void Record(benchmark::State& state, const std::string& name, SteadyClock::duration d) {
  const double us = Us(d);
  gSamples[name].push_back(us);
  state.SetIterationTime(us * 1e-6);
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// ---------------------------------------------------------------- (a) 2,000 items
std::vector<float> gOut(2000);

void RunOursA() {
  float* out = gOut.data();
  JobHandle h = JobSystem::ScheduleParallel(2000, 64, [out](int i) { out[i] = Work(i); });
  h.Complete();
}

#if DOVALETH_HAVE_TBB
std::unique_ptr<tbb::task_arena> gArena;

// The partitioners a TBB user would try for a loop of this size: the default (auto, grain 1),
// simple with a grain of 64 and of 256 (one block per range of that size), and static (the
// range split once into one piece per thread, no stealing).
enum class TbbSetup { Auto, Simple64, Simple256, Static };
constexpr TbbSetup kTbbSetups[] = {TbbSetup::Auto, TbbSetup::Simple64, TbbSetup::Simple256, TbbSetup::Static};
const char* TbbName(TbbSetup s) {
  switch (s) {
    case TbbSetup::Auto: return "tbb_auto";
    case TbbSetup::Simple64: return "tbb_simple64";
    case TbbSetup::Simple256: return "tbb_simple256";
    case TbbSetup::Static: return "tbb_static";
  }
  return "tbb";
}

// One parallel_for over [0, n) with the setup's partitioner (called inside the arena).
template <typename Body>
void TbbFor(TbbSetup setup, int n, const Body& body) {
  switch (setup) {
    case TbbSetup::Auto: tbb::parallel_for(tbb::blocked_range<int>(0, n), body); break;
    case TbbSetup::Simple64: tbb::parallel_for(tbb::blocked_range<int>(0, n, 64), body, tbb::simple_partitioner()); break;
    case TbbSetup::Simple256: tbb::parallel_for(tbb::blocked_range<int>(0, n, 256), body, tbb::simple_partitioner()); break;
    case TbbSetup::Static: tbb::parallel_for(tbb::blocked_range<int>(0, n), body, tbb::static_partitioner()); break;
  }
}

void RunTbbA(TbbSetup setup) {
  float* out = gOut.data();
  gArena->execute([&] {
    TbbFor(setup, 2000, [out](const tbb::blocked_range<int>& r) {
      for (int i = r.begin(); i < r.end(); ++i) out[i] = Work(i);
    });
  });
}
#endif

void RunInlineA() {
  for (int i = 0; i < 2000; ++i) gOut[i] = Work(i);
}

enum class Rest { None, Frame, Irregular };

template <typename Fn>
void Case(benchmark::State& state, const std::string& name, Rest rest, Fn fn) {
  for (auto _ : state) {
    if (rest == Rest::Frame) IdleFrame();
    if (rest == Rest::Irregular) IrregularIdleFrame();
    auto t0 = SteadyClock::now();
    fn();
    Record(state, name, SteadyClock::now() - t0);
  }
  benchmark::DoNotOptimize(gOut.data());
}

// ---------------------------------------------------------------- (b) 66 dependent phases
constexpr int kSortN = 2048;
std::vector<float> gKeys(kSortN);
std::vector<int> gIdx(kSortN);
std::vector<float> gSource(kSortN);

void ResetSort() {
  std::copy(gSource.begin(), gSource.end(), gKeys.begin());
  for (int i = 0; i < kSortN; ++i) gIdx[i] = i;
}

inline void BitonicStep(float* k, int* o, int i, int j, int size) {
  const int l = i ^ j;
  if (l <= i) return;
  const bool up = (i & size) == 0;
  if (up ? k[i] > k[l] : k[i] <= k[l]) {
    std::swap(k[i], k[l]);
    std::swap(o[i], o[l]);
  }
}

void RunOursB() {
  float* k = gKeys.data();
  int* o = gIdx.data();
  JobHandle h;
  for (int size = 2; size <= kSortN; size *= 2)
    for (int j = size / 2; j > 0; j /= 2)
      h = JobSystem::ScheduleParallel(kSortN, 64, [k, o, j, size](int i) { BitonicStep(k, o, i, j, size); }, h);
  h.Complete();
}

// The same network as one phased loop: the threads meet between phases instead of handing
// 66 jobs to each other.
std::vector<std::pair<int, int>> gNetwork = [] {
  std::vector<std::pair<int, int>> v;
  for (int size = 2; size <= kSortN; size *= 2)
    for (int j = size / 2; j > 0; j /= 2) v.emplace_back(j, size);
  return v;
}();

void RunPhasesB() {
  float* k = gKeys.data();
  int* o = gIdx.data();
  JobSystem::SchedulePhases(static_cast<int>(gNetwork.size()), kSortN, 0, [k, o](int phase, int begin, int end) {
    const auto [j, size] = gNetwork[static_cast<std::size_t>(phase)];
    for (int i = begin; i < end; ++i) BitonicStep(k, o, i, j, size);
  }).Complete();
}

#if DOVALETH_HAVE_TBB
void RunTbbB(TbbSetup setup) {
  float* k = gKeys.data();
  int* o = gIdx.data();
  gArena->execute([&] {
    for (int size = 2; size <= kSortN; size *= 2)
      for (int j = size / 2; j > 0; j /= 2)
        TbbFor(setup, kSortN, [k, o, j, size](const tbb::blocked_range<int>& r) {
          for (int i = r.begin(); i < r.end(); ++i) BitonicStep(k, o, i, j, size);
        });
  });
}
#endif

void RunInlineB() {
  for (int size = 2; size <= kSortN; size *= 2)
    for (int j = size / 2; j > 0; j /= 2)
      for (int i = 0; i < kSortN; ++i) BitonicStep(gKeys.data(), gIdx.data(), i, j, size);
}

template <typename Fn>
void SortCase(benchmark::State& state, const std::string& name, bool idle, Fn fn) {
  for (auto _ : state) {
    ResetSort();
    if (idle) IdleFrame();
    auto t0 = SteadyClock::now();
    fn();
    Record(state, name, SteadyClock::now() - t0);
    if (!std::is_sorted(gKeys.begin(), gKeys.end())) state.SkipWithError("not sorted");
  }
}

// ---------------------------------------------------------------- (c) 1,000 transforms
struct Scene {
  std::filesystem::path dir;
  std::unique_ptr<World> world;
  std::vector<Transform*> transforms;
  std::unique_ptr<TransformAccessArray> array;
};
Scene* gScene = nullptr;

void MakeScene() {
  gScene = new Scene;
  gScene->dir = std::filesystem::temp_directory_path() / ("dovaleth-bench-jobs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(gScene->dir);
  WorldConfig config;
  config.profile = gScene->dir;
  config.fixedStep = 1.f / 60.f;
  gScene->world = std::make_unique<World>(config);
  gScene->array = std::make_unique<TransformAccessArray>(1000);
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("t" + std::to_string(i));
    gScene->transforms.push_back(go->transform());
    gScene->array->Add(go->transform());
  }
}

float gPhase = 0.f;

void RunOursC() {
  const float phase = gPhase += 0.01f;
  JobHandle h = JobSystem::ScheduleParallel(*gScene->array, 64, [phase](int i, TransformAccess& t) {
    t.SetPosition(Vector3(std::sin(phase + static_cast<float>(i)), 0.f, static_cast<float>(i) + phase));
  });
  h.Complete();
}

#if DOVALETH_HAVE_TBB
void RunTbbC(TbbSetup setup) {
  const float phase = gPhase += 0.01f;
  Transform** ts = gScene->transforms.data();
  gArena->execute([&] {
    TbbFor(setup, 1000, [ts, phase](const tbb::blocked_range<int>& r) {
      for (int i = r.begin(); i < r.end(); ++i)
        ts[i]->SetPosition(Vector3(std::sin(phase + static_cast<float>(i)), 0.f, static_cast<float>(i) + phase));
    });
  });
}
#endif

void RunInlineC() {
  const float phase = gPhase += 0.01f;
  for (int i = 0; i < 1000; ++i)
    gScene->transforms[i]->SetPosition(Vector3(std::sin(phase + static_cast<float>(i)), 0.f, static_cast<float>(i) + phase));
}

void Register() {
  struct Peer {
    const char* name;
    std::function<void()> a, b, c;
  };
  std::vector<Peer> peers = {{"jobs", RunOursA, RunOursB, RunOursC}, {"inline", RunInlineA, RunInlineB, RunInlineC}};
#if DOVALETH_HAVE_TBB
  for (TbbSetup t : kTbbSetups)
    peers.push_back({TbbName(t), [t] { RunTbbA(t); }, [t] { RunTbbB(t); }, [t] { RunTbbC(t); }});
#endif
  benchmark::RegisterBenchmark("b_chain66_idle/jobs_phases", [](benchmark::State& s) { SortCase(s, "b_idle/jobs_phases", true, RunPhasesB); })
      ->UseManualTime()->Iterations(150)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("b_chain66_b2b/jobs_phases", [](benchmark::State& s) { SortCase(s, "b_b2b/jobs_phases", false, RunPhasesB); })
      ->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
  for (auto& p : peers) {
    const std::string n = p.name;
    auto a = p.a, b = p.b, c = p.c;
    benchmark::RegisterBenchmark(("a_2000x50ns_idle/" + n).c_str(), [=](benchmark::State& s) { Case(s, "a_idle/" + n, Rest::Frame, a); })
        ->UseManualTime()->Iterations(150)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("a_2000x50ns_irregular_idle/" + n).c_str(), [=](benchmark::State& s) { Case(s, "a_irregular/" + n, Rest::Irregular, a); })
        ->UseManualTime()->Iterations(150)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("a_2000x50ns_b2b/" + n).c_str(), [=](benchmark::State& s) { Case(s, "a_b2b/" + n, Rest::None, a); })
        ->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("b_chain66_idle/" + n).c_str(), [=](benchmark::State& s) { SortCase(s, "b_idle/" + n, true, b); })
        ->UseManualTime()->Iterations(150)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("b_chain66_b2b/" + n).c_str(), [=](benchmark::State& s) { SortCase(s, "b_b2b/" + n, false, b); })
        ->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("c_1000transforms_b2b/" + n).c_str(), [=](benchmark::State& s) { Case(s, "c_b2b/" + n, Rest::None, c); })
        ->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("c_1000transforms_idle/" + n).c_str(), [=](benchmark::State& s) { Case(s, "c_idle/" + n, Rest::Frame, c); })
        ->UseManualTime()->Iterations(150)->Unit(benchmark::kMicrosecond);
  }
}

// Each runner's p50 and p99, then each TBB setup against the best of them (1.00x: the best)
// and ours against that best one (above 1: ours is faster).
void PrintTable() {
  std::printf("\n%-10s %-14s %10s %10s\n", "case", "runner", "p50 us", "p99 us");
  const char* cases[] = {"a_idle", "a_irregular", "a_b2b", "b_idle", "b_b2b", "c_idle", "c_b2b"};
  for (const char* c : cases) {
    const std::string prefix = std::string(c) + "/";
    for (auto& [name, v] : gSamples) {
      if (name.rfind(prefix, 0) != 0) continue;
      std::printf("%-10s %-14s %10.1f %10.1f\n", c, name.substr(prefix.size()).c_str(), Percentile(v, 0.5), Percentile(v, 0.99));
    }
#if DOVALETH_HAVE_TBB
    double best50 = 0, best99 = 0;
    const char* bestName = nullptr;
    for (TbbSetup t : kTbbSetups) {
      auto it = gSamples.find(prefix + TbbName(t));
      if (it == gSamples.end()) continue;
      const double p50 = Percentile(it->second, 0.5);
      if (!bestName || p50 < best50) {
        best50 = p50;
        best99 = Percentile(it->second, 0.99);
        bestName = TbbName(t);
      }
    }
    if (!bestName) continue;
    for (TbbSetup t : kTbbSetups) {
      auto it = gSamples.find(prefix + TbbName(t));
      if (it != gSamples.end())
        std::printf("%-10s %-14s p50 %.2fx the best TBB setup\n", c, TbbName(t), Percentile(it->second, 0.5) / best50);
    }
    for (const char* ours : {"jobs", "jobs_phases"}) {
      auto it = gSamples.find(prefix + ours);
      if (it == gSamples.end()) continue;
      std::printf("%-10s ratio best-TBB (%s) / %s: p50 %.2fx, p99 %.2fx\n", c, bestName, ours, best50 / Percentile(it->second, 0.5),
                  best99 / Percentile(it->second, 0.99));
    }
#endif
  }
  std::printf("goals: (a) after an idle frame >= 1.5x the best TBB setup; (b) the 66-phase chain after an idle frame <= 120 us\n");
  std::printf("(idle frames come every 16.7 ms, so our workers wake ahead of them; a_irregular rests 8-30 ms in no order)\n");
}

// How long idle workers should spin: a frame's systems schedule loops a few hundred
// microseconds apart. Times (a) with a gap of main-thread work before each loop.
void SpinStudy() {
  std::printf("\nspin window study: 2000 x 50 ns after a gap of main-thread work (p50 / p99 us)\n");
  std::printf("%-8s", "spin us");
  const int gaps[] = {20, 100, 400, 2000};
  for (int g : gaps) std::printf("   gap %4d us   ", g);
  std::printf("\n");
  const int spins[] = {0, 10, 50, 200, 1000};
  for (int spin : spins) {
    JobSystem::SetSpinMicroseconds(spin);
    std::printf("%-8d", spin);
    for (int gap : gaps) {
      std::vector<double> v;
      for (int r = 0; r < 200; ++r) {
        const auto until = SteadyClock::now() + std::chrono::microseconds(gap);
        while (SteadyClock::now() < until) {
        }
        auto t0 = SteadyClock::now();
        RunOursA();
        v.push_back(Us(SteadyClock::now() - t0));
      }
      std::printf("  %6.1f / %6.1f", Percentile(v, 0.5), Percentile(v, 0.99));
    }
    std::printf("\n");
  }
}

// Below which size a loop is cheaper inline: n items of 50 ns, after a 400 us gap.
void InlineStudy() {
  std::printf("\ninline size study: n x 50 ns after a 400 us gap, p50 us (workers vs inline)\n");
  const int saved = JobSystem::InlineBelow();
  JobSystem::SetInlineBelow(0);
  for (int n : {16, 32, 64, 96, 128, 256, 512}) {
    std::vector<double> par, inl;
    for (int r = 0; r < 200; ++r) {
      for (int pass = 0; pass < 2; ++pass) {
        const auto until = SteadyClock::now() + std::chrono::microseconds(400);
        while (SteadyClock::now() < until) {
        }
        float* out = gOut.data();
        auto t0 = SteadyClock::now();
        if (pass == 0) {
          JobSystem::ScheduleParallel(n, 16, [out](int i) { out[i] = Work(i); }).Complete();
          par.push_back(Us(SteadyClock::now() - t0));
        } else {
          for (int i = 0; i < n; ++i) out[i] = Work(i);
          inl.push_back(Us(SteadyClock::now() - t0));
        }
      }
    }
    std::printf("  n %4d: %6.2f vs %6.2f\n", n, Percentile(par, 0.5), Percentile(inl, 0.5));
  }
  JobSystem::SetInlineBelow(saved);
}

// Where a chain's time goes: scheduling 66 phases, and running them with items that do nothing.
void ChainStudy() {
  std::vector<double> sched, empty;
  for (int r = 0; r < 500; ++r) {
    auto t0 = SteadyClock::now();
    JobHandle h;
    for (int p = 0; p < 66; ++p) h = JobSystem::ScheduleParallel(kSortN, 64, [](int) {}, h);
    auto t1 = SteadyClock::now();
    h.Complete();
    auto t2 = SteadyClock::now();
    sched.push_back(Us(t1 - t0));
    empty.push_back(Us(t2 - t0));
  }
  std::printf("\nchain study: 66 phases of 2048 empty items: schedule p50 %.1f us, schedule+run p50 %.1f us, p99 %.1f us\n",
              Percentile(sched, 0.5), Percentile(empty, 0.5), Percentile(empty, 0.99));
  std::vector<double> phased;
  for (int r = 0; r < 500; ++r) {
    auto t0 = SteadyClock::now();
    JobSystem::SchedulePhases(66, kSortN, 0, [](int, int, int) {}).Complete();
    phased.push_back(Us(SteadyClock::now() - t0));
  }
  std::printf("chain study: one phased loop of 66 x 2048 empty items: p50 %.1f us, p99 %.1f us\n", Percentile(phased, 0.5),
              Percentile(phased, 0.99));
}


// Which threads run a loop's blocks, in which order they join, and how long the schedule call
// keeps the main thread: after an idle frame, for (a) and for the phased form of (b).
int ThreadTag() {
  static std::atomic<int> next{0};
  thread_local int tag = next.fetch_add(1);
  return tag;
}

struct JoinLog {
  static constexpr int kTags = 64;
  std::atomic<std::int64_t> first[kTags];
  std::int64_t t0 = 0;
  void Reset(std::int64_t start) {
    t0 = start;
    for (auto& f : first) f.store(INT64_MAX, std::memory_order_relaxed);
  }
  void Mark() {
    const int tag = ThreadTag();
    if (tag >= kTags) return;
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch()).count();
    std::int64_t seen = first[tag].load(std::memory_order_relaxed);
    while (now < seen && !first[tag].compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
  }
};

void WakeStudy() {
  constexpr int kRuns = 100;
  const int mainTag = ThreadTag();
  static JoinLog log;
  for (int form = 0; form < 2; ++form) {
    std::vector<std::vector<double>> joins(static_cast<std::size_t>(gThreads));
    std::vector<double> sched, total, helpers;
    for (int r = 0; r < kRuns; ++r) {
      if (form == 1) ResetSort();
      IdleFrame();
      const auto t0 = SteadyClock::now();
      log.Reset(std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count());
      JobHandle h;
      if (form == 0) {
        float* out = gOut.data();
        h = JobSystem::ScheduleBatch(2000, 64, [out](int begin, int end) {
          log.Mark();
          for (int i = begin; i < end; ++i) out[i] = Work(i);
        });
      } else {
        float* k = gKeys.data();
        int* o = gIdx.data();
        h = JobSystem::SchedulePhases(static_cast<int>(gNetwork.size()), kSortN, 0, [k, o](int phase, int begin, int end) {
          log.Mark();
          const auto [j, size] = gNetwork[static_cast<std::size_t>(phase)];
          for (int i = begin; i < end; ++i) BitonicStep(k, o, i, j, size);
        });
      }
      const auto t1 = SteadyClock::now();
      h.Complete();
      const auto t2 = SteadyClock::now();
      sched.push_back(Us(t1 - t0));
      total.push_back(Us(t2 - t0));
      std::vector<double> j;
      for (int t = 0; t < JoinLog::kTags; ++t) {
        const std::int64_t f = log.first[t].load();
        if (t != mainTag && f != INT64_MAX) j.push_back(static_cast<double>(f - log.t0) / 1000.0);
      }
      std::sort(j.begin(), j.end());
      helpers.push_back(static_cast<double>(j.size()));
      for (std::size_t k = 0; k < j.size() && k < joins.size(); ++k) joins[k].push_back(j[k]);
    }
    std::printf("\nwake study, %s after an idle frame: schedule call p50 %.1f us, p99 %.1f; loop p50 %.1f, p99 %.1f; workers that ran a block p50 %.0f\n",
                form == 0 ? "(a) 2000 x 50 ns" : "(b) phased chain", Percentile(sched, 0.5), Percentile(sched, 0.99),
                Percentile(total, 0.5), Percentile(total, 0.99), Percentile(helpers, 0.5));
    std::printf("  k-th worker's first block, us after the schedule call (p50 / p90, runs it came in):\n");
    for (std::size_t k = 0; k < joins.size(); ++k)
      if (!joins[k].empty())
        std::printf("    %zu: %6.1f / %6.1f  (%zu of %d)\n", k + 1, Percentile(joins[k], 0.5), Percentile(joins[k], 0.9), joins[k].size(), kRuns);
  }
}

// Where the phased chain's time goes after an idle frame: each block's start and end in each
// phase, so that a phase splits into its slowest block's work, the wait of the other blocks for
// that one (imbalance) and the hand-over from the last block's end to the first start in the
// next phase (the barrier). Also how often the main thread's block was the last one. Each block
// reads the clock twice, about 60 ns more per block than in the loop of case (b).
void PhaseStudy() {
  constexpr int kRuns = 100;
  const int phases = static_cast<int>(gNetwork.size());
  const int mainTag = ThreadTag();
  // One line per mark: blocks that run at once do not write the same line.
  struct alignas(64) Mark {
    std::int64_t start, end;
    bool main;
  };
  // One row per phase, one column per block (at most 64 blocks).
  static std::vector<Mark> marks;
  static int blockSize = 1;
  constexpr int kMaxBlocks = 64;
  marks.assign(static_cast<std::size_t>(phases * kMaxBlocks), Mark{0, 0, false});
  auto nowNs = [] { return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch()).count(); };
  std::vector<double> total, first, typical, work, wait, handover, tail, mainLast;
  for (int r = 0; r < kRuns; ++r) {
    ResetSort();
    IdleFrame();
    float* k = gKeys.data();
    int* o = gIdx.data();
    blockSize = (kSortN + gThreads - 1) / gThreads;
    const int blocks = std::min(kMaxBlocks, (kSortN + blockSize - 1) / blockSize);
    const std::int64_t t0 = nowNs();
    JobSystem::SchedulePhases(phases, kSortN, blockSize, [k, o, mainTag, nowNs](int phase, int begin, int end) {
      Mark& m = marks[static_cast<std::size_t>(phase * kMaxBlocks + begin / blockSize)];
      m.start = nowNs();
      const auto [j, size] = gNetwork[static_cast<std::size_t>(phase)];
      for (int i = begin; i < end; ++i) BitonicStep(k, o, i, j, size);
      m.main = ThreadTag() == mainTag;
      m.end = nowNs();
    }).Complete();
    const std::int64_t t1 = nowNs();
    double w = 0, med = 0, im = 0, ho = 0, ml = 0;
    std::vector<double> times;
    std::int64_t prevEnd = 0;
    for (int p = 0; p < phases; ++p) {
      std::int64_t lo = INT64_MAX, hi = 0, firstEnd = INT64_MAX, longest = 0;
      bool lastMain = false;
      times.clear();
      for (int b = 0; b < blocks; ++b) {
        const Mark& m = marks[static_cast<std::size_t>(p * kMaxBlocks + b)];
        times.push_back(static_cast<double>(m.end - m.start) / 1000.0);
        lo = std::min(lo, m.start);
        firstEnd = std::min(firstEnd, m.end);
        longest = std::max(longest, m.end - m.start);
        if (m.end > hi) {
          hi = m.end;
          lastMain = m.main;
        }
      }
      if (p == 0) first.push_back(static_cast<double>(lo - t0) / 1000.0);
      else ho += static_cast<double>(lo - prevEnd) / 1000.0;
      w += static_cast<double>(longest) / 1000.0;
      med += Percentile(times, 0.5);
      im += static_cast<double>(hi - firstEnd) / 1000.0;
      ml += lastMain ? 1 : 0;
      prevEnd = hi;
    }
    total.push_back(static_cast<double>(t1 - t0) / 1000.0);
    work.push_back(w);
    typical.push_back(med);
    wait.push_back(im);
    handover.push_back(ho);
    tail.push_back(static_cast<double>(t1 - prevEnd) / 1000.0);
    mainLast.push_back(ml);
  }
  std::printf("\nphase study, the phased chain after an idle frame (%d phases, p50 / p90 us over %d runs):\n", phases, kRuns);
  auto row = [](const char* what, const std::vector<double>& v) {
    std::printf("  %-52s %7.1f / %7.1f\n", what, Percentile(v, 0.5), Percentile(v, 0.9));
  };
  row("whole loop", total);
  row("schedule call to the first block's start", first);
  row("sum over phases of the median block", typical);
  row("sum over phases of the longest block", work);
  row("sum over phases of first block's end to last's end", wait);
  row("sum over phases of last end to the next phase's start", handover);
  row("last block's end to Complete's return", tail);
  row("phases whose last block ran on the main thread", mainLast);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  bool studies = true, chainOnly = false, wakeOnly = false, phaseOnly = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      gThreads = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--chain-study") == 0) {
      studies = false;
      chainOnly = true;
    } else if (std::strcmp(argv[i], "--wake-study") == 0) {
      studies = false;
      wakeOnly = true;
    } else if (std::strcmp(argv[i], "--phase-study") == 0) {
      studies = false;
      phaseOnly = true;
    } else if (std::strcmp(argv[i], "--no-studies") == 0) {
      studies = false;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int rc = static_cast<int>(rest.size());
  benchmark::Initialize(&rc, rest.data());
  std::printf("threads: %d (jobs: %d workers + the main thread; TBB: a task_arena of %d)\n", gThreads, gThreads - 1, gThreads);
  std::printf("hardware threads: %u; the machine is shared with other builds, so figures vary\n",
              std::thread::hardware_concurrency());
  JobSystem::SetWorkerCount(gThreads - 1);
#if DOVALETH_HAVE_TBB
  gArena = std::make_unique<tbb::task_arena>(gThreads);
  gArena->initialize();
#else
  std::printf("TBB not found: no peer figures\n");
#endif
  Calibrate();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> dist(0.f, 1000.f);
  for (float& f : gSource) f = dist(rng);
  MakeScene();
  if (chainOnly) {
    ChainStudy();
    return 0;
  }
  if (wakeOnly) {
    WakeStudy();
    return 0;
  }
  if (phaseOnly) {
    PhaseStudy();
    return 0;
  }
  Register();
  benchmark::RunSpecifiedBenchmarks();
  PrintTable();
  if (studies) {
    ChainStudy();
    WakeStudy();
    PhaseStudy();
    SpinStudy();
    JobSystem::SetSpinMicroseconds(50);
    InlineStudy();
  }
  benchmark::Shutdown();
  return 0;
}
