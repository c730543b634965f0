/*
 * Creates, builds, activates and unloads scenes. SceneManager is the static front over the current
 * World: direct loads and unloads run at once, or are deferred while the World is dispatching.
 * Async operations wait in pendingOps_ until ProcessSceneOps carries them out through the same
 * load and unload paths. Unloaded scenes move to deadScenes_ instead of being freed on the spot,
 * because code up the stack may still hold their pointers.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (Transform* t : roots_)
    if (!t->gameObject()->IsDestroying()) out.push_back(t->gameObject());
  return out;
}

// ---------------------------------------------------------------- World's scene side

Scene* World::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
  return scenes_.back().get();
}

// CreateScene gives every scene a new handle, so code that must outlast an unload keeps the handle
// and looks the scene up again; null means it is gone.
Scene* World::SceneByHandle(int handle) const {
  for (auto& s : scenes_)
    if (s->handle_ == handle) return s.get();
  return nullptr;
}

// Made on first use and kept out of scenes_, so a Single load does not unload it and lookups by
// name or index do not find it.
Scene* World::dontDestroyScene() {
  if (!dontDestroy_) {
    dontDestroy_ = new Scene("DontDestroyOnLoad", -1);
    dontDestroy_->loaded_ = true;
  }
  return dontDestroy_;
}

bool World::BuildScene(Scene* scene, std::string& error) {
  Scene* previousTarget = buildTarget_;
  buildTarget_ = scene;
  bool ok = true;
  // A builder or a component's Awake that throws (a configuration file that fails its check)
  // fails the load with its message: the half-built scene is unloaded below.
  try {
    // Inside the try block so that the scope ends, and wakes the objects, while buildTarget_ still
    // points at this scene.
    BuildScope scope;
    // A registered builder wins over a scene file of the same name.
    auto it = sceneBuilders_.find(scene->name_);
    if (it != sceneBuilders_.end()) {
      it->second(*scene);
    } else {
      const auto path = Application::assetsPath() / "scenes" / (scene->name_ + ".json");
      if (!std::filesystem::exists(path)) {
        error = "scene '" + scene->name_ + "' is not registered and there is no " + path.string();
        ok = false;
      } else if (!sceneFileLoader_) {
        error = "no scene file loader is installed for " + path.string();
        ok = false;
      } else {
        ok = sceneFileLoader_(*scene, path.string(), error);
      }
    }
    scene->loaded_ = true;  // objects made so far are woken by the scope's end
  } catch (const std::exception& e) {
    error = "scene '" + scene->name_ + "': " + e.what();
    ok = false;
  } catch (...) {
    error = "scene '" + scene->name_ + "': unknown failure while it was built";
    ok = false;
  }
  buildTarget_ = previousTarget;
  if (!ok) {
    UnloadSceneNow(scene);
    return false;
  }
  return true;
}

void World::SetActiveSceneInternal(Scene* scene) {
  if (scene == activeScene_) return;
  DispatchScope dispatch(*this);
  Scene* old = activeScene_;
  // Set before the event, so listeners that ask for the active scene get the new one. Either
  // argument's scene stays allocated while they run; old may be null.
  activeScene_ = scene;
  activeSceneChangedEvent.Invoke(old, scene);
}

void World::UnloadSceneNow(Scene* scene) {
  // unloading_ is never reset here, so a second call for the same scene, even from one of its own
  // teardown hooks, does nothing.
  if (!scene || scene->unloading_) return;
  DispatchScope dispatch(*this);
  scene->unloading_ = true;
  unloadDepth_++;
  // Newest root first; a root whose teardown is already under way (up the stack) is skipped
  // and unlinks itself when it finishes: the scene's memory lives until the dispatch ends.
  for (Transform* t = scene->roots_.back(); t != nullptr; t = scene->roots_.back()) {
    while (t && t->gameObject()->IsDestroying()) t = t->prevSibling_;
    // Only roots already being torn down are left. They unlink further up the stack, so waiting
    // for them here would never end.
    if (!t) break;
    DestroyNow(t->gameObject());
  }
  unloadDepth_--;
  const bool wasLoaded = scene->loaded_;
  // Cleared before the event, so listeners no longer find the scene by name although the pointer
  // they receive is still valid.
  scene->loaded_ = false;
  if (wasLoaded) sceneUnloadedEvent.Invoke(scene);
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
  if (it != scenes_.end()) {
    deadScenes_.push_back(std::move(*it));
    scenes_.erase(it);
  }
  if (activeScene_ == scene) {
    // Cleared first, so activeSceneChanged reports null as the old scene. The first loaded scene
    // in creation order takes over; with none left, the active scene stays null until a load or
    // GetActiveScene supplies one.
    activeScene_ = nullptr;
    for (auto& s : scenes_)
      if (s->loaded_) {
        SetActiveSceneInternal(s.get());
        break;
      }
  }
  if (buildTarget_ == scene) buildTarget_ = nullptr;
}

void World::ProcessSceneOps() {
  if (pendingOps_.empty()) return;
  // A copy, because completed handlers may queue further operations. Those join pendingOps_ and
  // wait for the next call.
  auto ops = pendingOps_;
  for (auto& op : ops) {
    if (op->done_) continue;
    if (op->unload) {
      // The name is looked up now, not when the unload was requested. A missing scene still
      // completes the operation, with error_ set.
      Scene* s = SceneManager::GetSceneByName(op->sceneName);
      if (s) UnloadSceneNow(s);
      op->progress_ = 1.f;
      op->done_ = true;
      if (!s) op->error_ = "scene '" + op->sceneName + "' is not loaded";
      // Makes a LoadScene or UnloadScene called by the handler wait until the handler has
      // returned.
      DispatchScope dispatch(*this);
      op->completed.Invoke(op.get());
      continue;
    }
    // Checked before progress moves, so a load held at 0.9 can still be cancelled.
    if (op->cancelRequested_) {
      op->done_ = true;
      op->error_ = "load of '" + op->sceneName + "' was cancelled";
      DispatchScope dispatch(*this);
      op->completed.Invoke(op.get());
      continue;
    }
    // Progress only counts calls; nothing is built until the end. With loadFrames_ at 3 it goes
    // 0.3, 0.6, 0.9 and the third call loads the scene. The small tolerance below absorbs float
    // rounding in that sum.
    const float step = 0.9f / static_cast<float>(std::max(1, loadFrames_));
    op->progress_ = std::min(0.9f, op->progress_ + step);
    if (op->progress_ >= 0.9f - 1e-6f) {
      op->progress_ = 0.9f;
      // Until activation is allowed, the operation stays pending at 0.9 and is tried again on each
      // call.
      if (op->allowSceneActivation) {
        Scene* s = SceneManager::LoadScene(op->sceneName, op->mode);
        if (!s) op->error_ = "scene '" + op->sceneName + "' could not be loaded";
        op->progress_ = 1.f;
        op->done_ = true;
        DispatchScope dispatch(*this);
        op->completed.Invoke(op.get());
      }
    }
  }
  pendingOps_.erase(std::remove_if(pendingOps_.begin(), pendingOps_.end(), [](auto& o) { return o->done_; }),
                    pendingOps_.end());
}

// ---------------------------------------------------------------- SceneManager

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  World::Current().sceneBuilders()[name] = std::move(builder);
}

// True means a builder or a file exists, not that loading will succeed: a file also needs an
// installed loader.
bool SceneManager::HasScene(const std::string& name) {
  if (World::Current().sceneBuilders().count(name)) return true;
  return std::filesystem::exists(Application::assetsPath() / "scenes" / (name + ".json"));
}

void SceneManager::SetSceneFileLoader(SceneFileLoader loader) { World::Current().sceneFileLoader() = std::move(loader); }

// Null does not always mean failure, since a deferred load returns it too; sceneLoaded() announces
// the scene when it is ready.
Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  World& w = World::Current();
  if (w.creationBlocked()) {
    Log::Warning("scene '{}' not loaded: the game is quitting or a scene is unloading", name);
    return nullptr;
  }
  if (w.dispatching()) {
    // From a hook or a notification: loaded when the outermost one returns, so nothing that
    // is iterating scenes or objects sees them change.
    w.Defer([name, mode] { SceneManager::LoadScene(name, mode); });
    return nullptr;
  }
  int handle = 0;
  {
    World::DispatchScope dispatch(w);
    if (mode == LoadSceneMode::Single) {
      // Copied because each unload erases from scenes_. The old scenes go before the new one is
      // built, so a Single load that fails does not bring them back.
      std::vector<Scene*> old;
      for (auto& s : w.scenes()) old.push_back(s.get());
      for (Scene* s : old) w.UnloadSceneNow(s);  // unloaded scenes are freed when this returns
    }
    Scene* scene = w.CreateScene(name);
    std::string error;
    if (!w.BuildScene(scene, error)) {
      Log::Error("scene load failed: {}", error);
      return nullptr;
    }
    // An additive load leaves the active scene alone unless there is none. Listeners hear
    // activeSceneChanged before sceneLoaded.
    if (mode == LoadSceneMode::Single || w.activeScene() == nullptr) w.SetActiveSceneInternal(scene);
    w.sceneLoadedEvent.Invoke(scene, mode);
    handle = scene->handle();
  }
  // Loads queued by its hooks ran as the dispatch ended and may have unloaded it again.
  return w.SceneByHandle(handle);
}

// Only queues the request: an unknown name shows up later, as error_ on the finished operation.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  op->mode = mode;
  World::Current().pendingOps().push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  op->unload = true;
  World::Current().pendingOps().push_back(op);
  return op;
}

// True means unloaded or queued for it; false means no loaded scene has that name.
bool SceneManager::UnloadScene(const std::string& name) {
  Scene* s = GetSceneByName(name);
  if (!s) return false;
  World& w = World::Current();
  if (w.dispatching()) {
    // From a hook or a notification: unloaded when the outermost one returns.
    const int handle = s->handle();
    // Captures the handle, not the pointer, because other deferred work may unload the scene
    // first.
    w.Defer([handle] {
      World& current = World::Current();
      if (Scene* later = current.SceneByHandle(handle)) current.UnloadSceneNow(later);
    });
    return true;
  }
  w.UnloadSceneNow(s);
  return true;
}

// Not a plain getter: with no active scene it creates one and raises activeSceneChanged, though
// not sceneLoaded.
Scene* SceneManager::GetActiveScene() {
  World& w = World::Current();
  if (!w.activeScene()) {
    // There is always an active scene, as on a device: an empty one to start with.
    Scene* s = w.CreateScene("Untitled");
    s->loaded_ = true;
    w.SetActiveSceneInternal(s);
  }
  return w.activeScene();
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded()) return false;
  World::Current().SetActiveSceneInternal(scene);
  return true;
}

// Names may repeat, in which case the earliest created loaded scene is returned. A scene still
// running its builder is not found.
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : World::Current().scenes())
    if (s->name() == name && s->isLoaded()) return s.get();
  return nullptr;
}

int SceneManager::sceneCount() {
  int n = 0;
  for (auto& s : World::Current().scenes())
    if (s->isLoaded()) ++n;
  return n;
}

// The index counts loaded scenes only, as the decrement is skipped for others. With loaded scenes
// A and B, index 1 drops to 0 at A and matches at B.
Scene* SceneManager::GetSceneAt(int index) {
  for (auto& s : World::Current().scenes())
    if (s->isLoaded() && index-- == 0) return s.get();
  return nullptr;
}

void SceneManager::SetLoadFrames(int frames) { World::Current().loadFrames() = std::max(1, frames); }

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return World::Current().sceneLoadedEvent; }
Event<Scene*>& SceneManager::sceneUnloaded() { return World::Current().sceneUnloadedEvent; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return World::Current().activeSceneChangedEvent; }

void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->ParentObject() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works on root objects ('{}' has a parent)", go->name());
    return;
  }
  if (go->IsDestroying()) return;
  World& w = World::Current();
  Scene* target = w.dontDestroyScene();
  if (go->scene_ == target) return;
  // Only the root carries its scene: its children follow it without being touched.
  if (go->scene_) go->scene_->roots_.Unlink(go->transform_);
  // The transform carries its own sibling links, so it must leave the old root list before it
  // joins this one.
  go->scene_ = target;
  target->roots_.PushBack(go->transform_);
}

}  // namespace eng
