// Dovaleth: command line, backend choice, first scene, frame loop.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/jobs/JobSystem.h"
#include "framework/core/BuildInfo.h"
#include "framework/kits/FoundationTypes.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/GameplayTypes.h"

namespace {

struct Options {
  bool headless = false;
  int frames = 0;
  std::string profile;
  bool offline = false;
  int workers = -1;  // job worker threads; -1: hardware threads minus one
};

void Usage() {
  std::printf(
      "usage: dovaleth [--headless] [--frames N] [--profile DIR] [--offline] [--workers N]\n"
      "  --headless     run the frame loop with the null backends (also when no display is available)\n"
      "  --frames N     stop after N frames\n"
      "  --profile DIR  profile folder (save data, settings, sdk scripts and logs)\n"
      "  --offline      start with internet reachability off\n"
      "  --workers N    job worker threads (default: hardware threads - 1; 0 runs jobs on the main thread)\n");
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", what);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      const char* v = next("--frames");
      if (!v) return false;
      char* end = nullptr;
      long n = std::strtol(v, &end, 10);
      if (*end != 0 || n < 0) {
        std::fprintf(stderr, "--frames wants a whole number, not '%s'\n", v);
        return false;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--profile") {
      const char* v = next("--profile");
      if (!v) return false;
      o.profile = v;
    } else if (a == "--workers") {
      const char* v = next("--workers");
      if (!v) return false;
      char* end = nullptr;
      long n = std::strtol(v, &end, 10);
      if (*end != 0 || n < 0 || n > 256) {
        std::fprintf(stderr, "--workers wants a whole number from 0 to 256, not '%s'\n", v);
        return false;
      }
      o.workers = static_cast<int>(n);
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--help" || a == "-h") {
      Usage();
      std::exit(0);
    } else {
      std::fprintf(stderr, "unknown option '%s'\n", a.c_str());
      Usage();
      return false;
    }
  }
  return true;
}

bool VideoAvailable() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  const bool ok = SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!Parse(argc, argv, opt)) return 2;
  if (!opt.headless && !VideoAvailable()) {
    eng::Log::Info("no video device: running headless");
    opt.headless = true;
  }
  eng::WorldConfig config;
  config.profile = opt.profile;
  config.fixedStep = opt.headless ? 1.f / 60.f : 0.f;
  config.internetReachable = !opt.offline;
  // Windowed runs play through SDL_mixer (its dummy driver when there is no sound device);
  // headless runs keep time on the null backend.
  eng::AudioSystem::SetPreferredBackend(opt.headless ? eng::AudioBackendKind::Null : eng::AudioBackendKind::Sdl);
  if (opt.workers >= 0) eng::JobSystem::SetWorkerCount(opt.workers);
  eng::World world(config);
  eng::AudioSystem::Current().backend();
  eng::Log::Info("{} {} starting ({}), profile {}", BuildInfo::GameName(), BuildInfo::Version(),
                 opt.headless ? "headless" : "windowed", eng::Application::profilePath().string());

  // Component types first: scene and template files name them.
  FoundationTypes::Register();
  ShellTypes::Register();
  GameplayTypes::Register();

  const char* boot = "S_Loading";
  if (eng::SceneManager::HasScene(boot)) {
    eng::SceneManager::LoadScene(boot);
  } else {
    eng::Log::Info("no boot scene yet: running an empty scene");
    eng::SceneManager::GetActiveScene();
  }
  world.Run(opt.frames);
  eng::Log::Info("stopped after {} frames", eng::Time::frameCount());
  return 0;
}
