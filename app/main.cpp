// Dovaleth: command line, backend choice, first scene, frame loop.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "framework/core/BuildInfo.h"
#include "framework/kits/FoundationTypes.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/GameplayTypes.h"
#include "tools/DeveloperScenes.h"

namespace {

struct Options {
  bool headless = false;
  int frames = 0;
  std::string scene;
  std::string screenshot;
  int screenshotFrame = -1;
  std::string profile;
  bool offline = false;
};

void Usage() {
  std::printf(
      "usage: dovaleth [--headless] [--frames N] [--profile DIR] [--offline] [--scene NAME]\n"
      "                [--screenshot FILE [--screenshot-frame K]]\n"
      "  --headless     run the frame loop with the null backends (also when no display is available)\n"
      "  --frames N     stop after N frames\n"
      "  --profile DIR  profile folder (save data, settings, sdk scripts and logs)\n"
      "  --offline      start with internet reachability off\n"
      "  --scene NAME   start in the named scene instead of the boot scene\n"
      "  --screenshot FILE  write a PNG of the last frame (or of frame K); renders offscreen\n"
      "                 when there is no display\n");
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
    } else if (a == "--scene") {
      const char* v = next("--scene");
      if (!v) return false;
      o.scene = v;
    } else if (a == "--screenshot") {
      const char* v = next("--screenshot");
      if (!v) return false;
      o.screenshot = v;
    } else if (a == "--screenshot-frame") {
      const char* v = next("--screenshot-frame");
      if (!v) return false;
      char* end = nullptr;
      long n = std::strtol(v, &end, 10);
      if (*end != 0 || n < 1) {
        std::fprintf(stderr, "--screenshot-frame wants a frame number from 1, not '%s'\n", v);
        return false;
      }
      o.screenshotFrame = static_cast<int>(n);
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

// A real display: SDL falls back to its offscreen or dummy driver when there is none.
bool VideoAvailable() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool ok = SDL_GetNumVideoDisplays() > 0 && driver && std::strcmp(driver, "offscreen") != 0 &&
                  std::strcmp(driver, "dummy") != 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!Parse(argc, argv, opt)) return 2;
  // No display: a screenshot still renders through SDL's offscreen driver; otherwise headless.
  eng::RenderBackendKind render = eng::RenderBackendKind::Null;
  if (!opt.headless) {
    if (VideoAvailable()) {
      render = eng::RenderBackendKind::Window;
    } else if (!opt.screenshot.empty()) {
      render = eng::RenderBackendKind::Offscreen;
    } else {
      eng::Log::Info("no video device: running headless");
      opt.headless = true;
    }
  }
  if (!opt.screenshot.empty() && opt.headless) {
    std::fprintf(stderr, "--screenshot needs a renderer: leave out --headless\n");
    return 2;
  }
  eng::WorldConfig config;
  config.profile = opt.profile;
  // Headless and offscreen runs step a fixed 1/60 s, so their frames are repeatable.
  config.fixedStep = render == eng::RenderBackendKind::Window ? 0.f : 1.f / 60.f;
  config.internetReachable = !opt.offline;
  // Windowed runs play through SDL_mixer (its dummy driver when there is no sound device);
  // headless runs keep time on the null backend.
  eng::AudioSystem::SetPreferredBackend(opt.headless ? eng::AudioBackendKind::Null : eng::AudioBackendKind::Sdl);
  eng::World world(config);
  eng::AudioSystem::Current().backend();
  if (render != eng::RenderBackendKind::Null) {
    std::string why;
    if (!eng::RenderSystem::Current().UseGl(render, &why)) {
      eng::Log::Error("no GL renderer ({}): drawing nothing", why);
      if (!opt.screenshot.empty()) return 1;
    }
  }
  // An offscreen run for a screenshot stops by itself.
  if (render == eng::RenderBackendKind::Offscreen && opt.frames == 0)
    opt.frames = std::max(opt.screenshotFrame, 30);
  if (!opt.screenshot.empty() && opt.screenshotFrame > 0)
    eng::RenderSystem::Current().RequestScreenshot(opt.screenshot, opt.screenshotFrame);
  eng::Log::Info("{} {} starting ({}), profile {}", BuildInfo::GameName(), BuildInfo::Version(),
                 opt.headless ? "headless" : (render == eng::RenderBackendKind::Offscreen ? "offscreen" : "windowed"), eng::Application::profilePath().string());

  // Component types first: scene and template files name them.
  FoundationTypes::Register();
  ShellTypes::Register();
  GameplayTypes::Register();
  DeveloperScenes::Register();

  const char* boot = "S_Loading";
  if (!opt.scene.empty()) {
    if (!eng::SceneManager::HasScene(opt.scene)) {
      std::fprintf(stderr, "no scene named '%s'\n", opt.scene.c_str());
      return 2;
    }
    eng::SceneManager::LoadScene(opt.scene);
  } else if (eng::SceneManager::HasScene(boot)) {
    eng::SceneManager::LoadScene(boot);
  } else {
    eng::Log::Info("no boot scene yet: running an empty scene");
    eng::SceneManager::GetActiveScene();
  }
  world.Run(opt.frames);
  eng::Log::Info("stopped after {} frames", eng::Time::frameCount());
  if (!opt.screenshot.empty()) {
    auto& rs = eng::RenderSystem::Current();
    if (opt.screenshotFrame > 0 && rs.screenshotPending()) {
      eng::Log::Error("frame {} was never drawn (stopped after {})", opt.screenshotFrame, eng::Time::frameCount());
      return 1;
    }
    std::string why;
    if (opt.screenshotFrame <= 0 && !rs.SaveScreenshot(opt.screenshot, &why)) {
      eng::Log::Error("screenshot failed: {}", why);
      return 1;
    }
  }
  return 0;
}
