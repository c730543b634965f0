#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/reflect/SceneFileLoader.h"

namespace eng {
namespace {
World* gCurrent = nullptr;

std::filesystem::path DefaultProfile() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "dovaleth";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/dovaleth";
  return std::filesystem::current_path() / "dovaleth-profile";
}
}  // namespace

World::World(WorldConfig config) : config_(std::move(config)) {
  previous_ = gCurrent;
  gCurrent = this;
  mainThread_ = std::this_thread::get_id();
  clock_ = config_.clock ? config_.clock : std::make_shared<SystemClock>();
  app_.profile = config_.profile.empty() ? DefaultProfile() : config_.profile;
  app_.internet = config_.internetReachable;
  start_ = lastFrame_ = std::chrono::steady_clock::now();
  slots_.emplace_back();  // slot 0 is never used: a zero handle is null
  std::error_code ec;
  std::filesystem::create_directories(app_.profile / "data", ec);
  if (ec) Log::Error("cannot create profile folder {}: {}", app_.profile.string(), ec.message());
  // A direct call (not a static initialiser) so the static library links the loader in.
  InstallSceneFileLoader();
}

World::~World() {
  quitting_ = true;
  // Scenes first (their objects may still reach services), then services, newest first.
  while (!scenes_.empty()) UnloadSceneNow(scenes_.back().get());
  if (dontDestroy_) {
    unloadDepth_++;
    auto roots = dontDestroy_->roots_;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
    unloadDepth_--;
    delete dontDestroy_;
    dontDestroy_ = nullptr;
  }
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  services_.clear();
  hooks_.clear();
  gCurrent = previous_;
}

World& World::Current() {
  if (!gCurrent) {
    std::fprintf(stderr, "no eng::World exists\n");
    std::abort();
  }
  return *gCurrent;
}

World* World::CurrentOrNull() { return gCurrent; }

// ---------------------------------------------------------------- object table

std::uint32_t World::Register(Object* obj) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot].obj = obj;
  obj->slot_ = slot;
  obj->generation_ = slots_[slot].generation;
  return slot;
}

void World::TakeOwnership(std::unique_ptr<GameObject> go) {
  Slot& s = slots_[go->slot_];
  s.owned = std::move(go);
}

void World::Unregister(Object* obj) {
  if (obj->slot_ == 0 || obj->slot_ >= slots_.size()) return;
  Slot& s = slots_[obj->slot_];
  if (s.obj != obj) return;
  s.obj = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  freeSlots_.push_back(obj->slot_);
  obj->generation_ = 0;
}

Object* World::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot == 0 || slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  if (s.obj == nullptr || s.generation != generation) return nullptr;
  return s.obj;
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
  // Index loop: a hook may add hooks (they run from the next frame of their phase).
  const size_t n = hooks_.size();
  for (size_t i = 0; i < n && i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].fn) continue;
    auto fn = hooks_[i].fn;
    fn();
  }
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }), hooks_.end());
}

// ---------------------------------------------------------------- lifecycle

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  assert(buildDepth_ > 0);
  if (--buildDepth_ > 0) return;
  auto pending = std::move(buildPending_);
  buildPending_.clear();
  for (auto& r : pending)
    if (Component* c = r.Get()) c->constructing_ = false;
  for (auto& r : pending) {
    Component* c = r.Get();
    if (c && !c->IsDestroying() && c->gameObject_->activeInHierarchy()) Activate(c);
  }
}

void World::ComponentAdded(Component* c) {
  if (buildDepth_ > 0) {
    c->constructing_ = true;
    buildPending_.emplace_back(c);
    return;
  }
  if (c->gameObject_->activeInHierarchy()) Activate(c);
}

void World::Activate(Component* c) {
  if (c->constructing_ || c->IsDestroying()) return;
  GameObject* go = c->gameObject_;
  if (!go->activeInHierarchy()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    Ref<Component> alive(c);
    c->Awake();
    if (!alive.Get() || c->IsDestroying()) return;
    if (!go->activeInHierarchy()) return;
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
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  RemoveFromUpdateList(c);
  c->OnDisable();
}

void World::SetComponentEnabled(Component* c, bool enabled) {
  c->enabled_ = enabled;
  if (!c->gameObject_->activeInHierarchy() || c->IsDestroying()) return;
  if (enabled)
    Activate(c);
  else
    Deactivate(c);
}

static void SnapshotComponents(GameObject* go, std::vector<Ref<Component>>& out) {
  out.clear();
  for (auto& c : go->components()) out.emplace_back(c.get());
}

void World::RefreshActive(GameObject* go, bool wasActiveInHierarchy) {
  const bool now = go->activeInHierarchy();
  if (now == wasActiveInHierarchy) return;
  std::vector<Ref<Component>> comps;
  // Walk the tree with handles: hooks may destroy, add or re-parent as they run.
  std::function<void(GameObject*, bool)> visit = [&](GameObject* g, bool top) {
    if (now) {
      if (!g->activeInHierarchy()) return;
    } else if (!top && !g->activeSelf()) {
      return;  // was inactive already
    }
    SnapshotComponents(g, comps);
    auto mine = comps;
    for (auto& r : mine) {
      Component* c = r.Get();
      if (!c) continue;
      if (now)
        Activate(c);
      else if (!c->gameObject_->activeInHierarchy())
        Deactivate(c);
    }
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : g->transform()->children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
      if (GameObject* kg = k.Get(); kg && kg->ParentObject() == g) visit(kg, false);
  };
  Ref<GameObject> alive(go);
  visit(go, true);
  (void)alive;
}

void World::AddToUpdateList(Component* c) {
  if (!c->WantsUpdate() || c->updateIndex_ >= 0) return;
  c->updateIndex_ = static_cast<int>(updateList_.size());
  updateList_.push_back(c);
}

void World::RemoveFromUpdateList(Component* c) {
  if (c->updateIndex_ < 0) return;
  updateList_[static_cast<size_t>(c->updateIndex_)] = nullptr;
  c->updateIndex_ = -1;
  updateListDirty_ = true;
}

void World::RunStarts() {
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
      Ref<Component> alive(c);
      c->Start();
      c = alive.Get();
      if (c && c->enableCalled_ && !c->IsDestroying()) AddToUpdateList(c);
    }
  }
}

