/*
 * Answers static calls from the AppState of the current World, so settings, focus, pause and
 * recorded links belong to that World and not to the process. Plain setters write the state
 * directly, while focus, pause and quit go through the World. Folder getters build their paths
 * from the profile folder at each call.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

static World::AppState& A() { return World::Current().app(); }

int Application::qualityLevel() { return A().qualityLevel; }
void Application::SetQualityLevel(int level) { A().qualityLevel = level; }
int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }

// Returns a reference into the current World's state, so copy the path if it must outlast that
// World; the getters below return new paths.
const std::filesystem::path& Application::profilePath() { return A().profile; }
std::filesystem::path Application::persistentDataPath() { return A().profile / "data"; }
std::filesystem::path Application::settingsFilePath() { return A().profile / "settings.json"; }
std::filesystem::path Application::sdkPath() { return A().profile / "sdk"; }
std::filesystem::path Application::quarantinePath() { return A().profile / "quarantine"; }

std::filesystem::path Application::assetsPath() {
  // A variable that is set but empty counts as unset, so the built folder is used.
  if (const char* env = std::getenv("DOVALETH_ASSETS"); env && *env) return env;
  return builtAssetsPath();
}

std::filesystem::path Application::builtAssetsPath() { return kBuildAssetsDir; }

std::string Application::version() { return "0.1.0"; }
RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }
bool Application::isEditor() { return false; }

bool Application::isFocused() { return A().focused; }
bool Application::isPaused() { return A().paused; }
// Uses CurrentOrNull, so it can be asked when there is no World.
bool Application::isPlaying() { return World::CurrentOrNull() != nullptr; }
bool Application::isQuitting() { return World::Current().quitting(); }

void Application::SetFocus(bool focused) {
  // A repeated report of the same state stops here, so NotifyFocus is called only for a change.
  if (A().focused == focused) return;
  World::Current().NotifyFocus(focused);
}

void Application::SetPause(bool paused) {
  if (A().paused == paused) return;
  World::Current().NotifyPause(paused);
}

void Application::Quit() { World::Current().RequestQuit(); }

NetworkReachability Application::internetReachability() {
  return A().internet ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
void Application::SetInternetReachable(bool reachable) { A().internet = reachable; }

Event<bool>& Application::focusChanged() { return A().focusChanged; }
Event<bool>& Application::pauseChanged() { return A().pauseChanged; }
Event<>& Application::quitting() { return A().quitting; }

bool Application::OpenURL(const std::string& url) {
  Log::Info("open url: {}", url);
  A().openedUrls.push_back(url);
  return false;
}
const std::vector<std::string>& Application::openedUrls() { return A().openedUrls; }

}  // namespace eng
