#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/reflect/SceneFileLoader.h"

namespace eng {
namespace {
constexpr float kMaxDeltaTime = 1.f / 3.f;
// Worlds nest: the newest living one is current.
std::vector<World*>& Stack() {
  static std::vector<World*> stack;
  return stack;
}
// The stack's top, kept beside it: every handle resolves through it.
World* gCurrent = nullptr;
void SyncCurrent() { gCurrent = Stack().empty() ? nullptr : Stack().back(); }
std::atomic<std::uint64_t> gNextSerial{1};
// One counter for every World, so a handle never matches an object of a later World.
std::atomic<std::uint32_t> gNextGeneration{1};

std::uint32_t NextGeneration() {
  std::uint32_t g = gNextGeneration.fetch_add(1);
  if (g == 0) g = gNextGeneration.fetch_add(1);
  return g;
}

// The handles an activation walk holds, as stacks shared by every walk on the main thread
// (walks nest only through hooks, so each trims back to where it began).
std::vector<Ref<Component>>& WalkComponents() {
  static std::vector<Ref<Component>> stack;
  return stack;
}
std::vector<Ref<GameObject>>& WalkChildren() {
  static std::vector<Ref<GameObject>> stack;
  return stack;
}
// Cuts a stack back to the length it had, on every way out of a scope.
template <typename T>
class StackTrim {
 public:
  StackTrim(std::vector<T>& stack, size_t length) : stack_(stack), length_(length) {}
  ~StackTrim() {
    if (stack_.size() > length_) stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(length_), stack_.end());
  }
  StackTrim(const StackTrim&) = delete;
  StackTrim& operator=(const StackTrim&) = delete;

 private:
  std::vector<T>& stack_;
  size_t length_;
};

std::filesystem::path DefaultProfile() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "dovaleth";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/dovaleth";
  return std::filesystem::current_path() / "dovaleth-profile";
}
}  // namespace

World::World(WorldConfig config) : serial_(gNextSerial.fetch_add(1)), config_(std::move(config)) {
  Stack().push_back(this);
  SyncCurrent();
  mainThread_ = std::this_thread::get_id();
  clock_ = config_.clock ? config_.clock : std::make_shared<SystemClock>();
  app_.profile = config_.profile.empty() ? DefaultProfile() : config_.profile;
  app_.internet = config_.internetReachable;
  start_ = lastFrame_ = std::chrono::steady_clock::now();
  slots_ = SlotTable<Object*>(true, &NextGeneration);  // slot 0 is never used: a zero handle is null
  std::error_code ec;
  std::filesystem::create_directories(app_.profile / "data", ec);
  if (ec) Log::Error("cannot create profile folder {}: {}", app_.profile.string(), ec.message());
  // A direct call (not a static initialiser) so the static library links the loader in.
  InstallSceneFileLoader();
}

World::~World() {
  auto& stack = Stack();
  const bool top = !stack.empty() && stack.back() == this;
  if (!top) {
    // Its objects must still unregister here, not in the newer World: current for the teardown.
    Log::Error("a World was destroyed while a newer World is current: destroy Worlds newest first");
    stack.push_back(this);
    SyncCurrent();
  }
  quitting_ = true;
  {
    // Scenes first (their objects may still reach services), then services, newest first.
    DispatchScope scope(*this);
    while (!scenes_.empty()) UnloadSceneNow(scenes_.back().get());
    if (dontDestroy_) {
      unloadDepth_++;
      while (Transform* t = dontDestroy_->roots_.back()) {
        while (t && t->gameObject()->IsDestroying()) t = t->prevSibling_;
        if (!t) break;
        DestroyNow(t->gameObject());
      }
      unloadDepth_--;
    }
  }
  deferred_.clear();
  deferredNext_ = 0;
  delete dontDestroy_;
  dontDestroy_ = nullptr;
  // Newest first. A service's destructor may still reach for a service not made yet: that one is
  // made, appended and destroyed in turn, instead of growing the list under the loop.
  while (!serviceOrder_.empty()) {
    const std::type_index key = serviceOrder_.back();
    serviceOrder_.pop_back();
    auto it = services_.find(key);
    if (it == services_.end()) continue;
    std::unique_ptr<WorldService> service = std::move(it->second);
    services_.erase(it);
    service.reset();
  }
  services_.clear();
  hooks_.clear();
  FreeReleased();
  stack.pop_back();
  if (!top) stack.erase(std::find(stack.begin(), stack.end(), this));
  SyncCurrent();
}

