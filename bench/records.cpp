// Writing and reading a large player record in the binary object format, against the same
// data in cereal's binary archive, and the main-thread time of starting one save.
#include <benchmark/benchmark.h>
#include <cereal/archives/binary.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/optional.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/utility.hpp>
#include <cereal/types/vector.hpp>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "data/records/PlayerData.h"
#include "data/storage/LocalDatabaseManager.h"
#include "engine/core/World.h"
#include "support/SamplePlayerData.h"

// cereal functions for the same records, from the same member tables.
template <class Archive, StoredRecord T>
void serialize(Archive& ar, T& rec) {
  std::apply([&](const auto&... f) { ar(rec.*(f.member)...); }, T::Fields());
}
namespace eng {
template <class Archive, typename K, typename V>
void save(Archive& ar, const OrderedMap<K, V>& m) {
  ar(cereal::make_size_tag(static_cast<cereal::size_type>(m.size())));
  for (const auto& [k, v] : m) ar(k, v);
}
template <class Archive, typename K, typename V>
void load(Archive& ar, OrderedMap<K, V>& m) {
  cereal::size_type n;
  ar(cereal::make_size_tag(n));
  m.clear();
  for (cereal::size_type i = 0; i < n; ++i) {
    K k{};
    V v{};
    ar(k, v);
    m.insert(k, std::move(v));
  }
}
}  // namespace eng

namespace {

const std::shared_ptr<PlayerData>& Large() {
  // 500 purchases with 2 KB receipts, 500 heroes, 500 reached levels.
  static auto p = testing_support::MakeSamplePlayerData(50, 2048);
  return p;
}

std::string CerealBytes(const std::shared_ptr<PlayerData>& p) {
  std::ostringstream os;
  {
    cereal::BinaryOutputArchive ar(os);
    ar(p);
  }
  return os.str();
}

std::map<std::string, double> gRates;  // bytes per second by benchmark

void Record(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_OurWrite(benchmark::State& state) {
  const auto& p = Large();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = Serialize(p);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  Record(state, size);
}
void BM_OurRead(benchmark::State& state) {
  const auto bytes = Serialize(Large());
  for (auto _ : state) {
    auto rec = Deserialize<PlayerData>(bytes);
    benchmark::DoNotOptimize(rec.get());
  }
  Record(state, bytes.size());
}
void BM_CerealWrite(benchmark::State& state) {
  const auto& p = Large();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = CerealBytes(p);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  Record(state, size);
}
void BM_CerealRead(benchmark::State& state) {
  const auto bytes = CerealBytes(Large());
  for (auto _ : state) {
    std::istringstream is(bytes);
    cereal::BinaryInputArchive ar(is);
    std::shared_ptr<PlayerData> rec;
    ar(rec);
    benchmark::DoNotOptimize(rec.get());
  }
  Record(state, bytes.size());
}

// Main-thread time of SavePlayerData up to the point where the file work is handed off.
void SaveStart(benchmark::State& state, std::shared_ptr<PlayerData> record) {
  auto folder = std::filesystem::temp_directory_path() / ("dovaleth-bench-records-" + std::to_string(::getpid()));
  eng::WorldConfig config;
  config.profile = folder;
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto task = LocalDatabaseManager::SavePlayerData(record);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    while (task.IsPending()) {
      world.Step();
      if (task.IsPending()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
void BM_SaveStartTypical(benchmark::State& state) { SaveStart(state, testing_support::MakeSamplePlayerData(3, 256)); }
void BM_SaveStartLarge(benchmark::State& state) { SaveStart(state, Large()); }

class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      auto it = r.counters.find("bytes_per_second");
      if (it != r.counters.end()) gRates[r.benchmark_name()] = it->second;
      if (r.benchmark_name().find("SaveStart") != std::string::npos)
        saveStart_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> saveStart_;
};

}  // namespace

BENCHMARK(BM_OurWrite);
BENCHMARK(BM_OurRead);
BENCHMARK(BM_CerealWrite);
BENCHMARK(BM_CerealRead);
BENCHMARK(BM_SaveStartTypical)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_SaveStartLarge)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50);

int main(int argc, char** argv) {
  // Keep freed buffers in the heap, so neither side pays fresh page faults on every run and
  // the figures do not depend on the order in which the benchmarks run.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto gb = [](const char* n) { return gRates.count(n) ? gRates[n] / 1e9 : 0.0; };
  std::printf("\nrecord: %zu bytes in our format, %zu with cereal\n", Serialize(Large()).size(),
              CerealBytes(Large()).size());
  std::printf("our format:  write %.2f GB/s, read %.2f GB/s (checked)\n", gb("BM_OurWrite"), gb("BM_OurRead"));
  std::printf("cereal:      write %.2f GB/s, read %.2f GB/s\n", gb("BM_CerealWrite"), gb("BM_CerealRead"));
  if (gb("BM_CerealWrite") > 0 && gb("BM_CerealRead") > 0)
    std::printf("ratio:       write %.1fx, read %.1fx\n", gb("BM_OurWrite") / gb("BM_CerealWrite"),
                gb("BM_OurRead") / gb("BM_CerealRead"));
  for (const auto& [name, us] : reporter.saveStart_) std::printf("%s: %.1f us on the main thread\n", name.c_str(), us);
  benchmark::Shutdown();
}
