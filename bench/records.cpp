// Writing and reading player records in the binary object format against the same data in
// cereal's binary archive, and the main-thread time of starting one save.
//
// Both sides get their best setup: bytes in memory with no extra copy, the output reserved
// up front (ours measures the record, cereal's buffer is given the exact size), records as
// values (cereal's own shared_ptr support tracks pointers, which our format does not offer),
// dictionaries reserved when read. Reads are timed twice: into a fresh record, and into the
// same record again and again (both sides keep what the target holds: cereal's loads below
// read into the existing objects as ours does). Four records: a long-played account whose
// bytes are mostly store receipts (with a memcpy of its bytes beside it, the floor of any
// writer), the game's usual mix of short texts, the record the game writes after its first
// start and one level, and an account of mutable tables (11,000 pack showings with date texts),
// which a save holds by reference since the table changes by copy on write. Each figure is the
// best of several runs, since the machine may be shared.
#include <benchmark/benchmark.h>
#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/utility.hpp>
#include <cereal/types/vector.hpp>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "engine/core/BuildPaths.h"
#include "engine/core/World.h"
#include "engine/reflect/FieldCodecs.h"
#include "support/SamplePlayerData.h"

// cereal reads into the objects it is given. When a benchmark reuses the record it reads into,
// cereal's side keeps what the target holds too, as ours does (see the loads below).
namespace cereal_reuse {
inline bool gReadInPlace = false;
}

// cereal functions for the same records, from the same member tables.
template <class Archive, StoredRecord T>
void serialize(Archive& ar, T& rec) {
  std::apply([&](const auto&... f) { ar(rec.*(f.member)...); }, T::Fields());
}
// Records as values: a presence flag, then the members.
template <class Archive, StoredRecord T>
void save(Archive& ar, const std::shared_ptr<T>& p) {
  ar(p != nullptr);
  if (p) ar(*p);
}
template <class Archive, StoredRecord T>
void load(Archive& ar, std::shared_ptr<T>& p) {
  bool present = false;
  ar(present);
  if (!present) {
    p.reset();
    return;
  }
  using R = std::remove_const_t<T>;
  if (cereal_reuse::gReadInPlace && p && p.use_count() == 1) {
    ar(const_cast<R&>(*p));
    return;
  }
  auto v = std::make_shared<R>();
  ar(*v);
  p = std::move(v);
}
namespace cereal {
// The bytes of cereal's own std::optional support (a "nullopt" flag, then the value); reading
// in place keeps the value's memory, where cereal's own emplaces a new value.
template <class Archive, typename T>
void save(Archive& ar, const std::optional<T>& v) {
  if (!v) {
    ar(true);
  } else {
    ar(false, *v);
  }
}
template <class Archive, typename T>
void load(Archive& ar, std::optional<T>& v) {
  bool nullopt = false;
  ar(nullopt);
  if (nullopt) {
    v = std::nullopt;
  } else {
    if (!cereal_reuse::gReadInPlace || !v) v.emplace();
    ar(*v);
  }
}
}  // namespace cereal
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
  std::size_t k = 0;
  if (cereal_reuse::gReadInPlace) {
    // As ours: values read in place while each key is the one already at its position.
    for (; k < n; ++k) {
      K key{};
      ar(key);
      if (k < m.size() && m.EntryAt(k).first == key) {
        ar(m.EntryAt(k).second);
        continue;
      }
      while (m.size() > k) m.erase(std::prev(m.end()));
      V v{};
      ar(v);
      m.insert(key, std::move(v));
      ++k;
      break;
    }
    while (m.size() > k) m.erase(std::prev(m.end()));
  } else {
    m.clear();
  }
  m.reserve(static_cast<std::size_t>(n));
  for (; k < n; ++k) {
    K key{};
    V v{};
    ar(key, v);
    m.insert(key, std::move(v));
  }
}
}  // namespace eng

