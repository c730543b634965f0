#pragma once
// ActionSealed<Args...>: a multicast action whose Invoke guards every handler. One call reaches
// every listener; a listener that throws, removes itself or removes others neither stops the
// rest nor reaches the caller.
//
// A std::function has no equality, so handler identity is explicit:
//   hub.Register(&FreeFunction);                  // identity: the function
//   hub.Register(this, &Screen::OnLanguage);      // identity: object + member function
//   hub.Register(key, handler);                   // identity: a key the caller chooses
//   hub.Register(owner, [..](..) {..});           // bound to a scene object's life, by handle
//   auto h = hub.Register(kUnowned, [..](..) {..});  // owned by no object: the handle removes it
// Registering an identity that is already present is ignored (the existing handle is
// returned). Identities compare exactly, so two distinct handlers never collide.
//
// A handler whose target or owner is a scene object is held with that object's life token:
// once the object is destroyed the handler is never called (and is dropped from the table).
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Object.h"

// Spelled at a registration that no scene object owns (a static service, a test): nothing
// protects the handler once its captures are gone, so whoever registers it removes it.
struct Unowned {
  explicit constexpr Unowned() = default;
};
inline constexpr Unowned kUnowned{};

// Exact identity of a handler: a target address and the bytes of a function or member pointer.
struct ActionHandlerKey {
  const void* target = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> function{};
  std::uintptr_t user = 0;  // a caller-chosen number (with a null target and function)

  static ActionHandlerKey User(const void* target, std::uintptr_t user) {
    ActionHandlerKey k;
    k.target = target;
    k.user = user;
    return k;
  }
  template <typename F>
  static ActionHandlerKey Of(const void* target, F fn) {
    static_assert(sizeof(F) <= sizeof(function), "function pointer too large for a handler key");
    ActionHandlerKey k;
    k.target = target;
    std::memcpy(k.function.data(), &fn, sizeof(F));
    return k;
  }
  bool operator<(const ActionHandlerKey& o) const {
    if (target != o.target) return std::less<const void*>()(target, o.target);
    if (user != o.user) return user < o.user;
    return function < o.function;
  }
  bool operator==(const ActionHandlerKey& o) const {
    return target == o.target && user == o.user && function == o.function;
  }
};

template <typename... Args>
class ActionSealed {
 public:
  using Handler = std::function<void(Args...)>;
  using Handle = std::uint64_t;  // 0 is never a handle

  ActionSealed() = default;
  ActionSealed(const ActionSealed&) = delete;
  ActionSealed& operator=(const ActionSealed&) = delete;

  // ---- register
  Handle Register(Unowned, Handler h) { return Add(nullptr, std::move(h), {}, false); }
  Handle Register(const ActionHandlerKey& key, Handler h) { return Add(&key, std::move(h), {}, false); }
  // A plain function (exactly this signature; a captureless lambda goes to Register(Handler)).
  template <typename F, std::enable_if_t<std::is_same_v<F, void (*)(Args...)>, int> = 0>
  Handle Register(F fn) {
    if (fn == nullptr) return 0;
    auto key = ActionHandlerKey::Of(nullptr, fn);
    return Add(&key, Handler(fn), {}, false);
  }
  template <typename O, typename M, typename = std::enable_if_t<std::is_member_function_pointer_v<M>>>
  Handle Register(O* target, M method) {
    if (target == nullptr || method == nullptr) return 0;
    auto key = ActionHandlerKey::Of(target, method);
    return Add(&key, [target, method](Args... a) { (target->*method)(a...); }, LifeOf(target), IsObject<O>());
  }
  // A handler owned by a scene object: never called once the owner is destroyed. A null owner
  // registers nothing (a handler no object owns says kUnowned).
  Handle Register(const eng::Object* owner, Handler h) {
    if (owner == nullptr) return 0;
    return Add(nullptr, std::move(h), owner->Lifetime(), true);
  }