World& World::Current() {
  if (gCurrent == nullptr) {
    std::fprintf(stderr, "no eng::World exists\n");
    std::abort();
  }
  return *gCurrent;
}

World* World::CurrentOrNull() { return gCurrent; }

// Here rather than beside Object, so the table look-up compiles into it.
Object* ResolveObject(std::uint32_t slot, std::uint32_t generation) {
  World* w = gCurrent;
  return w ? w->Resolve(slot, generation) : nullptr;
}

// ---------------------------------------------------------------- object table

std::uint32_t World::Register(Object* obj) {
  std::uint32_t generation = 0;
  const std::uint32_t slot = slots_.Add(obj, generation);
  if (owned_.size() <= slot) owned_.resize(slot + 1);
  obj->slot_ = slot;
  obj->generation_ = generation;
  ++objectsVersion_;
  return slot;
}

void World::TakeOwnership(std::unique_ptr<GameObject> go) {
  const std::uint32_t slot = go->slot_;
  owned_[slot] = std::move(go);
}

void World::Unregister(Object* obj) {
  Object** entry = slots_.Find(obj->slot_, obj->generation_);
  if (obj->generation_ == 0 || entry == nullptr || *entry != obj) return;
  Object* taken = nullptr;
  slots_.Take(obj->slot_, obj->generation_, taken);
  obj->generation_ = 0;
  ++objectsVersion_;
}

Object* World::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  Object* const* entry = slots_.Find(slot, generation);
  return entry ? *entry : nullptr;
}

// ---------------------------------------------------------------- hooks

World::HookId World::AddFrameHook(FramePhase phase, std::function<void()> fn) {
  HookId id = ++nextHook_;
  hooks_.push_back(Hook{id, phase, std::move(fn)});
  return id;
}

void World::RemoveFrameHook(HookId id) {
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;
}

void World::RunHooks(FramePhase phase) {
  DispatchScope scope(*this);
  // Index loop: a hook may add hooks (they run from the next frame of their phase).
  const size_t n = hooks_.size();
  for (size_t i = 0; i < n && i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
    auto fn = hooks_[i].fn;
    fn();
  }
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }), hooks_.end());
}

// ---------------------------------------------------------------- dispatch

void World::EndDispatch() {
  if (--dispatchDepth_ > 0 || settling_) return;
  // The outermost hook returned: nothing holds a raw pointer into the tree any more.
  settling_ = true;
  for (;;) {
    if (FreeReleased()) continue;
    // A cursor, not an erase from the front: thousands of calls deferred in one dispatch
    // cost linear time. A call may defer more; they run after it, in order.
    if (deferredNext_ < deferred_.size()) {
      auto fn = std::move(deferred_[deferredNext_++]);
      fn();
      continue;
    }
    break;
  }
  deferred_.clear();
  deferredNext_ = 0;
  settling_ = false;
}

void World::Defer(std::function<void()> fn) {
  if (dispatchDepth_ == 0 && !settling_) {
    fn();
    return;
  }
  deferred_.push_back(std::move(fn));
}

bool World::FreeReleased() {
  if (deadComponents_.empty() && graveyard_.empty() && deadScenes_.empty()) return false;
  auto comps = std::move(deadComponents_);
  deadComponents_.clear();
  std::vector<std::unique_ptr<Component>> freed;
  for (Component* c : comps) {
    GameObject* go = c->gameObject_;
    if (go->released_) continue;  // goes with its object
    auto& v = go->components_;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it->get() == c) {
        freed.push_back(std::move(*it));
        v.erase(it);
        break;
      }
    }
  }
  freed.clear();
  auto objects = std::move(graveyard_);
  graveyard_.clear();
  objects.clear();
  auto scenes = std::move(deadScenes_);
  deadScenes_.clear();
  scenes.clear();
  return true;
}

void World::CheckTreeUnlocked(const char* what) const {
  if (treeLocks_ == 0) return;
  std::fprintf(stderr, "%s called inside World::ForEachObject: collect handles first, then act\n", what);
  std::abort();
}

// ---------------------------------------------------------------- lifecycle

