#pragma once
// Sends an event to the handlers on an object. Handlers are collected as handles before
// any runs, and each is checked alive before its call, so a handler may destroy objects,
// itself included, or add and remove components while the event is sent.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {

class ExecuteEvents {
 public:
  // True when `go` has an enabled component implementing H.
  template <typename H>
  static bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroying()) return true;
    return false;
  }
  // The object, from `go` up through its parents, that handles H; null if none.
  template <typename H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->ParentObject())
      if (CanHandle<H>(g)) return g;
    return nullptr;
  }
  // Calls `fn` on each enabled H on `go`. True when at least one was called.
  template <typename H>
  static bool Execute(GameObject* go, const std::function<void(H&)>& fn) {
    if (!go) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroying()) targets.emplace_back(c.get());
    bool any = false;
    for (auto& r : targets) {
      Component* c = r.Get();
      if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
      fn(*dynamic_cast<H*>(c));
      any = true;
    }
    return any;
  }
  // Execute on the first handler up the hierarchy; returns the object that took it.
  template <typename H>
  static GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(H&)>& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (!target) return nullptr;
    Ref<GameObject> alive(target);
    Execute<H>(target, fn);
    return alive.Get();
  }
};

}  // namespace eng