  // ---- unregister (an absent identity or handle is ignored)
  void UnRegister(Handle h) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->handle == h) {
        if (it->hasKey) byKey_.erase(it->key);
        entries_.erase(it);  // a call in progress still holds it in its snapshot
        return;
      }
    }
  }
  void UnRegister(const ActionHandlerKey& key) {
    auto it = byKey_.find(key);
    if (it != byKey_.end()) UnRegister(it->second);
  }
  template <typename F, std::enable_if_t<std::is_same_v<F, void (*)(Args...)>, int> = 0>
  void UnRegister(F fn) {
    UnRegister(ActionHandlerKey::Of(nullptr, fn));
  }
  template <typename O, typename M, typename = std::enable_if_t<std::is_member_function_pointer_v<M>>>
  void UnRegister(O* target, M method) {
    UnRegister(ActionHandlerKey::Of(target, method));
  }

  bool Contains(const ActionHandlerKey& key) const { return byKey_.count(key) != 0; }
  std::size_t Count() const { return entries_.size(); }
  void Clear() {
    entries_.clear();
    byKey_.clear();
  }

  // Calls every handler over a snapshot of the table, each guarded; failures are dropped.
  void Invoke(Args... args) {
    if (entries_.empty()) return;
    std::vector<Snap> snapshot;
    snapshot.reserve(entries_.size());
    for (auto& e : entries_) snapshot.push_back(Snap{e.fn, e.owner, e.hasOwner});
    bool sawDead = false;
    for (auto& s : snapshot) {
      if (s.hasOwner && s.owner.expired()) {
        sawDead = true;
        continue;
      }
      // The snapshot keeps the handler alive even when it unregisters itself while running.
      try {
        (*s.fn)(args...);
      } catch (...) {
        // Guarded by design: one failing listener must not stop the others.
      }
    }
    if (sawDead) PruneDead();
  }

  // Waits for the main loop's next per-frame update, then invokes. The hub must outlive the
  // wait (hubs are static members of their owners).
  eng::Task<void> InvokeAsync(Args... args) {
    auto wait = eng::NextFrame();
    co_await wait;
    Invoke(args...);
  }

 private:
  struct Entry {
    Handle handle;
    bool hasKey;
    ActionHandlerKey key;
    std::shared_ptr<Handler> fn;
    eng::LifeToken owner;
    bool hasOwner;
  };
  struct Snap {
    std::shared_ptr<Handler> fn;
    eng::LifeToken owner;
    bool hasOwner;
  };

  template <typename O>
  static constexpr bool IsObject() {
    return std::is_base_of_v<eng::Object, O>;
  }
  template <typename O>
  static eng::LifeToken LifeOf(O* target) {
    if constexpr (std::is_base_of_v<eng::Object, O>) return target->Lifetime();
    else return {};
  }

  Handle Add(const ActionHandlerKey* key, Handler h, eng::LifeToken owner, bool hasOwner) {
    if (!h) return 0;
    if (key) {
      auto it = byKey_.find(*key);
      if (it != byKey_.end()) {
        // A dead owner's entry does not block a new object that reuses its address.
        if (!IsDead(it->second)) return it->second;
        UnRegister(it->second);
      }
    }
    Handle id = ++next_;
    entries_.push_back(Entry{id, key != nullptr, key ? *key : ActionHandlerKey{},
                             std::make_shared<Handler>(std::move(h)), std::move(owner), hasOwner});
    if (key) byKey_.emplace(*key, id);
    return id;
  }

  bool IsDead(Handle h) const {
    for (auto& e : entries_)
      if (e.handle == h) return e.hasOwner && e.owner.expired();
    return false;
  }

  void PruneDead() {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->hasOwner && it->owner.expired()) {
        if (it->hasKey) byKey_.erase(it->key);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }

  std::vector<Entry> entries_;  // registration order
  std::map<ActionHandlerKey, Handle> byKey_;
  Handle next_ = 0;
};
