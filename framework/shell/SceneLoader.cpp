/*
 * Loads scenes additively as coroutines, calling the hooks of the load's options at each stage.
 * LoadScene starts Run, which brings in the target through LoadSceneAsync before it unloads the
 * scene that was active, so the old one stays open until the new one is in place. One process-wide
 * LoaderState holds the busy flag and the loads under way, by scene name. CancelLoading cancels
 * the source stored there; the waiting coroutine then throws OperationCanceled, and Run catches it
 * and does the cancel work.
 */
#include "framework/shell/SceneLoader.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/async/Waits.h"
#include "engine/core/Scene.h"
#include "framework/shell/T_Utility.h"

namespace {

// What the static queries and CancelLoading need to reach a running load: its progress, its
// options and the source that cancels it.
struct ActiveLoad {
  std::shared_ptr<eng::AsyncOperation> operation;
  std::shared_ptr<SceneLoadConfig> config;
  std::shared_ptr<eng::CancellationTokenSource> source;
};

struct LoaderState {
  // The scene LoadSceneAsync last loaded itself; making an already open scene active leaves this
  // unchanged.
  std::string currentSceneName;
  bool isLoading = false;
  std::map<std::string, ActiveLoad> activeLoads;
};

LoaderState& State() {
  static LoaderState s;
  return s;
}

bool IsLoaded(const std::string& name) {
  eng::Scene* s = eng::SceneManager::GetSceneByName(name);
  return s != nullptr && s->isLoaded();
}

float Clamp01(float v) { return v < 0.f ? 0.f : std::min(v, 1.f); }

eng::Task<void> AwaitDone(std::shared_ptr<eng::AsyncOperation> op, eng::CancellationToken token) {
  // The wait is a named local: g++ 12 destroys a capturing temporary in a co_await statement
  // twice, which here released the operation early.
  auto wait = eng::WaitUntil([op] { return op->isDone(); }, std::move(token));
  co_await wait;
}

// Clears the shared flag and drops the load's own source however the load ends.
struct LoadScope {
  std::shared_ptr<eng::CancellationTokenSource> source;
  ~LoadScope() {
    State().isLoading = false;
    source->Dispose();
  }
};

// Removes this load's entry (not a newer load of the same name) when LoadSceneAsync ends.
struct EntryScope {
  std::string name;
  std::shared_ptr<eng::AsyncOperation> operation;
  std::shared_ptr<eng::CancellationTokenSource> source;
  ~EntryScope() {
    auto& loads = State().activeLoads;
    auto it = loads.find(name);
    if (it != loads.end() && it->second.operation == operation) loads.erase(it);
    source->Dispose();
  }
};

// Runs the finish hook to its end while holding the options: a hook written as a capturing
// coroutine lambda lives in them, and its captures must outlast its task.
eng::Task<void> RunFinished(std::shared_ptr<SceneLoadConfig> config) {
  eng::Task<void> hook = config->OnLoadFinished();
  co_await hook;
}

}  // namespace

void SceneLoader::LoadScene(SCENE_NAME scene) { (void)LoadScene(SceneLoadConfig(scene)); }

// The options move into shared ownership because the load outlives this call and keeps calling the
// hooks stored in them.
eng::Task<void> SceneLoader::LoadScene(SceneLoadConfig config) {
  return LoadScene(std::make_shared<SceneLoadConfig>(std::move(config)));
}

eng::Task<void> SceneLoader::LoadScene(std::shared_ptr<SceneLoadConfig> config) {
  eng::Task<void> task = Run(std::move(config));
  task.Forget();
  return task;
}

eng::Task<void> SceneLoader::Run(std::shared_ptr<SceneLoadConfig> config) {
  LoaderState& st = State();
  if (!config || config->SceneName.empty()) co_return;
  // A refused request is dropped, not queued: its task simply ends and none of its hooks run.
  if (st.isLoading && !config->LoadInBackGround) co_return;
  st.isLoading = true;
  LoadScope scope{std::make_shared<eng::CancellationTokenSource>()};
  const eng::CancellationToken own = scope.source->Token();
  eng::Scene* active = eng::SceneManager::GetActiveScene();
  // Copied as text, because the scene object may be gone by the time the name is passed to
  // OnSceneUnloaded.
  const std::string previous = active ? active->name() : std::string();
  const std::string target = config->SceneName;

  bool cancelled = false;
  try {
    if (config->OnLoadStarted) co_await config->OnLoadStarted();
    if (config->ShowLoadingScreen) {
      auto loading = eng::SceneManager::LoadSceneAsync(LoadingSceneName, eng::LoadSceneMode::Additive);
      co_await AwaitDone(loading, own);
      co_await LoadSceneAsync(config, own);
      auto unloading = eng::SceneManager::UnloadSceneAsync(LoadingSceneName);
      co_await AwaitDone(unloading, own);
      // Reloading the active scene must not unload it: with S_Main active and S_Main as target,
      // the names match and the unload is skipped. A previous loading scene was already unloaded
      // just above.
      if (previous != LoadingSceneName && previous != target) {
        co_await UnloadSceneAsync(previous, own);
        if (config->OnSceneUnloaded) co_await config->OnSceneUnloaded(previous);
      }
    } else {
      co_await LoadSceneAsync(config, own);
      if (previous != target && !config->DontUnloadCurrentScene) {
        co_await UnloadSceneAsync(previous, own);
        if (config->OnSceneUnloaded) co_await config->OnSceneUnloaded(previous);
      }
    }
    if (config->OnLoadCompleted) co_await config->OnLoadCompleted();
    auto wait = eng::NextFrame();
    co_await wait;
    // Not awaited, so a long finish hook does not keep the busy flag set.
    if (config->OnLoadFinished) RunFinished(config).Forget();
  } catch (const eng::OperationCanceled&) {
    // Only noted here, since C++ does not allow co_await inside a catch handler; the hook and the
    // cleanup follow below.
    cancelled = true;
  } catch (...) {
    // Any other failure of a hook or of the platform ends the load quietly.
  }
  if (cancelled) {
    if (config->OnLoadCancelled) co_await config->OnLoadCancelled();
    if (config->ShowLoadingScreen && IsLoaded(LoadingSceneName) && !config->DontUnloadCurrentScene) {
      auto unloading = eng::SceneManager::UnloadSceneAsync(LoadingSceneName);
      // An empty token, so nothing can cancel this cleanup wait.
      co_await AwaitDone(unloading, eng::CancellationToken{});
    }
  }
}

