// Writing and reading a large player record in the binary object format, against the same
// data in cereal's binary archive, and the main-thread time of starting one save.
//
// Both sides work on bytes in memory with no extra copy: ours from a span into a byte vector,
// cereal from a stream buffer over the bytes and into a string stream whose string is moved
// out. The everyday string-stream forms (one more copy each way) are printed beside them. Each
// figure is the best of several runs, since the machine may be shared.
#include <benchmark/benchmark.h>
#include <cereal/archives/binary.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/optional.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/utility.hpp>
#include <cereal/types/vector.hpp>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <streambuf>
#include <sstream>
#include <string>
#include <span>
#include <thread>
#include <unistd.h>
#include <vector>

#include "data/records/PlayerData.h"
#include "data/records/RecordSnapshot.h"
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

// Lets cereal read the bytes where they are, as our reader does.
class SpanInBuf : public std::streambuf {
 public:
  explicit SpanInBuf(std::span<const std::uint8_t> bytes) {
    char* p = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    setg(p, p, p + bytes.size());
  }
};

// cereal's own fast path: an output string stream, its string moved out at the end.
std::string CerealBytes(const std::shared_ptr<PlayerData>& p) {
  std::ostringstream os;
  {
    cereal::BinaryOutputArchive ar(os);
    ar(p);
  }
  return std::move(os).str();
}

std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::shared_ptr<PlayerData> CerealRead(std::span<const std::uint8_t> bytes) {
  SpanInBuf buf(bytes);
  std::istream is(&buf);
  cereal::BinaryInputArchive ar(is);
  std::shared_ptr<PlayerData> rec;
  ar(rec);
  return rec;
}

// What any reader into a fresh record must do at least: the same objects allocated, the same
// texts copied, through the same member tables, with nothing parsed or checked.
template <typename T>
void CopyValue(const T& from, T& to);

template <StoredRecord R>
std::shared_ptr<R> CopyRecord(const R* from) {
  if (!from) return nullptr;
  auto rec = std::make_shared<R>();
  std::apply([&](const auto&... f) { (CopyValue(from->*(f.member), (*rec).*(f.member)), ...); }, R::Fields());
  return rec;
}

