// Dovaleth: command line, backend choice, first scene, frame loop.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/input/NullInputBackend.h"
#include "engine/jobs/JobSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiDump.h"
#include "engine/ui/UiTypes.h"
#include "framework/core/ArrayExtensions.h"
#include "framework/core/BuildInfo.h"
#include "framework/core/ListExtensions.h"
#include "framework/kits/FoundationTypes.h"
#include "data/service/DataManager.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "ui/screens/currency/TicketSystem.h"
#include "gameplay/level/ChallengeModeManager.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "engine/async/StartTask.h"
#include "ui/framework/WidgetTypes.h"
#include "gameplay/GameplayTypes.h"
#include "services/GameTypes.h"
#include "services/ServiceTypes.h"
#include "tools/DeveloperScenes.h"
#include "tools/GamePlayDeveloperStart.h"
#include "tools/PlayerSeed.h"
#include "tools/RoadPreview.h"
#if DOVALETH_DEVELOPER_TOOLS
#include "tools/devpanel/DevTools.h"
#endif
#include "ui/framework/UiLayerTypes.h"

#include <atomic>
#include <csignal>
#include <thread>

#include "content/timeline/TimelineUpdateManager.h"
#include "engine/sdk/LocalContentServer.h"
#include "tools/content/ContentDemo.h"

