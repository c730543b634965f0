#pragma once
// The running application: settings of the device, folders, focus, pause and quit, and
// internet reachability (a switch tests and the command line set).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { Android, LinuxPlayer, LinuxEditor };

class Application {
 public:
  static int qualityLevel();
  static void SetQualityLevel(int level);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Profile folder layout: data/ (persistent data), settings.json, sdk/, quarantine/.
  static const std::filesystem::path& profilePath();
  static std::filesystem::path persistentDataPath();
  static std::filesystem::path settingsFilePath();
  static std::filesystem::path sdkPath();
  static std::filesystem::path quarantinePath();
  // Read-only game data shipped with the build (assets/); DOVALETH_ASSETS points it elsewhere.
  static std::filesystem::path assetsPath();
  // The assets folder of this checkout, whatever DOVALETH_ASSETS says (fonts, sprites).
  static std::filesystem::path builtAssetsPath();

  static std::string version();
  static RuntimePlatform platform();
  static bool isEditor();

  static bool isFocused();
  static bool isPaused();
  static bool isPlaying();
  static bool isQuitting();
  // Backends (and tests) report focus and pause; components hear OnApplicationFocus/Pause.
  static void SetFocus(bool focused);
  static void SetPause(bool paused);
  // Ends the frame loop after the current frame; quitting handlers run, creation stops.
  static void Quit();

  static NetworkReachability internetReachability();
  static void SetInternetReachable(bool reachable);

  static Event<bool>& focusChanged();
  static Event<bool>& pauseChanged();
  static Event<>& quitting();

  // Opening links and mail: recorded here; no handler takes them, so the answer is false.
  // The input backends open them and answer whether a handler took the link
  // (Clipboard::OpenURL); they record every link here as well.
  static bool OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();
};

}  // namespace eng
