// Reading a backend reply into the player record and writing the settings file, for objects
// of many members: a record whose reached-level dictionary holds N keys, a settings file of N
// entries. Both should grow linearly with N (time per key flat across the sizes). The floor
// beside each is nlohmann::json doing only its own parse or dump of the same text, with none
// of the record's checks.
// The per_key counter is the time per key or entry (seconds, printed with its SI prefix).
#include <benchmark/benchmark.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "data/records/PlayerData.h"
#include "data/records/RecordJson.h"
#include "engine/storage/SettingsStore.h"

namespace {

std::string RecordText(int keys) {
  PlayerData p;
  p.LevelSaveData = std::make_shared<LevelSaveData>();
  auto& reached = *p.LevelSaveData->TimelineEraReachedLevelDisplay;
  for (int i = 0; i < keys; ++i) reached.insert_or_assign(i * 7 + 10001, i % 300);
  return RecordToJsonText(p);
}

std::map<std::string, eng::SettingsStore::Value, std::less<>> Settings(int keys) {
  std::map<std::string, eng::SettingsStore::Value, std::less<>> values;
  for (int i = 0; i < keys; ++i) values.emplace("Key_" + std::to_string(i * 7919 % 1000003), std::int32_t{i});
  return values;
}

void PerKey(benchmark::State& state) {
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

void BM_RecordJsonRead(benchmark::State& state) {
  const std::string text = RecordText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(RecordFromJsonText<PlayerData>(text));
  PerKey(state);
}

void BM_RecordJsonReadFloor(benchmark::State& state) {
  const std::string text = RecordText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  PerKey(state);
}

void BM_RecordJsonWrite(benchmark::State& state) {
  auto record = RecordFromJsonText<PlayerData>(RecordText(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(RecordToJsonText(*record));
  PerKey(state);
}

void BM_SettingsWrite(benchmark::State& state) {
  const auto values = Settings(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(eng::SettingsStore::Serialize(values));
  PerKey(state);
}

void BM_SettingsWriteFloor(benchmark::State& state) {
  const auto parsed = nlohmann::json::parse(eng::SettingsStore::Serialize(Settings(static_cast<int>(state.range(0)))));
  for (auto _ : state) benchmark::DoNotOptimize(parsed.dump(1, '\t'));
  PerKey(state);
}

void BM_SettingsRead(benchmark::State& state) {
  const std::string text = eng::SettingsStore::Serialize(Settings(static_cast<int>(state.range(0))));
  std::map<std::string, eng::SettingsStore::Value, std::less<>> out;
  for (auto _ : state) benchmark::DoNotOptimize(eng::SettingsStore::Parse(text, out));
  PerKey(state);
}

}  // namespace

#define SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(150000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_RecordJsonRead) SIZES;
BENCHMARK(BM_RecordJsonReadFloor) SIZES;
BENCHMARK(BM_RecordJsonWrite) SIZES;
BENCHMARK(BM_SettingsWrite) SIZES;
BENCHMARK(BM_SettingsWriteFloor) SIZES;
BENCHMARK(BM_SettingsRead) SIZES;

BENCHMARK_MAIN();