template <typename T>
void CopyValue(const T& from, T& to) {
  if constexpr (binfmt::IsRecordRef<T>::value) {
    to = CopyRecord(from.get());
  } else if constexpr (binfmt::IsNullableList<T>::value) {
    if (!from) {
      to.reset();
      return;
    }
    typename T::value_type list;
    list.reserve(from->size());
    for (const auto& e : *from) {
      list.emplace_back();
      CopyValue(e, list.back());
    }
    to = std::move(list);
  } else if constexpr (binfmt::IsNullableDict<T>::value) {
    if (!from) {
      to.reset();
      return;
    }
    typename T::value_type map;
    map.reserve(from->size());
    for (const auto& [key, value] : *from) {
      typename T::value_type::mapped_type v{};
      CopyValue(value, v);
      map.try_emplace(key, std::move(v));
    }
    to = std::move(map);
  } else {
    to = from;  // numbers, texts, vectors
  }
}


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
    auto rec = CerealRead(AsBytes(bytes));
    benchmark::DoNotOptimize(rec.get());
  }
  Record(state, bytes.size());
}
// The everyday forms: the string copied out of the stream, the bytes copied into one.
void BM_CerealWriteStringStream(benchmark::State& state) {
  const auto& p = Large();
  std::size_t size = 0;
  for (auto _ : state) {
    std::ostringstream os;
    {
      cereal::BinaryOutputArchive ar(os);
      ar(p);
    }
    auto bytes = os.str();
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  Record(state, size);
}
void BM_CerealReadStringStream(benchmark::State& state) {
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
// Measured against the size of our bytes, so it reads as a ceiling for our reader.
void BM_FreshRecordFloor(benchmark::State& state) {
  const auto& p = Large();
  for (auto _ : state) {
    auto rec = CopyRecord(p.get());
    benchmark::DoNotOptimize(rec.get());
  }
  Record(state, Serialize(p).size());
}

// Appends the bytes of every text of the value to `out`: the least any snapshot of the record
// must copy while the main thread waits.
template <typename T>
void CopyTexts(const T& v, std::uint8_t*& out) {
  if constexpr (std::is_same_v<T, NullableText>) {
    if (v) CopyTexts(*v, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    std::memcpy(out, v.data(), v.size());
    out += v.size();
  } else if constexpr (binfmt::IsRecordRef<T>::value) {
    if (v)
      std::apply([&](const auto&... f) { (CopyTexts((*v).*(f.member), out), ...); },
                 T::element_type::Fields());
  } else if constexpr (binfmt::IsNullableList<T>::value) {
    if (v)
      for (const auto& e : *v) CopyTexts(e, out);
  } else if constexpr (binfmt::IsNullableDict<T>::value) {
    if (v)
      for (const auto& [key, value] : *v) {
        CopyTexts(key, out);
        CopyTexts(value, out);
      }
  }
}

// Main-thread time of SavePlayerData up to the point where the file work is handed off. Each
// iteration runs a whole save, so every start finds the caches as a save in the game would.
// With `textCopyOnly` the time taken is that of copying the record's texts just before the
// save, in the same state: the floor for the start of a save that snapshots the record.
void SaveStart(benchmark::State& state, std::shared_ptr<PlayerData> record, bool textCopyOnly = false) {
  auto folder = std::filesystem::temp_directory_path() / ("dovaleth-bench-records-" + std::to_string(::getpid()));
  eng::WorldConfig config;
  config.profile = folder;
  config.fixedStep = 1.f / 60.f;
  eng::World world(config);
  std::vector<std::uint8_t> texts(Serialize(record).size());
  const auto before = LocalDatabaseManager::Snapshots();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (textCopyOnly) {
      std::uint8_t* out = texts.data();
      CopyTexts(record, out);
      benchmark::DoNotOptimize(out);
    }
    const auto t1 = std::chrono::steady_clock::now();
    auto task = LocalDatabaseManager::SavePlayerData(record);
    const auto t2 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(textCopyOnly ? t1 - t0 : t2 - t1).count());
    while (task.IsPending()) {
      world.Step();
      if (task.IsPending()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
  const auto after = LocalDatabaseManager::Snapshots();
  if (after.snapshots > before.snapshots)
    state.counters["snapshot_us"] = std::chrono::duration<double, std::micro>(after.mainThreadTime - before.mainThreadTime).count() /
                                    static_cast<double>(after.snapshots - before.snapshots);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
void BM_SnapshotLarge(benchmark::State& state) {
  const auto& p = Large();
  for (auto _ : state) {
    auto snap = SnapshotRecord(p);
    benchmark::DoNotOptimize(&snap);
  }
}
BENCHMARK(BM_SnapshotLarge)->Unit(benchmark::kMicrosecond);
void BM_MeasureLarge(benchmark::State& state) {
  const auto& p = Large();
  for (auto _ : state) {
    auto n = binfmt::MeasureRecord(p.get());
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_MeasureLarge)->Unit(benchmark::kMicrosecond);
void BM_SaveStartTypical(benchmark::State& state) { SaveStart(state, testing_support::MakeSamplePlayerData(3, 256)); }
void BM_SaveStartLarge(benchmark::State& state) { SaveStart(state, Large()); }
void BM_SaveStartLargeTextCopyFloor(benchmark::State& state) { SaveStart(state, Large(), true); }

// Keeps the best run of each benchmark: its time per iteration and its rate.
class BestRunReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string& name = r.run_name.function_name;
      const double us = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e6;
      auto [at, added] = micros_.try_emplace(name, us);
      if (!added) at->second = std::min(at->second, us);
      auto it = r.counters.find("bytes_per_second");
      if (it != r.counters.end()) rates_[name] = std::max(rates_[name], static_cast<double>(it->second));
    }
  }
  double Micros(const std::string& name) const { return micros_.count(name) ? micros_.at(name) : 0.0; }
  double GBps(const std::string& name) const { return rates_.count(name) ? rates_.at(name) / 1e9 : 0.0; }

 private:
  std::map<std::string, double> micros_, rates_;
};

}  // namespace

constexpr int kRuns = 7;
BENCHMARK(BM_OurWrite)->Repetitions(kRuns);
BENCHMARK(BM_OurRead)->Repetitions(kRuns);
BENCHMARK(BM_CerealWrite)->Repetitions(kRuns);
BENCHMARK(BM_CerealRead)->Repetitions(kRuns);
BENCHMARK(BM_CerealWriteStringStream)->Repetitions(kRuns);
BENCHMARK(BM_CerealReadStringStream)->Repetitions(kRuns);
BENCHMARK(BM_FreshRecordFloor)->Repetitions(kRuns);
BENCHMARK(BM_SaveStartTypical)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(kRuns);
BENCHMARK(BM_SaveStartLarge)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(50)->Repetitions(kRuns);
BENCHMARK(BM_SaveStartLargeTextCopyFloor)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50)
    ->Repetitions(kRuns);

int main(int argc, char** argv) {
  // Keep freed buffers in the heap, so neither side pays fresh page faults on every run and
  // the figures do not depend on the order in which the benchmarks run.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  // Runs of all the benchmarks in random order, so that a busy spell of a shared machine does
  // not fall on one side of a ratio only (a flag given on the command line still wins).
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  BestRunReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto gb = [&](const char* n) { return reporter.GBps(n); };
  auto ratio = [&](const char* ours, const char* theirs) { return gb(theirs) > 0 ? gb(ours) / gb(theirs) : 0.0; };
  auto us = [&](const char* n) { return reporter.Micros(n); };
  std::printf("\nrecord: %zu bytes in our format, %zu with cereal (best of %d runs)\n", Serialize(Large()).size(),
              CerealBytes(Large()).size(), kRuns);
  std::printf("our format:            write %5.2f GB/s, read %5.2f GB/s (checked)\n", gb("BM_OurWrite"),
              gb("BM_OurRead"));
  std::printf("cereal:                write %5.2f GB/s, read %5.2f GB/s\n", gb("BM_CerealWrite"), gb("BM_CerealRead"));
  std::printf("cereal, string stream: write %5.2f GB/s, read %5.2f GB/s\n", gb("BM_CerealWriteStringStream"),
              gb("BM_CerealReadStringStream"));
  std::printf("ratio to cereal:                write %.1fx, read %.1fx\n", ratio("BM_OurWrite", "BM_CerealWrite"),
              ratio("BM_OurRead", "BM_CerealRead"));
  std::printf("ratio to cereal, string stream: write %.1fx, read %.1fx\n",
              ratio("BM_OurWrite", "BM_CerealWriteStringStream"), ratio("BM_OurRead", "BM_CerealReadStringStream"));
  // Every reader into a fresh record pays the floor, so the read ratio cannot pass cereal / floor.
  const double floor = us("BM_FreshRecordFloor");
  std::printf("fresh-record floor (allocations and copies only): %.0f us; our read %.0f us, cereal read %.0f us\n",
              floor, us("BM_OurRead"), us("BM_CerealRead"));
  if (floor > 0)
    std::printf("read above the floor: ours %.0f us, cereal %.0f us (%.1fx); best possible read ratio %.1fx\n",
                us("BM_OurRead") - floor, us("BM_CerealRead") - floor,
                (us("BM_CerealRead") - floor) / std::max(us("BM_OurRead") - floor, 1e-3), us("BM_CerealRead") / floor);
  std::printf("save start, main thread: typical record %.1f us, large record %.1f us "
              "(copying its texts alone, in the same state: %.1f us)\n",
              us("BM_SaveStartTypical"), us("BM_SaveStartLarge"), us("BM_SaveStartLargeTextCopyFloor"));
  benchmark::Shutdown();
}