namespace {

const std::shared_ptr<PlayerData>& Large() {
  // 500 purchases with 2 KB receipts, 500 heroes, 500 reached levels.
  static auto p = testing_support::MakeSamplePlayerData(50, 2048);
  return p;
}

const std::shared_ptr<PlayerData>& GameMix() {
  // A long-played account as the game keeps it: purchases with short receipts, and tables of
  // short keys, dates and ids (pack showings, tutorials, unlocks, funds).
  static auto p = [] {
    auto r = testing_support::MakeSamplePlayerData(10, 96);
    for (int i = 0; i < 60; ++i) {
      const std::string key = "OfferPack" + std::to_string(i);
      auto pack = std::make_shared<PackAppearanceData>(key);
      pack->DisplayCount = i;
      pack->LastDisplayTime = "2026-03-04 05:06:07";
      pack->CooldownStartTime = "2026-03-01 00:00:00";
      Writable(r->PackAppearanceData).Data->insert(key, pack);
    }
    for (int i = 0; i < 15; ++i) {
      auto tut = std::make_shared<TutorialSaveData>();
      tut->TutorialID = "Tutorial" + std::to_string(i);
      tut->StepComplete = std::vector<std::int32_t>{1, 2, 3, 4};
      r->TutorialDataList->insert(*tut->TutorialID, tut);
    }
    for (int i = 0; i < 25; ++i) r->FunctionUnlockList->push_back("Feature" + std::to_string(i));
    for (int i = 0; i < 10; ++i) {
      auto fund = std::make_shared<GrowthFundSaveData>("fund_era_" + std::to_string(i + 2));
      fund->ClaimedFreeIndices->push_back(0);
      r->GrowthFundData->insert(*fund->FundID, fund);
    }
    return r;
  }();
  return p;
}

// The record as the game saved it after its first start and the first level won
// (bench/data/first_level_save.dat, written by `dovaleth --headless --input
// assets/input/first_level.json --seed 7`). A file that does not read stops the program.
const std::shared_ptr<PlayerData>& RealSave() {
  static auto p = [] {
    const auto path = std::filesystem::path(eng::kBuildAssetsDir).parent_path() / "bench" / "data" / "first_level_save.dat";
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<PlayerData> r;
    std::string why = bytes.empty() ? "no such file, or empty" : "no record";
    try {
      if (!bytes.empty()) r = DeserializeExact<PlayerData>(bytes);
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (!r) {
      std::fprintf(stderr, "bench_records: %s does not read as a player record: %s\n", path.string().c_str(), why.c_str());
      std::exit(1);
    }
    return r;
  }();
  return p;
}

// Tables that change during play: 11,000 pack showings, each with its dates as texts.
const std::shared_ptr<PlayerData>& MutableTables() {
  static auto p = [] {
    auto r = testing_support::MakeSamplePlayerData(1, 16);
    for (int i = 0; i < 11000; ++i) {
      const std::string key = "OfferPack" + std::to_string(i);
      auto pack = std::make_shared<PackAppearanceData>(key);
      pack->DisplayCount = i % 97;
      pack->LastDisplayTime = "2026-03-04 05:06:" + std::to_string(10 + i % 50);
      pack->CooldownStartTime = "2026-03-01 00:00:00";
      Writable(r->PackAppearanceData).Data->insert(key, pack);
    }
    return r;
  }();
  return p;
}

using RecordSource = const std::shared_ptr<PlayerData>& (*)();

// Lets cereal read the bytes where they are, as our reader does.
class SpanInBuf : public std::streambuf {
 public:
  explicit SpanInBuf(std::span<const std::uint8_t> bytes) {
    char* p = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    setg(p, p, p + bytes.size());
  }
};

// cereal's output into a buffer reserved up front, as ours is.
class ReservedOutBuf : public std::streambuf {
 public:
  explicit ReservedOutBuf(std::size_t capacity) { out_.reserve(capacity); }
  std::string Take() { return std::move(out_); }

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    out_.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) out_.push_back(traits_type::to_char_type(c));
    return c;
  }

 private:
  std::string out_;
};

