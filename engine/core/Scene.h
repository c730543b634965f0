#pragma once
// Scenes own their root objects. The SceneManager registers scenes by name (a C++ builder or
// a JSON file under assets/scenes/), loads them whole or additively, and unloads them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SiblingList.h"

namespace eng {

class GameObject;
void DontDestroyOnLoad(GameObject* go);

class Scene {
 public:
  explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  int rootCount() const { return roots_.size(); }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend void DontDestroyOnLoad(GameObject* go);
  std::string name_;
  int handle_;
  bool loaded_ = false;
  bool unloading_ = false;
  SiblingList roots_;  // root transforms, in order
};

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load or unload. The raw progress rises over a few
// frames and holds at 0.9 while activation is not allowed; on activation the scene is built
// (all its objects awake), progress becomes 1 and isDone turns true.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  // Raised once when done (after the scene loaded notification).
  Event<AsyncOperation*> completed;
  // Failure text when the scene could not be built (unknown name, bad file); empty on success.
  const std::string& error() const { return error_; }
  // Stops a load that has not activated yet; it completes with an error.
  void Cancel() { cancelRequested_ = true; }

 private:
  friend class SceneManager;
  friend class World;
  std::string sceneName;
  LoadSceneMode mode = LoadSceneMode::Additive;
  bool unload = false;
  bool cancelRequested_ = false;
  float progress_ = 0.f;
  bool done_ = false;
  std::string error_;
};

using SceneBuilder = std::function<void(Scene&)>;
// Builds a scene from a scene file; returns false with an error text.
using SceneFileLoader = std::function<bool(Scene&, const std::string& path, std::string& error)>;

class SceneManager {
 public:
  // A scene built by code. Objects created inside the builder go into the scene being built.
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  // The loader used for assets/scenes/<name>.json (installed by the reflection module).
  static void SetSceneFileLoader(SceneFileLoader loader);

  // Loads at once and returns the scene (null with an error logged). Called from a hook or a
  // notification it is queued to the end of the outermost one and answers null: read the
  // scene from sceneLoaded. UnloadScene is queued the same way.
  static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static bool UnloadScene(const std::string& name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();
  static Scene* GetSceneAt(int index);

  // Frames a load takes to reach 0.9 (at least 1).
  static void SetLoadFrames(int frames);

  static Event<Scene*, LoadSceneMode>& sceneLoaded();
  static Event<Scene*>& sceneUnloaded();
  static Event<Scene*, Scene*>& activeSceneChanged();
};

// Keeps a root object across scene loads.
void DontDestroyOnLoad(GameObject* go);

}  // namespace eng