namespace {

#if DOVALETH_DEVELOPER_TOOLS
// Being an ordinary constant rather than a macro, this lets Parse refuse developer options with a
// plain if, so the refusing code compiles in both kinds of build.
constexpr bool kDeveloperTools = true;
#else
constexpr bool kDeveloperTools = false;
#endif

// Parse fills this once. main then overrides headless and frames while it picks the render
// backend, so code below that point reads the settled values, not always what was typed.
struct Options {
  bool headless = false;
  // Zero means no frame count was asked for, and --frames 0 is the same as leaving the option out.
  // main may put its own limit here for screenshot runs.
  int frames = 0;
  std::string profile;
  bool offline = false;
  int workers = -1;  // job worker threads; -1: hardware threads minus one
  long seed = -1;    // -1: a different game every start
  std::string scene;
  std::string device;
  std::string input;
  std::string player;  // seed record written as the save of a profile without one
  bool devPanel = false;  // open the developer panel once the main menu shows
  ChallengeMode challenge = ChallengeMode::None;  // loaded once the main menu shows after the boot
  bool dumpUi = false;
  std::string screenshot;
  // -1 stands for the last frame, which is saved after the loop has ended. A positive number is
  // requested from the renderer before the loop starts, because that frame has to be caught while
  // it is drawn.
  int screenshotFrame = -1;
  std::string serveContent;   // serve this folder as the content server, nothing else
  // --port accepts 1 to 65535, so zero can only mean that the option was not given. The value goes
  // to the server unchanged.
  int contentPort = 0;
  // Used in two ways: with --serve-content it is loaded into that server, otherwise main hands the
  // path to ContentDemo before the world is built.
  std::string contentFaults;  // the content server's fault script
};

void Usage() {
  std::printf(
      "usage: dovaleth [--headless] [--frames N] [--profile DIR] [--offline] [--workers N] [--seed N]\n"
      "                [--scene NAME] [--device NAME] [--input FILE] [--player FILE] [--dump-ui]\n"
      "                [--challenge TowerAttack|WaveDefense]\n"
      "                [--screenshot FILE [--screenshot-frame K]]\n"
      "  --headless     run the frame loop with the null backends (also when no display is available)\n"
      "  --frames N     stop after N frames\n"
      "  --profile DIR  profile folder (save data, settings, sdk scripts and logs)\n"
      "  --offline      start with internet reachability off\n"
      "  --serve-content DIR [--port N] [--content-faults FILE]\n"
      "                 only serve DIR on 127.0.0.1 as the content server (until interrupted);\n"
      "                 the fault script makes chosen paths misbehave\n"
      "  --workers N    job worker threads (default: hardware threads - 1; 0 runs jobs on the main thread)\n"
      "  --seed N       seed the game's random draws, so a run with the same input plays the same\n"
      "  --scene NAME   start in this scene instead of the boot scene\n"
      "  --level T,E,C  the level road_preview shows and S_GamePlay plays (timeline, era, content; default 1,1,0)\n"
      "  --device NAME  screen profile from assets/devices/NAME.json (default: 1080 x 1920 portrait)\n"
      "  --input FILE   replay the pointer, key and text events of a JSON script\n"
      "  --challenge MODE  load that challenge's match once the main menu shows (no key or lock\n"
      "                 checked, as a tap on play); prints the load, the start and the result\n"
      "  --player FILE  developer builds: write the player record of FILE (JSON, as assets/dev/*.json)\n"
      "                 as the save of a profile that has none yet, then boot as usual\n"
      "  --dev-panel    developer builds: open the cheat panel once the main menu shows (F1 toggles it)\n"
      "  --dump-ui      print the UI tree when the run ends (without --frames: once the input script\n"
      "                 has played and the screen settled)\n"
      "  --screenshot FILE  write a PNG of the last frame, or of frame K; renders offscreen when\n"
      "                 there is no display (stops after 30 frames unless --frames says otherwise);\n"
      "                 with --headless it renders offscreen and runs until the scene quits\n");
}

// Succeeds only if strtol consumes the whole text and the value lies within lo and hi, both
// included: "12" passes, "12x" stops at the x and fails. out is written even on failure, so
// callers must use it only after a true result.
bool WholeNumber(const char* what, const char* v, long lo, long hi, long& out) {
  char* end = nullptr;
  out = std::strtol(v, &end, 10);
  // The empty text needs its own test: strtol returns 0 for it and leaves end on the terminator,
  // so "" would otherwise pass as 0 wherever lo is 0.
  if (*v == 0 || *end != 0 || out < lo || out > hi) {
    std::fprintf(stderr, "%s wants a whole number from %ld to %ld, not '%s'\n", what, lo, hi, v);
    return false;
  }
  return true;
}

// Goes through the arguments once and stops at the first bad one, with the message already
// printed; main then exits with 2. Options set before that point stay set. When an option is
// repeated, the last value wins.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument as the value and moves i past it, so the loop does not read it
    // as an option. The value is not inspected: "--scene --offline" asks for a scene called
    // "--offline". At the end of the list it returns null and leaves i alone.
    auto next = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", what);
        return nullptr;
      }
      return argv[++i];
    };
    long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      const char* v = next("--frames");
      // The upper bound keeps the number within int, which the cast below depends on. The same
      // bound serves --screenshot-frame.
      if (!v || !WholeNumber("--frames", v, 0, 1L << 30, n)) return false;
      o.frames = static_cast<int>(n);
    } else if (a == "--profile") {
      const char* v = next("--profile");
      if (!v) return false;
      o.profile = v;
    } else if (a == "--workers") {
      const char* v = next("--workers");
      if (!v || !WholeNumber("--workers", v, 0, 256, n)) return false;
      o.workers = static_cast<int>(n);
    } else if (a == "--seed") {
      const char* v = next("--seed");
      // The range is that of an unsigned 32-bit number, the type main casts the seed to. Negative
      // values are refused, which leaves -1 free to mean that no seed was given.
      if (!v || !WholeNumber("--seed", v, 0, 0xFFFFFFFFL, n)) return false;
      o.seed = n;
    } else if (a == "--serve-content" || a == "--content-faults") {
      // Passing the option's own text keeps the error message right for both options that share
      // this branch.
      const char* v = next(a.c_str());
      if (!v) return false;
      (a == "--serve-content" ? o.serveContent : o.contentFaults) = v;
    } else if (a == "--port") {
      const char* v = next("--port");
      if (!v || !WholeNumber("--port", v, 1, 65535, n)) return false;
      o.contentPort = static_cast<int>(n);
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--scene" || a == "--device" || a == "--input" || a == "--screenshot") {
      const char* v = next(a.c_str());
      if (!v) return false;
      (a == "--scene" ? o.scene : a == "--device" ? o.device : a == "--input" ? o.input : o.screenshot) = v;
    } else if (a == "--player") {
      const char* v = next("--player");
      if (!v) return false;
      // Refused here because the code that writes the record is compiled only into developer
      // builds; elsewhere the option would be accepted and then have no effect.
      if (!kDeveloperTools) {
        std::fprintf(stderr, "--player is a developer tool: this build has none (configure with -DDOVALETH_DEVELOPER_TOOLS=ON)\n");
        return false;
      }
      o.player = v;
    } else if (a == "--dev-panel") {
      if (!kDeveloperTools) {
        std::fprintf(stderr, "--dev-panel is a developer tool: this build has none (configure with -DDOVALETH_DEVELOPER_TOOLS=ON)\n");
        return false;
      }
      o.devPanel = true;
    } else if (a == "--screenshot-frame") {
      const char* v = next("--screenshot-frame");
      if (!v || !WholeNumber("--screenshot-frame", v, 1, 1L << 30, n)) return false;
      o.screenshotFrame = static_cast<int>(n);
    } else if (a == "--level") {
      const char* v = next("--level");
      if (!v) return false;
      // The level is not kept in Options: RoadPreview parses and holds it, and its false result is
      // the only check made on the text here.
      if (!RoadPreview::SetLevel(v)) {
        std::fprintf(stderr, "--level wants timeline,era,content (three whole numbers), not '%s'\n", v);
        return false;
      }
    } else if (a == "--challenge") {
      const char* v = next("--challenge");
      if (!v) return false;
      // The names are compared exactly, case included. Any other text fails, so challenge stays
      // None only when the option is absent.
      if (std::strcmp(v, "TowerAttack") == 0) {
        o.challenge = ChallengeMode::TowerAttack;
      } else if (std::strcmp(v, "WaveDefense") == 0) {
        o.challenge = ChallengeMode::WaveDefense;
      } else {
        std::fprintf(stderr, "--challenge wants TowerAttack or WaveDefense, not '%s'\n", v);
        return false;
      }
    } else if (a == "--dump-ui") {
      o.dumpUi = true;
    } else if (a == "--help" || a == "-h") {
      Usage();
      // Leaves the program from inside the parser with a success code, so arguments after --help
      // are not looked at.
      std::exit(0);
    } else {
      std::fprintf(stderr, "unknown option '%s'\n", a.c_str());
      Usage();
      return false;
    }
  }
  return true;
}