std::string CerealBytes(const std::shared_ptr<PlayerData>& p, std::size_t reserve = 0) {
  ReservedOutBuf buf(reserve);
  {
    std::ostream os(&buf);
    cereal::BinaryOutputArchive ar(os);
    ar(p);
  }
  return buf.Take();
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

// Into a record read before, keeping what it holds.
void CerealReadInto(std::span<const std::uint8_t> bytes, std::shared_ptr<PlayerData>& rec) {
  SpanInBuf buf(bytes);
  std::istream is(&buf);
  cereal::BinaryInputArchive ar(is);
  cereal_reuse::gReadInPlace = true;
  ar(rec);
  cereal_reuse::gReadInPlace = false;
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

void BM_OurWrite(benchmark::State& state, RecordSource source) {
  const auto& p = source();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = Serialize(p);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  Record(state, size);
}
void BM_OurRead(benchmark::State& state, RecordSource source) {
  const auto bytes = Serialize(source());
  for (auto _ : state) {
    auto rec = Deserialize<PlayerData>(bytes);
    benchmark::DoNotOptimize(rec.get());
  }
  Record(state, bytes.size());
}
// Into the same record every time: after the first read the record keeps its memory.
void BM_OurReadReused(benchmark::State& state, RecordSource source) {
  const auto bytes = Serialize(source());
  std::shared_ptr<PlayerData> rec;
  for (auto _ : state) {
    DeserializeInto(bytes, rec);
    benchmark::DoNotOptimize(rec.get());
  }
  Record(state, bytes.size());
}
void BM_CerealWrite(benchmark::State& state, RecordSource source) {
  const auto& p = source();
  const std::size_t exact = CerealBytes(p).size();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = CerealBytes(p, exact);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  Record(state, size);
}
void BM_CerealRead(benchmark::State& state, RecordSource source) {
  const auto bytes = CerealBytes(source());
  for (auto _ : state) {
    auto rec = CerealRead(AsBytes(bytes));
    benchmark::DoNotOptimize(rec.get());
  }
  Record(state, bytes.size());
}
void BM_CerealReadReused(benchmark::State& state, RecordSource source) {
  const auto bytes = CerealBytes(source());
  std::shared_ptr<PlayerData> rec;
  for (auto _ : state) {
    CerealReadInto(AsBytes(bytes), rec);
    benchmark::DoNotOptimize(rec.get());
  }
  Record(state, bytes.size());
}
// A copy of the record's bytes into a buffer of the same size: the floor of any writer.
void BM_Memcpy(benchmark::State& state, RecordSource source) {
  const auto bytes = Serialize(source());
  std::vector<std::uint8_t> out;
  for (auto _ : state) {
    out.resize(0);
    out.reserve(bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
    benchmark::DoNotOptimize(out.data());
  }
  Record(state, bytes.size());
}
// Measured against the size of our bytes, so it reads as a ceiling for our reader.
void BM_FreshRecordFloor(benchmark::State& state, RecordSource source) {
  const auto& p = source();
  for (auto _ : state) {
    auto rec = CopyRecord(p.get());
    benchmark::DoNotOptimize(rec.get());
  }
  Record(state, Serialize(p).size());
}

// Appends the bytes of every text of the value to `out`: the least a snapshot that copies the
// whole record must copy while the main thread waits (ours shares the purchase history).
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
// save, in the same state: the floor for the start of a save that copies every text.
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
void BM_SaveStart(benchmark::State& state, RecordSource source) { SaveStart(state, source()); }
void BM_SaveStartTextCopyFloor(benchmark::State& state, RecordSource source) { SaveStart(state, source(), true); }

// Bytes of texts in the record's binary form.
std::size_t TextBytes(const std::shared_ptr<PlayerData>& p) {
  std::vector<std::uint8_t> texts(Serialize(p).size());
  std::uint8_t* out = texts.data();
  CopyTexts(p, out);
  return static_cast<std::size_t>(out - texts.data());
}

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
#define RECORD_BENCHMARKS(name)                                                                                   \
  BENCHMARK_CAPTURE(BM_OurWrite, name, &name)->Repetitions(kRuns);                                                \
  BENCHMARK_CAPTURE(BM_OurRead, name, &name)->Repetitions(kRuns);                                                 \
  BENCHMARK_CAPTURE(BM_CerealWrite, name, &name)->Repetitions(kRuns);                                             \
  BENCHMARK_CAPTURE(BM_CerealRead, name, &name)->Repetitions(kRuns);                                              \
  BENCHMARK_CAPTURE(BM_OurReadReused, name, &name)->Repetitions(kRuns);                                           \
  BENCHMARK_CAPTURE(BM_CerealReadReused, name, &name)->Repetitions(kRuns);                                        \
  BENCHMARK_CAPTURE(BM_FreshRecordFloor, name, &name)->Repetitions(kRuns);                                        \
  BENCHMARK_CAPTURE(BM_Memcpy, name, &name)->Repetitions(kRuns);                                                  \
  BENCHMARK_CAPTURE(BM_SaveStart, name, &name)                                                                    \
      ->UseManualTime()                                                                                           \
      ->Unit(benchmark::kMicrosecond)                                                                             \
      ->Iterations(50)                                                                                            \
      ->Repetitions(kRuns);                                                                                       \
  BENCHMARK_CAPTURE(BM_SaveStartTextCopyFloor, name, &name)                                                       \
      ->UseManualTime()                                                                                           \
      ->Unit(benchmark::kMicrosecond)                                                                             \
      ->Iterations(50)                                                                                            \
      ->Repetitions(kRuns);
RECORD_BENCHMARKS(Large)
RECORD_BENCHMARKS(GameMix)
RECORD_BENCHMARKS(RealSave)
RECORD_BENCHMARKS(MutableTables)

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
  const std::pair<const char*, RecordSource> records[] = {
      {"Large", &Large}, {"GameMix", &GameMix}, {"RealSave", &RealSave}, {"MutableTables", &MutableTables}};
  for (const auto& [name, source] : records) {
    const auto& p = source();
    auto key = [&](const char* bench) { return std::string(bench) + "/" + name; };
    auto gb = [&](const char* bench) { return reporter.GBps(key(bench)); };
    auto us = [&](const char* bench) { return reporter.Micros(key(bench)); };
    auto ratio = [&](const char* ours, const char* theirs) { return gb(theirs) > 0 ? gb(ours) / gb(theirs) : 0.0; };
    const std::size_t bytes = Serialize(p).size();
    std::printf("\n%s record: %zu bytes in our format (texts %.0f%% of them), %zu with cereal (best of %d runs)\n",
                name, bytes, 100.0 * static_cast<double>(TextBytes(p)) / static_cast<double>(bytes),
                CerealBytes(p).size(), kRuns);
    std::printf("  our format: write %5.2f GB/s (%.1f us), read %5.2f GB/s (%.1f us, checked)\n", gb("BM_OurWrite"),
                us("BM_OurWrite"), gb("BM_OurRead"), us("BM_OurRead"));
    std::printf("  cereal:     write %5.2f GB/s (%.1f us), read %5.2f GB/s (%.1f us)\n", gb("BM_CerealWrite"),
                us("BM_CerealWrite"), gb("BM_CerealRead"), us("BM_CerealRead"));
    std::printf("  into a reused record: ours read %5.2f GB/s (%.1f us), cereal %5.2f GB/s (%.1f us)\n",
                gb("BM_OurReadReused"), us("BM_OurReadReused"), gb("BM_CerealReadReused"), us("BM_CerealReadReused"));
    // cereal at its best: the faster of its fresh and its reused read.
    const char* cerealBestRead = gb("BM_CerealReadReused") > gb("BM_CerealRead") ? "BM_CerealReadReused" : "BM_CerealRead";
    std::printf("  ratio to cereal: write %.2fx; read fresh %.2fx, reused %.2fx (same reuse both sides); "
                "ours reused to cereal's best read (%s) %.2fx\n",
                ratio("BM_OurWrite", "BM_CerealWrite"), ratio("BM_OurRead", "BM_CerealRead"),
                ratio("BM_OurReadReused", "BM_CerealReadReused"),
                cerealBestRead == std::string("BM_CerealRead") ? "fresh" : "reused",
                ratio("BM_OurReadReused", cerealBestRead));
    std::printf("  memcpy of the bytes: %.1f us; our write %.2fx memcpy, cereal's %.2fx\n", us("BM_Memcpy"),
                us("BM_Memcpy") > 0 ? us("BM_OurWrite") / us("BM_Memcpy") : 0.0,
                us("BM_Memcpy") > 0 ? us("BM_CerealWrite") / us("BM_Memcpy") : 0.0);
    // Every reader into a fresh record pays the floor, so the read ratio cannot pass cereal / floor.
    const double floor = us("BM_FreshRecordFloor");
    std::printf("  fresh-record floor (allocations and copies only): %.1f us; best possible read ratio %.2fx\n", floor,
                floor > 0 ? us("BM_CerealRead") / floor : 0.0);
    std::printf("  save start, main thread: %.1f us (copying the record's texts alone, in the same state: %.1f us)\n",
                us("BM_SaveStart"), us("BM_SaveStartTextCopyFloor"));
  }
  std::printf("\ngoals: write >= 2.5x cereal (GameMix), >= 3x (RealSave), <= 1.2x memcpy (Large); read >= 1.5x cereal's best read (GameMix);\n"
              "       save start <= 100 us main thread (MutableTables)\n");
  benchmark::Shutdown();
}