void World::BeginBuild() { ++buildDepth_; }

std::exception_ptr World::EndBuild() {
  assert(buildDepth_ > 0);
  if (--buildDepth_ > 0) return nullptr;
  auto pending = std::move(buildPending_);
  buildPending_.clear();
  DispatchScope scope(*this);
  for (auto& r : pending)
    if (Component* c = r.Get()) c->constructing_ = false;
  std::exception_ptr first;
  for (auto& r : pending) {
    Component* c = r.Get();
    if (!c || c->IsDestroying() || !c->gameObject_->activeInHierarchy()) continue;
    try {
      Activate(c);
    } catch (...) {
      if (!first) {
        first = std::current_exception();
      } else {
        try {
          std::rethrow_exception(std::current_exception());
        } catch (const std::exception& e) {
          Log::Error("a component of '{}' failed while its tree was set up: {}", c->gameObject_->name(), e.what());
        } catch (...) {
          Log::Error("a component of '{}' failed while its tree was set up", c->gameObject_->name());
        }
      }
    }
  }
  return first;
}

void BuildScope::LogLostBuildFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Log::Error("a component failed while its tree was set up: {}", e.what());
  } catch (...) {
    Log::Error("a component failed while its tree was set up");
  }
}

void World::ComponentAdded(Component* c) {
  ++objectsVersion_;
  if (buildDepth_ > 0) {
    c->constructing_ = true;
    buildPending_.emplace_back(c);
    return;
  }
  if (!c->gameObject_->activeInHierarchy()) return;
  DispatchScope scope(*this);
  Activate(c);
}

// Callers hold a dispatch: a hook may destroy `c`, whose memory then lives until it ends.
void World::Activate(Component* c) {
  assert(dispatchDepth_ > 0);
  // Nothing wakes or enables on an object being torn down: it is past its OnDisable walk.
  if (c->constructing_ || c->IsDestroying() || c->gameObject_->IsDestroying()) return;
  GameObject* go = c->gameObject_;
  if (!go->activeInHierarchy()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (c->IsDestroying() || !go->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    if (!c->started_) {
      if (!c->pendingStart_) {
        c->pendingStart_ = true;
        startPending_.emplace_back(c);
      }
    } else {
      AddToUpdateList(c);
    }
    c->OnEnable();
  }
}

void World::Deactivate(Component* c) {
  assert(dispatchDepth_ > 0);
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  RemoveFromUpdateList(c);
  c->OnDisable();
}

void World::SetComponentEnabled(Component* c, bool enabled) {
  c->enabled_ = enabled;
  if (!c->gameObject_->activeInHierarchy() || c->IsDestroying()) return;
  DispatchScope scope(*this);
  if (enabled)
    Activate(c);
  else
    Deactivate(c);
}

void World::RefreshActive(GameObject* go, bool wasActiveInHierarchy) {
  const bool now = go->activeInHierarchy();
  if (now == wasActiveInHierarchy) {
    // The flags say nothing changed, but a walk running now may already have passed this
    // object, or no longer reach it (moved out of its subtree, switched off under an object it
    // is switching off): its components are checked once the walks end.
    if (activationWalks_ > 0) reconcileQueue_.emplace_back(go);
    return;
  }
  ++objectsVersion_;
  DispatchScope scope(*this);
  ++activationWalks_;
  // Walk with handles: hooks may add, disable or re-parent as they run. Whatever they destroy
  // stays in memory until the dispatch ends, and a destroyed object is not walked further.
  // Each object open in the walk keeps its handles in its own stretch of two shared stacks; a
  // walk started by a hook stacks its stretches above and trims them before it returns.
  std::vector<Ref<Component>>& comps = WalkComponents();
  std::vector<Ref<GameObject>>& kids = WalkChildren();
  // A generic lambda that passes itself: recursion without a heap-held std::function.
  auto visit = [&](auto& self, GameObject* g, bool top) -> void {
    if (g->IsDestroying()) return;
    if (now) {
      if (!g->activeInHierarchy()) return;
    } else if (!top && !g->activeSelf()) {
      return;  // was inactive already
    }
    {
      const size_t from = comps.size();
      for (auto& c : g->components_) comps.emplace_back(c.get());
      const size_t to = comps.size();
      StackTrim trim(comps, from);
      for (size_t i = from; i < to; ++i) {
        Component* c = comps[i].Get();
        if (!c) continue;
        if (now)
          Activate(c);
        else if (!c->gameObject_->activeInHierarchy())
          Deactivate(c);
        if (g->IsDestroying()) return;
      }
    }
    const size_t from = kids.size();
    for (Transform* t : g->transform()->children()) kids.emplace_back(t->gameObject());
    const size_t to = kids.size();
    StackTrim trim(kids, from);
    for (size_t i = from; i < to; ++i)
      if (GameObject* kg = kids[i].Get(); kg && kg->ParentObject() == g) {
        self(self, kg, false);
        if (g->IsDestroying()) return;
      }
  };
  visit(visit, go, true);
  --activationWalks_;
  if (activationWalks_ == 0) DrainReconcile();
}

void World::DrainReconcile() {
  // Hooks run here may change more; a few rounds settle any real scene.
  for (int round = 0; !reconcileQueue_.empty(); ++round) {
    if (round == 64) {
      Log::Error("activation hooks keep switching objects: {} left unchecked", reconcileQueue_.size());
      reconcileQueue_.clear();
      return;
    }
    auto queue = std::move(reconcileQueue_);
    reconcileQueue_.clear();
    ++activationWalks_;
    for (auto& r : queue)
      if (GameObject* g = r.Get()) Reconcile(g);
    --activationWalks_;
  }
}

// Brings every component of the subtree in line with its object's flags.
void World::Reconcile(GameObject* go) {
  DispatchScope scope(*this);
  std::vector<Ref<GameObject>> open{Ref<GameObject>(go)};
  while (!open.empty()) {
    GameObject* g = open.back().Get();
    open.pop_back();
    if (!g || g->IsDestroying()) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c || c->IsDestroying()) continue;
      if (g->activeInHierarchy()) {
        if (!c->awoken_ || (c->enabled_ && !c->enableCalled_)) Activate(c);
      } else {
        Deactivate(c);
      }
    }
    if (g->IsDestroying()) continue;
    for (Transform* t : g->transform()->children()) open.emplace_back(t->gameObject());
  }
}