// A real display: SDL falls back to its offscreen or dummy driver when there is none.
bool VideoAvailable() {
  // Video is started only to ask what SDL picked, and is shut down again before returning. When
  // the start itself fails there is nothing to shut down, hence the early return.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The driver name and the display count are meaningful only while the video subsystem is up, so
  // the answer is worked out before the quit below.
  const bool ok = SDL_GetNumVideoDisplays() > 0 && driver && std::strcmp(driver, "offscreen") != 0 &&
                  std::strcmp(driver, "dummy") != 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

// Prints what a person following the run wants to see: the main menu with the level waiting
// behind it, and each run's result. Runs once a frame after the late update.
class SessionReport {
 public:
  explicit SessionReport(ChallengeMode challenge) : challenge_(challenge) {}

  // Polls the game instead of being called by it. State lines are printed only when the state
  // differs from the previous frame's, the run result only on the frame where the end is first
  // seen, and the challenge checks run last.
  void Frame() {
    const GameState state = GameStateManager::Current();
    if (state != lastState_) {
      lastState_ = state;
      // challengeAsked_ limits this to the first visit to the main menu; coming back after the
      // match does not load the challenge again.
      if (state == GameState::MainMenu && challenge_ != ChallengeMode::None && !challengeAsked_) StartChallenge();
      if (state == GameState::MainMenu) {
        const auto& p = DataManager::PlayerData;
        const LevelSaveData* level = p && p->LevelSaveData ? p->LevelSaveData.get() : nullptr;
        std::printf("main menu: level %d (timeline %d, era %d, content %d)\n", p ? p->LevelDisplay : 0,
                    level ? level->TimeLineId : 0, level ? level->EraId : 0, level ? level->ContentId : 0);
        ++menus_;
        // runs_ is raised further down in this method, so the menu shown after the boot does not
        // count. Only a menu entered after a run's end was recorded sets the flag that lets a
        // scripted session stop.
        if (runs_ > 0) backAfterRun_ = true;
      } else if (state == GameState::InGame) {
        PrintRunStarted();
      }
      // Standard output is usually buffered in blocks when it goes to a pipe or a file; flushing
      // lets a reader follow the run while it is still going.
      std::fflush(stdout);
    }
    GameplayManager* level = GameplayManager::Existing();
    // Both the driver and its end task can be absent, for example before any run, and that counts
    // as not ended.
    const bool ended = level && level->EndTask() && level->EndTask()->IsCompleted();
    if (ended && !reportedEnd_) {
      ++runs_;
      std::printf("run result: %s, progress %d%%\n", level->LastRunWon() ? "win" : "lose", level->LastProgress());
      std::fflush(stdout);
    }
    // Follows the task's state on every frame instead of latching. Once a new run has an
    // unfinished task this falls back to false, so that run's end is reported too.
    reportedEnd_ = ended;
    if (challengeAsked_) ChallengeFrame();
  }
  // The level the run plays: the one the level driver loaded, with the player's level number
  // when it is the saved position (a developer run may load another).
  static void PrintRunStarted() {
    const GameplayManager* level = eng::FindFirstObjectByType<GameplayManager>();
    const auto& p = DataManager::PlayerData;
    const LevelSaveData* saved = p && p->LevelSaveData ? p->LevelSaveData.get() : nullptr;
    // The hero riding the wheel this run (a bought, switched or trial hero shows here).
    const WheelUnit* wheel = eng::FindFirstObjectByType<WheelUnit>();
    // Without a wheel the text stays empty and the line simply has no hero part, since the comma
    // belongs to this string.
    const std::string hero = wheel ? ", hero " + std::to_string(wheel->CurrentHeroId()) : std::string();
    // A timeline of 0 is taken as no level loaded. The line then falls back to the player's level
    // number, or 0 without player data.
    if (level == nullptr || level->LoadedLevel().TimeLine == 0) {
      std::printf("run started: level %d%s\n", p ? p->LevelDisplay : 0, hero.c_str());
      return;
    }
    const LoadLevelData& l = level->LoadedLevel();
    // All three ids must match the save before the player's level number is shown. With 1,2,3
    // saved and loaded, a player on level 7 gets "level 7 (1,2,3)"; with 1,1,0 loaded instead, the
    // line reads "level 1,1,0". A non-null saved implies that p is set, so p needs no test of its
    // own.
    if (saved && saved->TimeLineId == l.TimeLine && saved->EraId == l.Era && saved->ContentId == l.Content)
      std::printf("run started: level %d (%d,%d,%d)%s\n", p->LevelDisplay, l.TimeLine, l.Era, l.Content, hero.c_str());
    else
      std::printf("run started: level %d,%d,%d%s\n", l.TimeLine, l.Era, l.Content, hero.c_str());
  }
  // The main menu came back after at least one run.
  bool BackAfterRun() const { return backAfterRun_; }

 private:
  static const char* NameOf(ChallengeMode mode) {
    // Every mode but TowerAttack gets the second name. That holds because the callers pass
    // challenge_ only after a challenge was asked for, when it cannot be None.
    return mode == ChallengeMode::TowerAttack ? "tower attack" : "wave defence";
  }
  // The developer start of a challenge: the load a tap on play makes, without its key and lock.
  void StartChallenge() {
    // Set before the driver is looked up, so a scene without one is reported once and not tried
    // again at the next menu.
    challengeAsked_ = true;
    GameplayManager* level = GameplayManager::Existing();
    if (level == nullptr) {
      std::printf("challenge: no level driver in the scene; nothing loaded\n");
      return;
    }
    std::printf("challenge: loading %s\n", NameOf(challenge_));
    eng::StartTask(level, level->LoadChallenge(challenge_));
  }
  // Follows the match by polling. The three printed flags make the load, the start and the result
  // each appear once, although their conditions can stay true for many frames.
  void ChallengeFrame() {
    const ChallengeGameplayManager* c = ChallengeGameplayManager::Existing();
    // Until the challenge manager exists and runs the requested mode there is nothing to report,
    // so a load still in progress passes through here quietly.
    if (c == nullptr || ChallengeGameplayManager::CurrentChallengeMode != challenge_) return;
    const auto& p = DataManager::PlayerData;
    if (c->MatchLoaded() && !printedLoad_) {
      printedLoad_ = true;
      const ChallengeModeManager* manager = c->CurrentManager();
      std::printf("challenge loaded: %s, %s\n", NameOf(challenge_),
                  manager && manager->Turnable() ? "the wheel stands in the arena" : "no wheel in the arena");
      PrintLevels();
      if (p && p->Currency) {
        // Balances are noted when the match has loaded, so the result can show the change: 5
        // tokens here and 8 at the end print as "tokens 8 (+3)". An unchanged balance prints +0.
        startTokens_ = p->Currency->ChallengeToken;
        startCash_ = p->Currency->Cash;
      }
    }
    if (ChallengeGameplayManager::IsGameStarted && !printedStart_) {
      printedStart_ = true;
      std::printf("challenge started\n");
    }
    // The end layer settles a win a few frames after the end: the figures are read after it.
    if (c->MatchEnded() && endFrames_ < kEndSettleFrames) ++endFrames_;
    // endFrames_ stops at the limit and is not reset, so the equality stays true from then on and
    // printedEnd_ is what prevents a second report.
    if (endFrames_ == kEndSettleFrames && !printedEnd_) {
      printedEnd_ = true;
      // A question mark means the game still counts as started at this point, so neither win nor
      // lose is claimed.
      std::printf("challenge result: %s\n", ChallengeGameplayManager::IsGameStarted ? "?" : LastChallengeResult());
      if (p && p->Currency)
        std::printf("challenge balances: tokens %d (%+d), cash %d (%+d)\n", p->Currency->ChallengeToken,
                    p->Currency->ChallengeToken - startTokens_, p->Currency->Cash, p->Currency->Cash - startCash_);
      PrintKeys();
      PrintLevels();
    }
    std::fflush(stdout);
  }
  const char* LastChallengeResult() const {
    const ChallengeGameplayManager* c = ChallengeGameplayManager::Existing();
    return c && c->LastMatchWon() ? "win" : "lose";
  }
  // Prints nothing without a ticket system; a key type without a save record is shown as 0.
  static void PrintKeys() {
    TicketSystem* tickets = TicketSystem::Existing();
    if (tickets == nullptr) return;
    const TicketSaveData* green = tickets->GetSaveData(TicketType::GreenKey);
    const TicketSaveData* gold = tickets->GetSaveData(TicketType::GoldKey);
    std::printf("challenge keys: green (tower attack) %d, gold (wave defence) %d\n", green ? green->CurrentQuantity : 0,
                gold ? gold->CurrentQuantity : 0);
  }
  // Called once at the load and once after the result, so the two printouts can be compared to see
  // how the match moved the saved progress. A mode without save data is left out.
  static void PrintLevels() {
    const auto& p = DataManager::PlayerData;
    if (!p) return;
    if (p->TowerAttackData)
      std::printf("tower attack: loop %d, display %d, over %d\n", p->TowerAttackData->LevelLoop,
                  p->TowerAttackData->LevelDisplay, p->TowerAttackData->LevelOver);
    if (p->WaveDefenseData)
      std::printf("wave defence: stage %d, level %d, display %d\n", p->WaveDefenseData->Stage, p->WaveDefenseData->Level,
                  p->WaveDefenseData->LevelDisplay);
  }

  ChallengeMode challenge_ = ChallengeMode::None;
  bool challengeAsked_ = false;
  bool printedLoad_ = false, printedStart_ = false, printedEnd_ = false;
  // Counted in frames, not time: at the fixed 1/60 s step ten frames are about 0.17 s.
  static constexpr int kEndSettleFrames = 10;
  int endFrames_ = 0;
  int startTokens_ = 0, startCash_ = 0;
  // Starts at None so that the first other state the game reports counts as a change and gets its
  // line.
  GameState lastState_ = GameState::None;
  bool reportedEnd_ = false;
  int runs_ = 0, menus_ = 0;
  bool backAfterRun_ = false;
};

}  // namespace

