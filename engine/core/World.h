#pragma once
// The World: the object table, scenes, the frame loop, time, clock and application state.
// There is one current World (the app makes it; each test makes a fresh one). Worlds nest as
// a stack: the newest living one is current.
//
// Re-entrancy: every hook and engine notification runs inside a dispatch. Inside one,
// DestroyImmediate tears an object down at once (OnDisable, OnDestroy, handles null, no
// further hooks) but frees its memory only when the outermost dispatch returns, and
// LoadScene/UnloadScene are queued to that same point. Outside hooks both act at once.
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SlotTable.h"
#include "engine/core/Scene.h"

namespace eng {

// Points of the frame where kits hook in, in frame order.
enum class FramePhase {
  Input,            // input and window events (backends)
  AfterUpdate,      // tasks waiting on the update phase
  Tweens,           // tween stepping
  AfterLateUpdate,  // tasks waiting on the late phase
  JobsFence,        // jobs scheduled this frame are completed
  Render,
  EndOfFrame,       // after deferred destroys: end-of-frame tasks
};

struct WorldConfig {
  std::filesystem::path profile;  // empty: the user's data directory, dovaleth/
  // Headless runs step a fixed delta; zero means measure real time.
  float fixedStep = 0.f;
  std::shared_ptr<Clock> clock;   // null: the system clock
  bool internetReachable = true;
};

// A service owned by the World (task scheduler, tween manager, ...): one per World, made on
// first use, destroyed with the World after its scenes.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();
  // Unique for the process: tells a World apart from an earlier one at the same address.
  std::uint64_t serial() const { return serial_; }

