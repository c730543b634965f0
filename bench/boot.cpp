// Start-up from the boot scene to the main menu, headless and offline, with a fresh profile.
//   bench_boot -> whole start: CPU time of the process (every thread) and of the main thread
//                 from creating the World until the main-menu state is entered: the
//                 configuration's load and check, the boot scene's parse and build and every
//                 frame after, on a profile whose save exists, goal <= 60 ms. The first start of
//                 the process also draws the shared sprite pages; later starts find them drawn.
//                 What happens before main (loading the shared libraries) is outside it: time
//                 the executable as a whole process for that.
//   bench_boot -> to main menu: CPU time of the main thread from loading the boot scene until the
//                 main-menu state is entered, and the same without the design's fixed waits
//                 (each frame's cost above the median frame is the start-up's own work; the
//                 frames that only wait cost the median), goal <= 100 ms;
//                 boot, menu and one level: the resident-memory peak of the process through
//                 start-up, the main menu and the first level played to its end, goal <= 100 MB.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiTypes.h"
#include "framework/kits/FoundationTypes.h"
#include "framework/shell/DownloadDataManager.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/level/GameplayManager.h"
#include "services/ServiceTypes.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"

using namespace eng;

namespace {

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  UiTypes::Register();
  FoundationTypes::Register();
  ShellTypes::Register();
  WidgetTypes::Register();
  GameplayTypes::Register();
  UiLayerTypes::Register();
  ServiceTypes::Register();
}

// A World on a fresh profile folder (or the one a previous World left), offline, stepping 1/60 s.
std::unique_ptr<World> FreshWorld(const char* name, bool wipeProfile = true) {
  RegisterTypes();
  const auto profile = std::filesystem::temp_directory_path() / name;
  std::error_code ec;
  if (wipeProfile) std::filesystem::remove_all(profile, ec);
  WorldConfig cfg;
  cfg.profile = profile;
  cfg.fixedStep = 1.f / 60.f;
  cfg.clock = std::make_shared<ManualClock>();
  cfg.internetReachable = false;
  DataManager::Shutdown();
  return std::make_unique<World>(cfg);
}

// Boots until the state is entered (or 60 simulated s); the per-frame CPU times.
bool BootTo(World& world, GameState state, std::vector<double>& frameMs) {
  SceneManager::LoadScene("S_Loading");
  for (int i = 0; i < 60 * 60 && GameStateManager::Current() != state; ++i) {
    const double t0 = ThreadCpuMs();
    world.Step();
    frameMs.push_back(ThreadCpuMs() - t0);
  }
  return GameStateManager::Current() == state;
}

// A player whose tutorial has begun goes to the main menu; a new one would start in the
// tutorial level.
void SeedPlayerForMenu() {
  DataManager::InitData();
  DataManager::SetTutorialComplete("TutorialGamePlay", {1}, false);
  auto save = DataManager::SavePlayerData();
  for (int i = 0; i < 6000 && !save.IsCompleted(); ++i) {
    World::Current().Step();
    std::this_thread::sleep_for(std::chrono::microseconds(100));  // the write runs on a worker
  }
  DataManager::Shutdown();
}

void BM_WholeStartToMainMenu(benchmark::State& state) {
  std::vector<double> process, mainThread;
  int frames = 0;
  bool reached = true;
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The save a returning player has, written by a World of its own.
      auto seeding = FreshWorld("dovaleth-bench-boot-whole");
      SeedPlayerForMenu();
    }
    DataManager::Shutdown();
    state.ResumeTiming();
    const double p0 = ProcessCpuMs(), t0 = ThreadCpuMs();
    auto world = FreshWorld("dovaleth-bench-boot-whole", false);
    std::vector<double> frameMs;
    reached = BootTo(*world, GameState::MainMenu, frameMs) && reached;
    process.push_back(ProcessCpuMs() - p0);
    mainThread.push_back(ThreadCpuMs() - t0);
    frames = static_cast<int>(frameMs.size());
    state.PauseTiming();
    world.reset();
    DataManager::Shutdown();
    state.ResumeTiming();
  }
  double laterProcess = 0, laterThread = 0;
  for (std::size_t i = 1; i < process.size(); ++i) {
    laterProcess += process[i];
    laterThread += mainThread[i];
  }
  const double later = process.size() > 1 ? static_cast<double>(process.size() - 1) : 1.0;
  state.counters["cpu_ms_process_first"] = process.empty() ? 0 : process.front();
  state.counters["cpu_ms_process_later"] = laterProcess / later;
  state.counters["frames"] = frames;
  state.counters["reached_menu"] = reached;
  std::printf("whole start to main menu: first %.1f ms process CPU (%.1f ms main thread), later starts %.1f ms "
              "(%.1f ms main thread), in %d frames (goal <= 60 ms)%s\n",
              process.empty() ? 0 : process.front(), mainThread.empty() ? 0 : mainThread.front(), laterProcess / later,
              laterThread / later, frames, reached ? "" : "; THE MENU WAS NOT REACHED");
}