// The content server alone, for a game run beside it (DOVALETH_CONTENT_URL=http://127.0.0.1:N).
static std::atomic<bool> stopServing{false};
// Returns 2 for a bad folder or fault script, 1 when the server does not start, and 0 after an
// interrupt. No world is created on this path.
static int ServeContent(const Options& opt) {
  if (!std::filesystem::is_directory(opt.serveContent)) {
    std::fprintf(stderr, "--serve-content: %s is not a folder\n", opt.serveContent.c_str());
    return 2;
  }
  eng::LocalContentServer::Options options;
  options.folder = opt.serveContent;
  options.port = opt.contentPort;
  eng::LocalContentServer server(options);
  if (!server.running()) {
    std::fprintf(stderr, "--serve-content: %s\n", server.error().c_str());
    return 1;
  }
  if (!opt.contentFaults.empty()) {
    if (auto r = server.LoadFaults(opt.contentFaults); !r) {
      std::fprintf(stderr, "--content-faults: %s\n", r.error.c_str());
      return 2;
    }
  }
  // The handler captures nothing, which it needs to convert to a plain function pointer, and only
  // sets the atomic flag. The loop below notices it after its current sleep, so the server is
  // destroyed by a normal return.
  std::signal(SIGINT, [](int) { stopServing = true; });
  std::signal(SIGTERM, [](int) { stopServing = true; });
  std::printf("serving %s at %s\n", opt.serveContent.c_str(), server.baseUrl().c_str());
  std::fflush(stdout);
  // Number of requests already printed. With 3 shown and 5 in the list, the loop prints entries 3
  // and 4. This relies on the list keeping its order and not shrinking.
  std::size_t shown = 0;
  while (!stopServing) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto requests = server.requests();
    for (; shown < requests.size(); ++shown)
      std::printf("GET %s%s -> %d\n", requests[shown].path.c_str(),
                  requests[shown].range.empty() ? "" : (" (" + requests[shown].range + ")").c_str(), requests[shown].status);
    std::fflush(stdout);
  }
  return 0;
}