void World::AddToUpdateList(Component* c) {
  const std::uint8_t hooks = c->FrameHooks();
  for (int which = 0; which < 3; ++which) {
    if ((hooks & (1u << which)) == 0 || c->frameIndex_[which] >= 0) continue;
    std::vector<Component*>& list = frameLists_[which];
    c->frameIndex_[which] = static_cast<int>(list.size());
    list.push_back(c);
  }
}

void World::RemoveFromUpdateList(Component* c) {
  for (int which = 0; which < 3; ++which) {
    const int at = c->frameIndex_[which];
    if (at < 0) continue;
    frameLists_[which][static_cast<size_t>(at)] = nullptr;
    c->frameIndex_[which] = -1;
    frameListDirty_[which] = true;
  }
}

void World::RunStarts() {
  DispatchScope scope(*this);
  // Starts requested while starts run (a Start enabling another component) run this frame too.
  while (!startPending_.empty()) {
    auto pending = std::move(startPending_);
    startPending_.clear();
    for (auto& r : pending) {
      Component* c = r.Get();
      if (!c) continue;
      c->pendingStart_ = false;
      if (c->started_ || !c->enableCalled_ || c->IsDestroying()) continue;
      c->started_ = true;
      c->Start();
      if (c->enableCalled_ && !c->IsDestroying()) AddToUpdateList(c);
    }
  }
}

void World::RunUpdateList(int which) {
  DispatchScope scope(*this);
  std::vector<Component*>& list = frameLists_[which];
  // By index, up to the length it had: a hook may enable components (they wait for the next
  // pass) or disable them (their entries read null).
  const size_t n = list.size();
  switch (which) {
    case 0:
      for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]) c->FixedUpdate();
      break;
    case 1:
      for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]) c->Update();
      break;
    default:
      for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]) c->LateUpdate();
      break;
  }
  // Every list, not only this one: with time stopped no FixedUpdate pass runs, and its gaps
  // must not pile up while components come and go.
  for (int l = 0; l < 3; ++l) {
    if (!frameListDirty_[l]) continue;
    std::vector<Component*>& gapped = frameLists_[l];
    size_t w = 0;
    for (size_t r = 0; r < gapped.size(); ++r) {
      if (Component* c = gapped[r]) {
        c->frameIndex_[l] = static_cast<int>(w);
        gapped[w++] = c;
      }
    }
    gapped.resize(w);
    frameListDirty_[l] = false;
  }
}

