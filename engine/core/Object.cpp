/*
 * Gives engine objects their identity and their end. The constructor enters the object in the
 * current World's table and the destructor takes it out, while the static destroy calls pass the
 * work to the World. The remaining functions back Ref: spawn generations and the stop on a dead
 * handle.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {
namespace {
std::atomic<std::int32_t> gNextInstanceId{1};
}

Object::Object() : instanceId_(gNextInstanceId.fetch_add(1)), life_(std::make_shared<const int>(0)) {
  World* w = World::CurrentOrNull();
  if (w == nullptr) {
    std::fprintf(stderr, "eng::Object created with no World\n");
    std::abort();
  }
  w->Register(this);  // sets slot_ and generation_
}

Object::~Object() {
  // Generation 0 means the object is not in the table, so there is nothing to unregister; the
  // World may also be gone by now.
  if (World* w = World::CurrentOrNull(); w != nullptr && generation_ != 0) w->Unregister(this);
}

std::uint64_t Object::AddDestroyCallback(std::function<void()> cb) {
  std::uint64_t id = ++nextCallbackId_;
  destroyCallbacks_.emplace_back(id, std::move(cb));
  return id;
}

void Object::RemoveDestroyCallback(std::uint64_t id) {
  for (auto it = destroyCallbacks_.begin(); it != destroyCallbacks_.end(); ++it) {
    if (it->first == id) {
      destroyCallbacks_.erase(it);
      return;
    }
  }
}

void Object::RunDestroyCallbacks() {
  // Moved out so that a callback may add or remove callbacks without upsetting the loop; one
  // removed during the run is still called.
  auto callbacks = std::move(destroyCallbacks_);
  destroyCallbacks_.clear();
  for (auto& [id, cb] : callbacks)
    if (cb) cb();
  // Last, so Lifetime() tokens stay valid while the callbacks run.
  life_.reset();
}

void Object::Destroy(Object* obj) {
  if (obj == nullptr) return;
  World::Current().RequestDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj == nullptr) return;
  World::Current().DestroyNow(obj);
}

void DeadHandleFailure(const char* typeName) {
  std::fprintf(stderr, "Ref<%s>: the object is destroyed (or the handle is null)\n", typeName);
  std::abort();
}

std::uint32_t SpawnGenerationOfObject(const GameObject* go) { return go->SpawnGeneration(); }

std::uint32_t SpawnGenerationOfComponent(const Component* c) {
  return c->gameObject() ? c->gameObject()->SpawnGeneration() : 0;
}

std::uint32_t SpawnGenerationOf(const Object* obj) {
  if (auto* go = dynamic_cast<const GameObject*>(obj)) return go->SpawnGeneration();
  if (auto* c = dynamic_cast<const Component*>(obj)) return c->gameObject() ? c->gameObject()->SpawnGeneration() : 0;
  return 0;
}

}  // namespace eng