int main(int argc, char** argv) {
  Options opt;
  if (!Parse(argc, argv, opt)) return 2;
  // Branches off before any backend, profile or world is touched, so the game options have no
  // effect while serving.
  if (!opt.serveContent.empty()) return ServeContent(opt);
  ContentDemo::faultsFile = opt.contentFaults;
  // No display: a screenshot still renders through SDL's offscreen driver; otherwise headless.
  eng::RenderBackendKind render = eng::RenderBackendKind::Null;
  if (!opt.headless) {
    if (VideoAvailable()) {
      render = eng::RenderBackendKind::Window;
    } else if (!opt.screenshot.empty()) {
      render = eng::RenderBackendKind::Offscreen;
    } else {
      eng::Log::Info("no video device: running headless");
      // The flag itself is changed, not just the render kind, because the audio backend and the
      // logged mode are chosen from it further down.
      opt.headless = true;
    }
  }
  if (!opt.screenshot.empty() && opt.headless) {
    // Headless with a screenshot: null audio and input, frames drawn offscreen; the run ends
    // when its scene quits (a developer run does) or after --frames, at most 20 minutes.
    render = eng::RenderBackendKind::Offscreen;
    // 60 * 60 * 20 is 72000 frames, 20 minutes of game time at 1/60 s. A later screenshot frame
    // raises the limit: K = 100000 gives 100000. With frames no longer zero, the run takes the
    // counted loop at the end of main instead of the script or dump loops.
    if (opt.frames == 0) opt.frames = std::max(opt.screenshotFrame, 60 * 60 * 20);
  } else if (render == eng::RenderBackendKind::Offscreen && opt.frames == 0) {
    // An offscreen run for a screenshot stops by itself.
    opt.frames = std::max(opt.screenshotFrame, 30);
  }

  // The configuration, the audio preference, the worker count and the seeds are all settled before
  // the world is constructed; keep new start-up settings above that line too.
  eng::WorldConfig config;
  config.profile = opt.profile;
  // Headless and offscreen runs step a fixed 1/60 s, so their frames are repeatable.
  config.fixedStep = render == eng::RenderBackendKind::Window ? 0.f : 1.f / 60.f;
  config.internetReachable = !opt.offline;
  // Windowed runs play through SDL_mixer (its dummy driver when there is no sound device);
  // headless runs keep time on the null backend.
  eng::AudioSystem::SetPreferredBackend(opt.headless ? eng::AudioBackendKind::Null : eng::AudioBackendKind::Sdl);
  if (opt.workers >= 0) eng::JobSystem::SetWorkerCount(opt.workers);
  // Each generator gets its own seed so the three do not repeat one another's sequence: --seed 7
  // gives 7, 8 and 9. The sums are unsigned 32-bit, so the largest seed wraps round to 0 and 1.
  if (opt.seed >= 0) {
    const auto seed = static_cast<std::uint32_t>(opt.seed);
    eng::Random::InitState(seed);
    ListExtensions::Generator().seed(seed + 1);
    ArrayExtensions::Generator().seed(seed + 2);
  }
  eng::World world(config);
  eng::AudioSystem::Current().backend();
  const char* mode = opt.headless ? "headless" : render == eng::RenderBackendKind::Offscreen ? "offscreen" : "windowed";
  eng::Log::Info("{} {} starting ({}), profile {}", BuildInfo::GameName(), BuildInfo::Version(), mode,
                 eng::Application::profilePath().string());
#if DOVALETH_DEVELOPER_TOOLS
  if (!opt.player.empty()) {
    // Before anything reads the profile: the boot then loads the seed as the player's save.
    const std::string error = PlayerSeed::WriteIntoProfile(opt.player);
    // The returned text is the error; an empty one means that the record was handled without a
    // failure.
    if (!error.empty()) {
      std::fprintf(stderr, "--player: %s\n", error.c_str());
      return 2;
    }
    eng::Log::Info("seeded the profile's save from {}", opt.player);
  }
#endif

  // Component types first: scene and template files name them.
  GameTypes::Register();
  DeveloperScenes::Register();
#if DOVALETH_DEVELOPER_TOOLS
  DevTools::OpenPanelWhenMenuShows = opt.devPanel;
  DevTools::Register();
#endif

  if (!opt.device.empty()) {
    eng::DeviceProfile profile;
    std::string error;
    if (!eng::DeviceProfile::Load(opt.device, profile, error)) {
      std::fprintf(stderr, "--device: %s\n", error.c_str());
      return 2;
    }
    eng::Screen::SetProfile(profile);
  }
  auto& renderer = eng::RenderSystem::Current();
  // The target takes its size from Screen, so the device profile has to be set before this.
  renderer.SetTargetSize(eng::Screen::width(), eng::Screen::height());
  if (render != eng::RenderBackendKind::Null) {
    std::string why;
    if (!renderer.UseGl(render, &why)) {
      eng::Log::Error("no GL renderer ({}): drawing nothing", why);
      // Without GL the game can still run undrawn, but a run meant to produce a picture has no
      // purpose, so it ends here.
      if (!opt.screenshot.empty()) return 1;
    }
  }
  if (!opt.screenshot.empty() && opt.screenshotFrame > 0) renderer.RequestScreenshot(opt.screenshot, opt.screenshotFrame);

  // Not an owner: the input state receives the backend below. The pointer is taken before the move
  // and is read until the end of main, so that backend must stay installed throughout.
  eng::NullInputBackend* script = nullptr;
  if (!opt.input.empty()) {
    // A script plays through the null backend, windowed or not.
    auto backend = std::make_unique<eng::NullInputBackend>();
    std::string error;
    if (!backend->LoadScript(opt.input, error)) {
      std::fprintf(stderr, "--input: %s\n", error.c_str());
      return 2;
    }
    script = backend.get();
    eng::InputState::Current()->SetBackend(std::move(backend));
  }

  const std::string first = opt.scene.empty() ? "S_Loading" : opt.scene;
  // Asking for the scene first separates a name that does not exist from a scene that exists but
  // fails to load, and each gets its own message.
  if (eng::SceneManager::HasScene(first)) {
    if (!eng::SceneManager::LoadScene(first)) {
      std::fprintf(stderr, "scene '%s' failed to load\n", first.c_str());
      return 2;
    }
  } else if (!opt.scene.empty()) {
    std::fprintf(stderr, "--scene: no scene named '%s' (assets/scenes/%s.json)\n", opt.scene.c_str(), opt.scene.c_str());
    return 2;
  } else {
    std::fprintf(stderr, "the boot scene is missing (assets/scenes/S_Loading.json)\n");
    return 2;
  }

  SessionReport report(opt.challenge);
  // The hook holds a reference to report, so no frame may be stepped once report is gone. The
  // loops below all finish while it is still in scope.
  world.AddFrameHook(eng::FramePhase::AfterLateUpdate, [&report] { report.Frame(); });

  if (script && opt.frames == 0 && !opt.dumpUi && opt.scene.empty()) {
    // A scripted session from the boot: until the script has played and the main menu is back
    // after a run (or a long while after the script ended).
    constexpr int kAfterScript = 60 * 120, kLimit = 60 * 60 * 30;
    // Counts steps in a row with an idle script; one busy step resets it. At 1/60 s per step, the
    // 7200 quiet frames are two minutes and the overall limit of 108000 frames is thirty.
    int quiet = 0;
    while (!world.quitRequested() && eng::Time::frameCount() < kLimit && quiet < kAfterScript) {
      world.Step();
      quiet = script->idle() ? quiet + 1 : 0;
      if (script->idle() && report.BackAfterRun()) break;
    }
  } else if (opt.dumpUi && opt.frames == 0) {
    // Until the script has played, then a few frames for taps to settle (tweens, scrolls).
    constexpr int kSettle = 30, kLimit = 100000;
    // Without a script every step counts as quiet, so the dump is taken after 30 frames; with one,
    // the count starts over until the script has been idle for 30 steps in a row.
    int quiet = 0;
    while (!world.quitRequested() && eng::Time::frameCount() < kLimit && quiet < kSettle) {
      world.Step();
      quiet = (!script || script->idle()) ? quiet + 1 : 0;
    }
  } else if (opt.frames > 0) {
    // A headless run steps far faster than real time: a content update still downloading when
    // the frames are used up is waited for (a real minute at most), so that it ends whole.
    int stepped = 0;
    bool waiting = false;
    std::chrono::steady_clock::time_point until;
    // This hook captures the block's locals by reference. It stays valid because Run returns
    // before they go out of scope and nothing steps the world afterwards.
    world.AddFrameHook(eng::FramePhase::AfterLateUpdate, [&] {
      // With --frames 3 the first two calls return here and the third goes on to ask for the quit.
      if (++stepped < opt.frames) return;
      TimelineUpdateManager* content = TimelineUpdateManager::Existing();
      if (content && content->Updating()) {
        // The deadline is set once, on the first frame that has to wait; setting it again on later
        // frames would keep pushing it back.
        if (!waiting) {
          waiting = true;
          until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
          eng::Log::Info("waiting for the content update to end");
        }
        if (std::chrono::steady_clock::now() < until) {
          // Frames keep stepping during the wait, which lets the update make progress, so the
          // final frame count can exceed --frames. The short sleep keeps the loop from spinning.
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return;
        }
      }
      world.RequestQuit();
    });
    world.Run(0);
  } else {
    world.Run(0);
  }
  eng::Log::Info("stopped after {} frames", eng::Time::frameCount());
  // Later failures only raise this to 1 instead of returning, so a failed screenshot does not
  // suppress the UI dump.
  int status = 0;
  if (!opt.screenshot.empty()) {
    std::string why;
    // A request still pending means that the run stopped too early: --screenshot-frame 50 with
    // --frames 20 ends here, since an explicit frame count is not raised to reach the screenshot.
    if (opt.screenshotFrame > 0 && renderer.screenshotPending()) {
      eng::Log::Error("frame {} was never drawn (stopped after {})", opt.screenshotFrame, eng::Time::frameCount());
      status = 1;
    } else if (opt.screenshotFrame <= 0 && !renderer.SaveScreenshot(opt.screenshot, &why)) {
      eng::Log::Error("screenshot failed: {}", why);
      status = 1;
    }
  }
  if (opt.dumpUi) {
    // The leading # sets the frame line and the script's log apart from the UI tree that follows
    // in the same output.
    std::printf("# frame %d, screen %d x %d\n", eng::Time::frameCount(), eng::Screen::width(), eng::Screen::height());
    if (script) {
      for (const auto& line : script->log()) std::printf("# %s\n", line.c_str());
      for (const auto& line : script->errors()) std::printf("# error: %s\n", line.c_str());
    }
    std::fputs(eng::UiDump::Dump().c_str(), stdout);
  }
  // Script errors make the run fail whether or not a dump was asked for, so an automated run can
  // rely on the exit code alone.
  if (script && !script->errors().empty()) status = 1;
  // A developer run of one level that could not load it, or whose run did not end.
  if (GamePlayDeveloperStart::RunFailed) status = 1;
  return status;
}