// ---------------------------------------------------------------- destroy

void World::RequestDestroy(Object* obj) {
  if (obj->destroyRequested_ || obj->destroying_) return;
  obj->destroyRequested_ = true;
  destroyQueue_.emplace_back(obj);
}

void World::ProcessDeferredDestroys() {
  DispatchScope scope(*this);
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : queue)
      if (Object* o = r.Get()) DestroyNow(o);
  }
}

// Once per component, before anything releases it.
void World::RunOnDestroy(Component* c) {
  if (c->destroyHookRan_) return;
  c->destroyHookRan_ = true;
  if (c->awoken_) c->OnDestroy();
}

void World::TearDownComponent(Component* c) {
  if (c->destroying_) return;
  c->destroying_ = true;  // first: a hook below destroying it again finds it under way
  // Its OnDisable may destroy its object (or an ancestor) at once: that teardown runs its
  // OnDestroy and releases it, so nothing below may call it again.
  Deactivate(c);
  RunOnDestroy(c);
  c->RunDestroyCallbacks();
}

void World::TearDown(GameObject* go) {
  // OnDisable over the whole tree first, then OnDestroy over it. The tree is frozen: nothing
  // can be added to or moved out of an object being destroyed, and nothing is freed here.
  std::vector<GameObject*> tree;
  std::vector<GameObject*> open{go};
  while (!open.empty()) {
    GameObject* g = open.back();
    open.pop_back();
    tree.push_back(g);
    const size_t at = open.size();
    for (Transform* t : g->transform_->children()) open.push_back(t->gameObject());
    std::reverse(open.begin() + static_cast<std::ptrdiff_t>(at), open.end());
  }
  for (GameObject* g : tree) {
    g->destroying_ = true;
    g->transform_->destroying_ = true;
  }
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i) Deactivate(g->components_[i].get());
  for (GameObject* g : tree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      // A component whose own teardown is in its OnDisable still gets its OnDestroy here:
      // this teardown releases it.
      c->destroying_ = true;
      RunOnDestroy(c);
    }
  }
  for (GameObject* g : tree) {
    for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->RunDestroyCallbacks();
    g->transform_->RunDestroyCallbacks();
    g->RunDestroyCallbacks();
  }
}

void World::Unlink(GameObject* go) {
  Transform* t = go->transform_;
  if (SiblingList* list = t->OwnerList()) list->Unlink(t);
}

void World::Release(GameObject* root) {
  // Handles read null from here; the memory waits in the graveyard for the dispatch to end.
  std::vector<GameObject*> open{root};
  while (!open.empty()) {
    GameObject* g = open.back();
    open.pop_back();
    if (g->released_) continue;
    g->released_ = true;
    for (Transform* t : g->transform_->children()) open.push_back(t->gameObject());
    for (auto& c : g->components_) Unregister(c.get());
    Unregister(g->transform_);
    std::unique_ptr<GameObject> owned = std::move(owned_[g->slot_]);
    Unregister(g);
    graveyard_.push_back(std::move(owned));
  }
}

void World::DestroyNow(Object* obj) {
  if (obj == nullptr || obj->destroying_) return;
  if (auto* t = dynamic_cast<Transform*>(obj)) {
    DestroyNow(t->gameObject());
    return;
  }
  DispatchScope scope(*this);
  if (auto* c = dynamic_cast<Component*>(obj)) {
    GameObject* go = c->gameObject_;
    if (go->destroying_) return;  // its object's teardown reaches it in order
    TearDownComponent(c);
    if (go->destroying_) return;  // a hook destroyed the object too: freed with it
    Unregister(c);
    deadComponents_.push_back(c);
    return;
  }
  auto* go = dynamic_cast<GameObject*>(obj);
  if (!go) return;
  CheckTreeUnlocked("DestroyImmediate");
  TearDown(go);
  if (go->released_) return;  // an ancestor's teardown, run by a hook, took it along
  Unlink(go);
  Release(go);
}

// ---------------------------------------------------------------- application