void World::RunUpdateList(int which) {
  const size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c == nullptr) continue;
    switch (which) {
      case 0: c->FixedUpdate(); break;
      case 1: c->Update(); break;
      default: c->LateUpdate(); break;
    }
  }
  if (updateListDirty_) {
    size_t w = 0;
    for (size_t r = 0; r < updateList_.size(); ++r) {
      if (Component* c = updateList_[r]) {
        c->updateIndex_ = static_cast<int>(w);
        updateList_[w++] = c;
      }
    }
    updateList_.resize(w);
    updateListDirty_ = false;
  }
}

// ---------------------------------------------------------------- destroy

void World::RequestDestroy(Object* obj) {
  if (obj->destroyRequested_ || obj->destroying_) return;
  obj->destroyRequested_ = true;
  destroyQueue_.emplace_back(obj);
}

void World::ProcessDeferredDestroys() {
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : queue)
      if (Object* o = r.Get()) DestroyNow(o);
  }
}

void World::TearDownComponent(Component* c) {
  if (c->destroying_) return;
  Deactivate(c);
  c->destroying_ = true;
  if (c->awoken_) c->OnDestroy();
  c->RunDestroyCallbacks();
}

void World::TearDown(GameObject* go, bool topLevel) {
  // OnDisable over the whole tree first, then OnDestroy over it.
  std::vector<GameObject*> tree;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    tree.push_back(g);
    for (Transform* t : g->transform()->children()) collect(t->gameObject());
  };
  collect(go);
  for (GameObject* g : tree) {
    g->destroying_ = true;
    g->transform_->destroying_ = true;
  }
  for (GameObject* g : tree)
    for (auto& c : g->components_) Deactivate(c.get());
  for (GameObject* g : tree) {
    for (auto& c : g->components_) {
      if (c->destroying_) continue;
      c->destroying_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  }
  for (GameObject* g : tree) {
    for (auto& c : g->components_) c->RunDestroyCallbacks();
    g->transform_->RunDestroyCallbacks();
    g->RunDestroyCallbacks();
  }
  (void)topLevel;
}

void World::DestroyNow(Object* obj) {
  if (obj == nullptr || obj->destroying_) return;
  if (auto* t = dynamic_cast<Transform*>(obj)) {
    DestroyNow(t->gameObject());
    return;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) {
    GameObject* go = c->gameObject_;
    TearDownComponent(c);
    if (go->destroying_) return;  // freed with its object; the object's teardown is iterating
    auto& v = go->components_;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it->get() == c) {
        auto keep = std::move(*it);
        v.erase(it);
        keep.reset();
        break;
      }
    }
    return;
  }
  auto* go = dynamic_cast<GameObject*>(obj);
  if (!go) return;
  TearDown(go, true);
  // Detach from the parent or the scene, then free the whole tree.
  if (Transform* p = go->transform_->parent_) {
    auto& c = p->children_;
    c.erase(std::remove(c.begin(), c.end(), go->transform_), c.end());
  } else if (go->scene_) {
    auto& r = go->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), go), r.end());
  }
  std::function<void(GameObject*)> release = [&](GameObject* g) {
    auto kids = g->transform_->children_;
    for (Transform* k : kids) release(k->gameObject());
    g->transform_->children_.clear();
    const std::uint32_t slot = g->slot_;
    std::unique_ptr<GameObject> owned = std::move(slots_[slot].owned);
    owned.reset();  // unregisters the object, its transform and its components
  };
  release(go);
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
  app_.paused = paused;
  for (auto& r : ListActiveComponents(*this))
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  app_.pauseChanged.Invoke(paused);
}

void World::NotifyFocus(bool focused) {
  app_.focused = focused;
  for (auto& r : ListActiveComponents(*this))
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
  app_.focusChanged.Invoke(focused);
}

void World::RequestQuit() { quitRequested_ = true; }

void World::ForEachObject(const std::function<bool(GameObject*)>& fn, bool includeInactive) const {
  std::function<bool(GameObject*)> visit = [&](GameObject* g) {
    if (g->IsDestroying()) return true;
    if (!includeInactive && !g->activeSelf()) return true;
    if (!fn(g)) return false;
    for (Transform* t : g->transform()->children())
      if (!visit(t->gameObject())) return false;
    return true;
  };
  for (auto& s : scenes_) {
    if (!s->loaded_ && s.get() != buildTarget_) continue;
    for (GameObject* r : s->roots_)
      if (!visit(r)) return;
  }
  if (dontDestroy_)
    for (GameObject* r : dontDestroy_->roots_)
      if (!visit(r)) return;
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
    udelta = std::min(udelta, 1.f / 3.f);
    time_.realtime = duration<double>(now - start_).count();
  }
  lastFrame_ = now;
  time_.unscaledDelta = udelta;
  time_.delta = udelta * time_.timeScale;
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
