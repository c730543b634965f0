/*
 * Lends out clones of templates and tracks each loan until it ends. A spawn goes through PoolFor
 * and the pool's onGet callback, which records the copy in templateOfSpawned and counts it; a
 * despawn looks up that record and goes through onRelease, which undoes both. Life tokens are
 * checked around these steps because hooks and other code can destroy a copy at any time.
 * ReturnAllToPools ends the loans but keeps the pools, while ClearAllPools drops everything.
 */
#include "framework/core/PoolSystem.h"

#include <map>
#include <vector>

#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/reflect/Template.h"

namespace Pools {

namespace {
// Process-wide: registered once at start-up, whatever World runs.
std::map<std::string, std::function<void()>>& MatchResets() {
  // Built on the first call, so a reset may be registered from another file's static initializer
  // whatever the initialization order.
  static std::map<std::string, std::function<void()>> resets;
  return resets;
}
}  // namespace

void PoolSystem::SetMatchReset(std::string name, std::function<void()> reset) {
  if (reset)
    MatchResets()[std::move(name)] = std::move(reset);
  else
    MatchResets().erase(name);
}

// Finds the pool for a template object's id or builds it on first use. The four callbacks hold all
// the bookkeeping, so records and counts change together with the pool's own Get and Release.
PoolSystem::Pool& PoolSystem::PoolFor(const eng::Component* templateComponent, int key) {
  auto it = poolsByTemplate.find(key);
  if (it != poolsByTemplate.end()) return *it->second;
  // The const_cast serves only to build the Ref, which lets the create callback notice that the
  // template has been destroyed.
  eng::Ref<eng::Component> tmpl(const_cast<eng::Component*>(templateComponent));
  auto create = [this, tmpl]() -> Copy {
    const eng::Component* t = tmpl.Get();
    // Throwing matters here: SpawnFrom repeats pool.Get() until it receives a live copy, so
    // returning an empty Copy instead would keep it looping.
    if (t == nullptr) throw std::runtime_error("the pool's template was destroyed");
    eng::Component* copy = eng::Instantiate(t, transform());
    if (copy == nullptr) throw std::runtime_error("cannot create objects now");
    return Copy{copy, copy->Lifetime()};
  };
  auto onGet = [this, key](Copy& copy) {
    // A dead idle copy is neither recorded nor counted; SpawnFrom sees the same condition and asks
    // again.
    if (!Exists(copy.c, copy.life)) return;
    eng::GameObject* go = copy.c->gameObject();
    // Starts a new life for a reused object. A pending delayed despawn checks SameLife so as not
    // to end this one.
    go->BumpSpawnGeneration();
    go->SetActive(true);
    // The record and the count are in place before OnSpawn, so the hook already finds this copy in
    // GetCount.
    templateOfSpawned[copy.c->GetInstanceID()] = Spawned{copy.c, copy.life, key};
    activeCountByTemplate[key] += 1;
    if (auto* p = dynamic_cast<IPoolable*>(copy.c)) p->OnSpawn();
  };
  auto onRelease = [this, key](Copy& copy) {
    if (!Exists(copy.c, copy.life)) return;
    if (auto* p = dynamic_cast<IPoolable*>(copy.c)) p->OnDespawn();
    // OnDespawn is arbitrary code and may have destroyed the copy, so it is checked again before
    // being touched.
    if (!Exists(copy.c, copy.life)) return;
    templateOfSpawned.erase(copy.c->GetInstanceID());
    activeCountByTemplate[key] -= 1;
    copy.c->gameObject()->SetActive(false);
    // An idle copy left under the caller's parent would be destroyed together with that parent.
    if (copy.c->transform()->parent() != transform()) copy.c->transform()->SetParent(transform(), true);
  };
  auto onDestroy = [](Copy& copy) {
    if (Exists(copy.c, copy.life)) eng::Object::Destroy(copy.c->gameObject());
  };
  auto pool = std::make_unique<Pool>(create, onGet, onRelease, onDestroy, false, kStartingCapacity, kMaxIdle);
  Pool& ref = *pool;
  // The map owns the pool through a pointer, so the returned reference stays valid when the map
  // rehashes.
  poolsByTemplate.emplace(key, std::move(pool));
  activeCountByTemplate[key] = 0;
  return ref;
}

eng::Component* PoolSystem::SpawnComponent(const eng::Component* templateComponent, std::optional<eng::Vector3> position,
                                           std::optional<eng::Quaternion> rotation, eng::Transform* parent,
                                           std::optional<eng::Vector3> localPosition,
                                           std::optional<eng::Quaternion> localRotation) {
  PoolSystem* self = Instance();
  if (self == nullptr) return nullptr;
  return self->SpawnFrom(templateComponent, position, rotation, parent, localPosition, localRotation);
}

// Takes a live copy and places it. For position and rotation separately, the world value wins over
// the local one; with neither, a given parent puts the copy at its origin and orientation, and
// without a parent the copy keeps the pose it has.
eng::Component* PoolSystem::SpawnFrom(const eng::Component* templateComponent, std::optional<eng::Vector3> position,
                                      std::optional<eng::Quaternion> rotation, eng::Transform* parent,
                                      std::optional<eng::Vector3> localPosition,
                                      std::optional<eng::Quaternion> localRotation) {
  if (templateComponent == nullptr || templateComponent->gameObject() == nullptr)
    throw std::invalid_argument("Spawn needs a template");
  const int key = templateComponent->gameObject()->GetInstanceID();
  Pool& pool = PoolFor(templateComponent, key);
  // An idle copy destroyed behind the pool's back is skipped (it would hand out a dead object).
  Copy got = pool.Get();
  while (!Exists(got.c, got.life)) got = pool.Get();
  eng::Component* copy = got.c;
  eng::Transform* t = copy->transform();
  // Comes before the placement: attaching later with false would keep the local values and shift a
  // world position already set. Under an unrotated, unscaled parent at (5,0,0), a localPosition of
  // (1,0,0) ends at (6,0,0).
  if (parent != nullptr) t->SetParent(parent, false);
  if (position) {
    t->SetPosition(*position);
  } else if (localPosition) {
    t->SetLocalPosition(*localPosition);
  } else if (parent != nullptr) {
    t->SetLocalPosition(eng::Vec3::zero);
  }
  if (rotation) {
    t->SetRotation(*rotation);
  } else if (localRotation) {
    t->SetLocalRotation(*localRotation);
  } else if (parent != nullptr) {
    t->SetLocalRotation(eng::kIdentityRotation);
  }
  return copy;
}

void PoolSystem::Despawn(eng::Component* component) {
  if (component == nullptr) return;
  PoolSystem* self = Instance();
  if (self == nullptr) return;
  self->DespawnNow(component);
}

void PoolSystem::DespawnNow(eng::Component* component) {
  auto it = templateOfSpawned.find(component->GetInstanceID());
  auto pool = it == templateOfSpawned.end() ? poolsByTemplate.end() : poolsByTemplate.find(it->second.templateId);
  // A component without a matching record, such as one never spawned here or already returned, is
  // only deactivated. This also keeps a second Despawn from queuing the same copy twice.
  if (it == templateOfSpawned.end() || it->second.copy != component || pool == poolsByTemplate.end()) {
    if (component->gameObject()) component->gameObject()->SetActive(false);
    return;
  }
  try {
    // Runs before Release, so OnDespawn sees the copy at its parent's origin and no longer where
    // it was in play.
    component->transform()->SetLocalPosition(eng::Vec3::zero);
    component->transform()->SetLocalRotation(eng::kIdentityRotation);
    pool->second->Release(Copy{component, it->second.life});
  } catch (...) {
    // A failing despawn hook must not break the caller's frame.
  }
}

eng::Task<void> PoolSystem::Despawn(eng::Component* component, float delay) {
  if (component == nullptr) return eng::CompletedTask();
  // Bound to the copy's object: its destruction ends the wait.
  return eng::StartTask(component->gameObject(), DespawnAfter(eng::Ref<eng::Component>(component), delay));
}

eng::Task<void> PoolSystem::DespawnAfter(eng::Ref<eng::Component> ref, float delay) {
  bool canceled = false;
  try {
    auto wait = eng::Delay(delay);
    co_await wait;
  } catch (const eng::OperationCanceled&) {
    // Cancellation ends the task quietly; other exceptions from the wait pass on to whoever awaits
    // it.
    canceled = true;
  }
  if (canceled) co_return;
  // Despawned by hand and spawned again meanwhile: that later life is not ours to take back.
  if (!ref.SameLife()) co_return;
  eng::Component* c = ref.Get();
  // An inactive copy has already been returned or switched off, so there is nothing left to do.
  if (c == nullptr || c->gameObject() == nullptr || !c->gameObject()->activeSelf()) co_return;
  Despawn(c);
}

int PoolSystem::GetCount(const eng::Component* templateComponent) {
  if (templateComponent == nullptr || templateComponent->gameObject() == nullptr) return 0;
  PoolSystem* self = Instance();
  if (self == nullptr) return 0;
  auto it = self->activeCountByTemplate.find(templateComponent->gameObject()->GetInstanceID());
  return it == self->activeCountByTemplate.end() ? 0 : it->second;
}

int PoolSystem::IdleCount(const eng::Component* templateComponent) {
  PoolSystem* self = Instance();
  if (self == nullptr || templateComponent == nullptr) return 0;
  auto it = self->poolsByTemplate.find(templateComponent->gameObject()->GetInstanceID());
  return it == self->poolsByTemplate.end() ? 0 : it->second->CountInactive();
}

void PoolSystem::ReturnAllToPools() {
  PoolSystem* self = Instance();
  if (self == nullptr) return;
  // DespawnNow erases from templateOfSpawned, which would invalidate a loop running over the map
  // itself.
  std::vector<Spawned> snapshot;
  snapshot.reserve(self->templateOfSpawned.size());
  for (auto& [id, s] : self->templateOfSpawned) snapshot.push_back(s);
  for (auto& s : snapshot) {
    // Hooks of an earlier copy may have destroyed this one since the snapshot was taken.
    if (!Exists(s.copy, s.life)) continue;
    // Deactivation comes first here, so OnDespawn runs on an inactive copy, whereas a plain
    // Despawn calls it before deactivating.
    if (s.copy->gameObject()->activeInHierarchy()) s.copy->gameObject()->SetActive(false);
    self->DespawnNow(s.copy);
  }
}

void PoolSystem::ClearAllPools() {
  // Resets run before the service lookup, so they happen even when no service exists.
  for (const auto& [name, reset] : MatchResets()) reset();
  PoolSystem* self = Instance();
  if (self == nullptr) return;
  std::vector<Spawned> snapshot;
  for (auto& [id, s] : self->templateOfSpawned) snapshot.push_back(s);
  for (auto& s : snapshot) {
    if (!Exists(s.copy, s.life)) continue;
    if (s.copy->gameObject()->activeInHierarchy()) s.copy->gameObject()->SetActive(false);
    // Copies in use are destroyed directly, without OnDespawn; the idle ones go through each
    // pool's Clear below.
    eng::Object::Destroy(s.copy->gameObject());
  }
  self->templateOfSpawned.clear();
  self->activeCountByTemplate.clear();
  for (auto& [key, pool] : self->poolsByTemplate) pool->Clear();
  self->poolsByTemplate.clear();
}

void PoolSystem::OnDestroy() {
  // The copies go with the service's object; the pools must not touch them afterwards.
  for (auto& [key, pool] : poolsByTemplate) pool->Clear();
  poolsByTemplate.clear();
  templateOfSpawned.clear();
}

}  // namespace Pools