void BM_BootToMainMenu(benchmark::State& state) {
  double total = 0, work = 0;
  int frames = 0;
  bool reached = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = FreshWorld("dovaleth-bench-boot");
    SeedPlayerForMenu();
    state.ResumeTiming();
    std::vector<double> frameMs;
    const double sceneLoad = ThreadCpuMs();
    reached = BootTo(*world, GameState::MainMenu, frameMs) && reached;
    const double all = ThreadCpuMs() - sceneLoad;
    state.PauseTiming();
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    double inFrames = 0, own = 0;
    for (double f : frameMs) {
      inFrames += f;
      own += std::max(0.0, f - median);
    }
    // The boot scene's own load happens outside the frames above.
    own += all - inFrames;
    total += all;
    work += own;
    frames = static_cast<int>(frameMs.size());
    world.reset();
    DataManager::Shutdown();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_ms_total"] = total / n;
  state.counters["cpu_ms_without_waits"] = work / n;
  state.counters["frames"] = frames;
  state.counters["reached_menu"] = reached;
  std::printf("to main menu: %.1f ms CPU in %d frames (%.1f simulated s); without the fixed waits %.1f ms "
              "(goal <= 100 ms)%s\n",
              total / n, frames, frames / 60.0, work / n, reached ? "" : "; THE MENU WAS NOT REACHED");
}

void BM_PeakMemoryBootMenuLevel(benchmark::State& state) {
  long afterBoot = 0, peak = 0;
  bool ended = false, won = false;
  double levelSeconds = 0;
  for (auto _ : state) {
    auto world = FreshWorld("dovaleth-bench-boot-memory");
    SeedPlayerForMenu();
    std::vector<double> frameMs;
    const bool menu = BootTo(*world, GameState::MainMenu, frameMs);
    for (int i = 0; i < 120; ++i) world->Step();  // the menu, shown
    afterBoot = PeakRssKb();
    if (menu) {
      if (GameStateManager* states = GameStateManager::Instance()) states->PlayState(GameState::InGame);
      const double start = Time::time();
      GameplayManager* level = FindFirstObjectByType<GameplayManager>();
      for (int i = 0; i < 60 * 900 && level && !(level->EndTask() && level->EndTask()->IsCompleted()); ++i) {
        world->Step();
        level = FindFirstObjectByType<GameplayManager>();
      }
      ended = level && level->EndTask() && level->EndTask()->IsCompleted();
      won = ended && level->LastRunWon();
      levelSeconds = Time::time() - start;
    }
    peak = PeakRssKb();
    world.reset();
    DataManager::Shutdown();
  }
  state.counters["peak_rss_mb_boot_menu"] = afterBoot / 1024.0;
  state.counters["peak_rss_mb_with_level"] = peak / 1024.0;
  state.counters["level_ended"] = ended;
  state.counters["level_sim_s"] = levelSeconds;
  std::printf("peak resident memory: %.1f MB through boot and menu, %.1f MB with one level (goal <= 100 MB); "
              "the level %s after %.1f simulated s\n",
              afterBoot / 1024.0, peak / 1024.0, ended ? (won ? "was won" : "was lost") : "did not end", levelSeconds);
}

}  // namespace

// First: its first start is the only one in the process that draws the sprite pages.
BENCHMARK(BM_WholeStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_BootToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PeakMemoryBootMenuLevel)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
