#pragma once
// The one place through which the game loads and unloads scenes. Loads are additive with
// their activation held until the platform's load reaches 0.9; the caller's SceneLoadConfig
// decides about a loading scene, unloading the previous scene, activation, running beside
// another load, and the hooks. Main thread only.
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "framework/shell/SceneLoadConfig.h"

class SceneLoader {
 public:
  SceneLoader() = delete;

  static constexpr const char* LoadingSceneName = "LoadingScene";

  // Fire and forget; callers learn the outcome only through the hooks.
  static void LoadScene(SCENE_NAME scene);
  static eng::Task<void> LoadScene(SceneLoadConfig config);
  static eng::Task<void> LoadScene(std::shared_ptr<SceneLoadConfig> config);

  // Completes when the scene is unloaded (at once when it is not loaded); a cancelled token
  // or a platform failure ends it with that failure.
  static eng::Task<void> UnloadSceneAsync(std::string sceneName, eng::CancellationToken token = {});
  // Makes a loaded scene the active one; false when it is not loaded.
  static bool ActiveScene(const std::string& sceneName);

  static void CancelLoading(const std::string& sceneName);
  static void CancelAllLoadings();
  static bool IsSceneLoading(const std::string& sceneName);
  // The platform's progress of a fresh load / 0.9, clamped to 0..1; 0 when not loading.
  static float GetLoadingProgress(const std::string& sceneName);
  // The scene whose load last completed (empty before any).
  static const std::string& GetCurrentActiveScene();
  // A load started by LoadScene is under way.
  static bool IsLoading();

 private:
  static eng::Task<void> Run(std::shared_ptr<SceneLoadConfig> config);
  static eng::Task<void> LoadSceneAsync(std::shared_ptr<SceneLoadConfig> config, eng::CancellationToken token);
};