eng::Task<void> SceneLoader::LoadSceneAsync(std::shared_ptr<SceneLoadConfig> config, eng::CancellationToken token) {
  const std::string name = config->SceneName;
  // No operation is started in this case, so there is no progress hook call and no entry in
  // activeLoads.
  if (IsLoaded(name)) {
    // Already open: only made active (even with DontActiveNewScene).
    eng::SceneManager::SetActiveScene(eng::SceneManager::GetSceneByName(name));
    if (config->OnSceneLoaded) co_await config->OnSceneLoaded(name);
    co_return;
  }
  auto op = eng::SceneManager::LoadSceneAsync(name, eng::LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  // Linked to the caller's token, so the load stops when either that token or CancelLoading asks
  // for it.
  auto linked = std::make_shared<eng::CancellationTokenSource>(eng::CancellationTokenSource::CreateLinkedTokenSource(
      std::vector<eng::CancellationToken>{token}));
  State().activeLoads[name] = ActiveLoad{op, config, linked};
  // Declared after the entry is stored, so each way out from here on, a throw included, removes it
  // again.
  EntryScope entry{name, op, linked};
  const eng::CancellationToken t = linked->Token();

  while (op->progress() < 0.9f) {
    auto wait = eng::NextFrame(t);
    co_await wait;
    if (op->isDone() || t.IsCancellationRequested()) break;
    // While activation is held back, 0.9 counts as fully loaded, so progress is rescaled: 0.45 is
    // reported as 0.5 and 0.9 as 1.
    const float progress = Clamp01(op->progress() / 0.9f);
    if (config->OnLoadingProgress) co_await config->OnLoadingProgress(progress);
  }
  // The loop also ends by break on a cancel, and the progress hook may have cancelled the load;
  // throwing here, before activation is allowed, sends Run to its cancel branch.
  if (t.IsCancellationRequested()) throw eng::OperationCanceled();
  op->allowSceneActivation = true;
  co_await AwaitDone(op, t);

  eng::Scene* scene = eng::SceneManager::GetSceneByName(name);
  if (scene == nullptr || !scene->isLoaded()) co_return;
  State().currentSceneName = name;
  auto settle = eng::NextFrame(t);
  co_await settle;
  if (config->OnSceneLoaded) co_await config->OnSceneLoaded(name);
  if (!config->DontActiveNewScene) {
    // Looked up again because the hook just awaited may have unloaded the scene, which would leave
    // the earlier pointer stale.
    eng::Scene* again = eng::SceneManager::GetSceneByName(name);
    if (again) eng::SceneManager::SetActiveScene(again);
  }
}

eng::Task<void> SceneLoader::UnloadSceneAsync(std::string sceneName, eng::CancellationToken token) {
  if (!IsLoaded(sceneName)) co_return;
  auto op = eng::SceneManager::UnloadSceneAsync(sceneName);
  co_await AwaitDone(op, std::move(token));
  // Run's general handler takes this error, so the load ends without OnSceneUnloaded,
  // OnLoadCompleted or OnLoadFinished.
  if (!op->error().empty()) throw std::runtime_error(op->error());
}

bool SceneLoader::ActiveScene(const std::string& sceneName) {
  eng::Scene* scene = eng::SceneManager::GetSceneByName(sceneName);
  if (scene == nullptr || !scene->isLoaded()) return false;
  return eng::SceneManager::SetActiveScene(scene);
}

void SceneLoader::CancelLoading(const std::string& sceneName) {
  auto& loads = State().activeLoads;
  auto it = loads.find(sceneName);
  if (it == loads.end()) return;
  ActiveLoad& load = it->second;
  // A load that did not opt in through CanBeCancelled keeps running, and a second cancel of the
  // same load does nothing.
  if (!load.config->CanBeCancelled || load.source->IsCancellationRequested()) return;
  // Cancelling can end the load at once and remove its entry: hold the source meanwhile.
  auto source = load.source;
  T_Utility::TryCancel(source.get());
}

void SceneLoader::CancelAllLoadings() {
  // Cancelling may end loads and remove their entries: walk a copy of the names.
  std::vector<std::string> names;
  for (auto& [name, load] : State().activeLoads) names.push_back(name);
  for (auto& name : names) CancelLoading(name);
}

// True from the start of the scene's operation until LoadSceneAsync ends, OnSceneLoaded included;
// unloading the previous scene no longer counts.
bool SceneLoader::IsSceneLoading(const std::string& sceneName) { return State().activeLoads.count(sceneName) != 0; }

float SceneLoader::GetLoadingProgress(const std::string& sceneName) {
  auto& loads = State().activeLoads;
  auto it = loads.find(sceneName);
  // Zero stands both for a load that has not started and for one that has already ended.
  if (it == loads.end()) return 0.f;
  return Clamp01(it->second.operation->progress() / 0.9f);
}

const std::string& SceneLoader::GetCurrentActiveScene() { return State().currentSceneName; }

bool SceneLoader::IsLoading() { return State().isLoading; }