  // Hooks and notifications run inside one (see the top of this file).
  class DispatchScope {
   public:
    explicit DispatchScope(World& w) : w_(w) { ++w_.dispatchDepth_; }
    ~DispatchScope() { w_.EndDispatch(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

   private:
    World& w_;
  };
  bool dispatching() const { return dispatchDepth_ > 0; }
  // Runs `fn` where the outermost dispatch ends (at once when none runs).
  void Defer(std::function<void()> fn);

  // Bumped whenever objects or components are made, destroyed, activated or moved: a cached
  // search result is good while it stays the same.
  std::uint64_t objectsVersion() const { return objectsVersion_; }
  // A transform changed parent or sibling place (the order of searches moved).
  void NoteHierarchyMoved() { ++objectsVersion_; }
  // Fails loudly when the tree is being walked by ForEachObject.
  void CheckTreeUnlocked(const char* what) const;

  // One frame in the contract's order.
  void Step();
  // Runs frames until Quit (or `maxFrames` when positive).
  void Run(int maxFrames = 0);
  bool quitRequested() const { return quitRequested_; }
  bool quitting() const { return quitting_; }

  using HookId = std::uint64_t;
  HookId AddFrameHook(FramePhase phase, std::function<void()> fn);
  void RemoveFrameHook(HookId id);

  template <typename T>
  T& Service() {
    auto key = std::type_index(typeid(T));
    auto it = services_.find(key);
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    services_.emplace(key, std::move(owned));
    serviceOrder_.push_back(key);
    return ref;
  }
  template <typename T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  Clock& clock() { return *clock_; }
  void SetClock(std::shared_ptr<Clock> c) { clock_ = std::move(c); }
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  std::thread::id mainThreadId() const { return mainThread_; }

  // True while a scene unloads or the game quits: nothing may be created.
  bool creationBlocked() const { return unloadDepth_ > 0 || quitting_; }

  // Tree building: objects and components made inside a build scope get Awake/OnEnable
  // only when the outermost scope ends, over the whole tree.
  void BeginBuild();
  // Wakes what the outermost scope made. A hook that throws does not stop the others: the
  // first failure is handed back for the scope to throw on.
  std::exception_ptr EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Objects of every loaded scene, depth first, including inactive ones on request. `fn` must
  // not create, destroy or re-parent objects (collect handles first, then act): doing so
  // stops the program.
  void ForEachObject(const std::function<bool(GameObject*)>& fn, bool includeInactive) const;

  // Assets registered by loaders (configuration tables, clips): the first of a type wins.
  template <typename T>
  void RegisterAsset(std::shared_ptr<T> asset) {
    assets_[std::type_index(typeid(T))].push_back(std::static_pointer_cast<void>(asset));
  }
  template <typename T>
  std::shared_ptr<T> FindFirstAsset() const {
    auto it = assets_.find(std::type_index(typeid(T)));
    if (it == assets_.end() || it->second.empty()) return nullptr;
    return std::static_pointer_cast<T>(it->second.front());
  }
  template <typename T>
  std::vector<std::shared_ptr<T>> FindAssets() const {
    std::vector<std::shared_ptr<T>> out;
    auto it = assets_.find(std::type_index(typeid(T)));
    if (it != assets_.end())
      for (auto& a : it->second) out.push_back(std::static_pointer_cast<T>(a));
    return out;
  }

  const WorldConfig& config() const { return config_; }

  // ---- used by the engine's own classes
  struct TimeState {
    float delta = 0.f, unscaledDelta = 0.f, timeScale = 1.f, fixedDelta = 0.02f;
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    int frameCount = 0;
    bool inFixed = false;
  };
  TimeState& time() { return time_; }

  struct AppState {
    int qualityLevel = 0, targetFrameRate = -1;
    std::filesystem::path profile;
    bool focused = true, paused = false;
    bool internet = true;
    Event<bool> focusChanged, pauseChanged;
    Event<> quitting;
    std::vector<std::string> openedUrls;
  };
  AppState& app() { return app_; }

  // Object table.
  std::uint32_t Register(Object* obj);
  void TakeOwnership(std::unique_ptr<GameObject> go);
  void Unregister(Object* obj);
  Object* Resolve(std::uint32_t slot, std::uint32_t generation) const;

  // Lifecycle plumbing for GameObject/Component.
  void ComponentAdded(Component* c);
  void RefreshActive(GameObject* go, bool wasActiveInHierarchy);
  void Reconcile(GameObject* go);
  void DrainReconcile();
  void SetComponentEnabled(Component* c, bool enabled);
  void RequestDestroy(Object* obj);
  void DestroyNow(Object* obj);
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void RequestQuit();

  // Scenes.
  Scene* activeScene() const { return activeScene_; }
  Scene* buildTargetScene() const { return buildTarget_ ? buildTarget_ : activeScene_; }
  std::vector<std::unique_ptr<Scene>>& scenes() { return scenes_; }
  Scene* dontDestroyScene();
  Scene* CreateScene(const std::string& name);
  Scene* SceneByHandle(int handle) const;
  bool BuildScene(Scene* scene, std::string& error);
  void UnloadSceneNow(Scene* scene);
  void SetActiveSceneInternal(Scene* scene);
  std::map<std::string, SceneBuilder>& sceneBuilders() { return sceneBuilders_; }
  SceneFileLoader& sceneFileLoader() { return sceneFileLoader_; }
  std::vector<std::shared_ptr<AsyncOperation>>& pendingOps() { return pendingOps_; }
  int& loadFrames() { return loadFrames_; }
  Event<Scene*, LoadSceneMode> sceneLoadedEvent;
  Event<Scene*> sceneUnloadedEvent;
  Event<Scene*, Scene*> activeSceneChangedEvent;

 private:
  void RunHooks(FramePhase phase);
  void RunStarts();
  void RunUpdateList(int which);
  void ProcessSceneOps();
  void ProcessDeferredDestroys();
  void EndDispatch();
  bool FreeReleased();
  void Release(GameObject* go);
  void Unlink(GameObject* go);
  void AddToUpdateList(Component* c);
  void RemoveFromUpdateList(Component* c);
  void Activate(Component* c);    // Awake (once) and OnEnable when it should be enabled
  void Deactivate(Component* c);  // OnDisable when it was enabled
  void TearDown(GameObject* go);
  void TearDownComponent(Component* c);
  static void RunOnDestroy(Component* c);

  std::uint64_t serial_ = 0;
  int dispatchDepth_ = 0;
  bool settling_ = false;
  mutable int treeLocks_ = 0;
  std::uint64_t objectsVersion_ = 0;
  int activationWalks_ = 0;  // activation walks running (nested by hooks)
  std::vector<Ref<GameObject>> reconcileQueue_;  // changed under a running walk: checked after it
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // torn down, freed when dispatch ends
  std::vector<Component*> deadComponents_;              // torn down, still in their object
  std::vector<std::function<void()>> deferred_;
  std::size_t deferredNext_ = 0;  // the next deferred call to run
  std::vector<std::unique_ptr<Scene>> deadScenes_;
  WorldConfig config_;
  std::shared_ptr<Clock> clock_;
  std::thread::id mainThread_;
  TimeState time_;
  AppState app_;
  bool quitRequested_ = false;
  bool quitting_ = false;
  int unloadDepth_ = 0;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> buildPending_;

  // Every live object by slot and generation; game objects are owned here, by slot (a
  // component by its object).
  SlotTable<Object*> slots_;
  std::vector<std::unique_ptr<GameObject>> owned_;

  std::vector<Ref<Component>> startPending_;
  // The components to call in FixedUpdate, Update and LateUpdate, each in the order they were
  // enabled; a removal leaves a gap, closed after that list's next pass.
  std::vector<Component*> frameLists_[3];
  bool frameListDirty_[3] = {false, false, false};
  std::vector<Ref<Object>> destroyQueue_;

  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  HookId nextHook_ = 0;

  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<std::type_index> serviceOrder_;
  std::unordered_map<std::type_index, std::vector<std::shared_ptr<void>>> assets_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* buildTarget_ = nullptr;
  Scene* dontDestroy_ = nullptr;
  int nextSceneHandle_ = 1;
  std::map<std::string, SceneBuilder> sceneBuilders_;
  SceneFileLoader sceneFileLoader_;
  std::vector<std::shared_ptr<AsyncOperation>> pendingOps_;
  int loadFrames_ = 3;

  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastFrame_;
};

// First object (depth first over loaded scenes) carrying a component of type T; only
// active objects unless asked. Sees components whose Awake has not run yet.
template <typename T>
T* FindFirstObjectByType(bool includeInactive = false) {
  T* found = nullptr;
  World::Current().ForEachObject(
      [&](GameObject* g) {
        found = g->GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <typename T>
std::vector<T*> FindObjectsByType(bool includeInactive = false) {
  std::vector<T*> out;
  World::Current().ForEachObject(
      [&](GameObject* g) {
        auto v = g->GetComponents<T>();
        out.insert(out.end(), v.begin(), v.end());
        return true;
      },
      includeInactive);
  return out;
}

template <typename T>
std::shared_ptr<T> FindFirstAsset() {
  return World::Current().FindFirstAsset<T>();
}

// Scope that builds a tree before waking it (scenes, templates, clones).
class BuildScope {
 public:
  BuildScope() : unwinding_(std::uncaught_exceptions()) { World::Current().BeginBuild(); }
  // A hook that failed as the build ended (a component whose Awake throws) is thrown on from
  // here once every other object is woken; while another exception is already leaving the
  // scope it is logged instead, so nothing ever ends the process from a destructor.
  ~BuildScope() noexcept(false) {
    std::exception_ptr failure = World::Current().EndBuild();
    if (!failure) return;
    if (std::uncaught_exceptions() > unwinding_)
      LogLostBuildFailure(failure);
    else
      std::rethrow_exception(failure);
  }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  static void LogLostBuildFailure(std::exception_ptr failure);
  int unwinding_;
};

}  // namespace eng