// Every active and enabled component, as handles: the handlers may destroy or create objects,
// so the tree is not walked while they run.
static std::vector<Ref<Component>> ListActiveComponents(const World& w) {
  std::vector<Ref<Component>> out;
  w.ForEachObject(
      [&](GameObject* g) {
        for (auto& c : g->components()) out.emplace_back(c.get());
        return true;
      },
      false);
  return out;
}

void World::NotifyPause(bool paused) {
  DispatchScope scope(*this);
  app_.paused = paused;
  for (auto& r : ListActiveComponents(*this))
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  app_.pauseChanged.Invoke(paused);
}

void World::NotifyFocus(bool focused) {
  DispatchScope scope(*this);
  app_.focused = focused;
  for (auto& r : ListActiveComponents(*this))
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
  app_.focusChanged.Invoke(focused);
}

void World::RequestQuit() { quitRequested_ = true; }

void World::ForEachObject(const std::function<bool(GameObject*)>& fn, bool includeInactive) const {
  struct Lock {
    int& n;
    explicit Lock(int& c) : n(c) { ++n; }
    ~Lock() { --n; }
  } lock(treeLocks_);
  auto visit = [&](auto& self, GameObject* g) -> bool {
    if (g->IsDestroying()) return true;
    if (!includeInactive && !g->activeSelf()) return true;
    if (!fn(g)) return false;
    for (Transform* t : g->transform()->children())
      if (!self(self, t->gameObject())) return false;
    return true;
  };
  for (auto& s : scenes_) {
    if (!s->loaded_ && s.get() != buildTarget_) continue;
    for (Transform* r : s->roots_)
      if (!visit(visit, r->gameObject())) return;
  }
  if (dontDestroy_)
    for (Transform* r : dontDestroy_->roots_)
      if (!visit(visit, r->gameObject())) return;
}

// ---------------------------------------------------------------- the frame

void World::Step() {
  using namespace std::chrono;
  const auto now = steady_clock::now();
  float udelta;
  if (config_.fixedStep > 0.f) {
    udelta = config_.fixedStep;
    time_.realtime += udelta;
  } else {
    udelta = time_.frameCount == 0 ? 1.f / 60.f : duration<float>(now - lastFrame_).count();
    time_.realtime = duration<double>(now - start_).count();
  }
  lastFrame_ = now;
  // Real time is never capped (unscaled waits keep up with the clock after a hitch); game
  // time advances at most a third of a second a frame.
  time_.unscaledDelta = udelta;
  time_.delta = std::min(udelta * time_.timeScale, kMaxDeltaTime);
  time_.unscaledTime += udelta;
  time_.time += time_.delta;
  time_.frameCount++;
  clock_->AdvanceFrame(duration_cast<nanoseconds>(duration<double>(udelta)));

  RunHooks(FramePhase::Input);
  ProcessSceneOps();
  RunStarts();
  int fixedSteps = 0;
  while (time_.fixedTime + time_.fixedDelta <= time_.time && fixedSteps < 8) {
    time_.inFixed = true;
    RunUpdateList(0);
    time_.inFixed = false;
    time_.fixedTime += time_.fixedDelta;
    ++fixedSteps;
  }
  if (fixedSteps == 8) time_.fixedTime = time_.time;  // fell behind: drop the backlog
  RunUpdateList(1);
  RunHooks(FramePhase::AfterUpdate);
  RunHooks(FramePhase::Tweens);
  RunUpdateList(2);
  RunHooks(FramePhase::AfterLateUpdate);
  RunHooks(FramePhase::JobsFence);
  RunHooks(FramePhase::Render);
  ProcessDeferredDestroys();
  RunHooks(FramePhase::EndOfFrame);
}

void World::Run(int maxFrames) {
  int frames = 0;
  while (!quitRequested_ && (maxFrames <= 0 || frames < maxFrames)) {
    const auto begin = std::chrono::steady_clock::now();
    Step();
    ++frames;
    if (config_.fixedStep <= 0.f && app_.targetFrameRate > 0) {
      const auto budget = std::chrono::duration<double>(1.0 / app_.targetFrameRate);
      const auto spent = std::chrono::steady_clock::now() - begin;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  if (!quitting_) {
    quitting_ = true;
    app_.quitting.Invoke();
  }
}

}  // namespace eng
