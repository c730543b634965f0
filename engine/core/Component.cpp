/*
 * Implements delayed calls by name and the enabled state of a component. Invoke looks the name up
 * in MethodRegistry, starts a tween as the timer and keeps an entry for it in PendingInvokes. The
 * entry leaves the list when the timer fires or a cancel kills it, so IsInvoking only has to look
 * at the list.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/tween/Tween.h"

namespace eng {

struct PendingInvokes {
  struct Entry {
    std::uint64_t id = 0;
    std::string name;
    Tween call;
  };
  std::vector<Entry> entries;
  std::uint64_t nextId = 1;

  void Remove(std::uint64_t id) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (it != entries.end()) entries.erase(it);
  }
  // Takes the matching entries out first, then kills their calls: a kill can run code that
  // touches this list.
  template <typename Pred>
  void Cancel(Pred matches) {
    std::vector<Tween> doomed;
    // Matches move to the tail and the rest keep their order: cancelling a in a, b, a leaves b.
    auto keep = std::stable_partition(entries.begin(), entries.end(), [&](const Entry& e) { return !matches(e); });
    for (auto it = keep; it != entries.end(); ++it) doomed.push_back(it->call);
    entries.erase(keep, entries.end());
    for (Tween& t : doomed) t.Kill();
  }
};

Component::Component() = default;
Component::~Component() = default;

void Component::Invoke(std::string_view name, float seconds) {
  const MethodInfo* method = MethodRegistry::Find(this, name);
  const char* who = gameObject_ ? gameObject_->name().c_str() : "(no object)";
  if (method == nullptr) {
    Log::Error("Invoke: no method named \"{}\" on a component of '{}'", name, who);
    return;
  }
  if (method->param != ArgKind::None) {
    Log::Error("Invoke: method \"{}\" on a component of '{}' takes an argument; only methods without one can be invoked",
               name, who);
    return;
  }
  if (!invokes_) invokes_ = std::make_unique<PendingInvokes>();
  // The id tells apart waiting calls that share a name: with ids 1 and 2 under one name, the first
  // to fire removes only its own entry.
  const std::uint64_t id = invokes_->nextId++;
  auto fn = method->invoke;
  // A negative wait counts as 0.
  Tween call = Tween::DelayedCall(this, std::max(0.f, seconds), [this, id, fn] {
    invokes_->Remove(id);
    fn(this, CallArg{});
  });
  // An inactive tween would never fire to remove its entry, and IsInvoking would stay true, so
  // nothing is stored.
  if (!call.IsActive()) {
    Log::Error("Invoke: \"{}\" on '{}' cannot wait: no tween manager runs in this world", name, who);
    return;
  }
  invokes_->entries.push_back({id, std::string(name), call});
}

void Component::CancelInvoke(std::string_view name) {
  if (invokes_) invokes_->Cancel([name](const PendingInvokes::Entry& e) { return e.name == name; });
}

void Component::CancelInvoke() {
  if (invokes_) invokes_->Cancel([](const PendingInvokes::Entry&) { return true; });
}

bool Component::IsInvoking(std::string_view name) const {
  if (!invokes_) return false;
  return std::any_of(invokes_->entries.begin(), invokes_->entries.end(),
                     [name](const PendingInvokes::Entry& e) { return e.name == name; });
}

bool Component::IsInvoking() const { return invokes_ && !invokes_->entries.empty(); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  // Without an object the flag is simply stored; otherwise the World handles the change.
  if (gameObject_ == nullptr) {
    enabled_ = e;
    return;
  }
  World::Current().SetComponentEnabled(this, e);
}

// The owner is tested for null before it is asked whether it is active, so a detached component
// answers false.
bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() && !IsDestroying();
}

}  // namespace eng
