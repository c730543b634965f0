#pragma once
// How one scene is loaded: the options and the asynchronous hooks run at each stage. Every
// load is additive; a hook that is not set is skipped.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/EnumTable.h"

// The game's scenes; a member's name is the scene's name.
enum class SCENE_NAME : std::int32_t { S_Loading = 0, S_Main = 1, S_GamePlay = 2 };
ENG_ENUM_TABLE(SCENE_NAME, S_Loading, S_Main, S_GamePlay)

class SceneLoadConfig {
 public:
  explicit SceneLoadConfig(std::string sceneName) : SceneName(std::move(sceneName)) {}
  explicit SceneLoadConfig(SCENE_NAME scene) : SceneName(eng::EnumName(scene)) {}

  std::string SceneName;
  // Load "LoadingScene" first and unload it after the target has loaded.
  bool ShowLoadingScreen = false;
  // The load may start while another one is under way.
  bool LoadInBackGround = false;
  // CancelLoading and CancelAllLoadings may cancel this load.
  bool CanBeCancelled = false;
  // Keep the scene that was active when the load began (without a loading screen).
  bool DontUnloadCurrentScene = false;
  // Do not make the freshly loaded scene the active scene.
  bool DontActiveNewScene = false;

  // Awaited once a frame while the load runs, with progress 0..1.
  std::function<eng::Task<void>(float)> OnLoadingProgress;
  // Awaited when the scene is in place, with its name.
  std::function<eng::Task<void>(std::string)> OnSceneLoaded;
  // Awaited after the previously active scene was unloaded, with that scene's name.
  std::function<eng::Task<void>(std::string)> OnSceneUnloaded;
  std::function<eng::Task<void>()> OnLoadStarted;
  std::function<eng::Task<void>()> OnLoadCompleted;
  std::function<eng::Task<void>()> OnLoadCancelled;
  // Started one frame after OnLoadCompleted and not awaited.
  std::function<eng::Task<void>()> OnLoadFinished;
};
