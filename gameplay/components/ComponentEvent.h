#pragma once
// The event of an entity component. It starts as one empty handler, so raising it never needs
// a null check; the component's Initialize resets it to that, dropping every subscriber, which
// is why owners subscribe after Initialize. The handler list is replaced, never edited, by a
// compare-and-swap: subscribing from any thread is safe, and a raise keeps the list it started
// with. A handler subscribed with an owner object is skipped once the owner is destroyed, so
// the event never calls into a dead object.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

template <typename... Args>
class ComponentEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using HandlerId = std::uint64_t;

  ComponentEvent() : list_(EmptyList()) {}
  // A copy starts with the handlers the original has now (attacker records are passed by value).
  ComponentEvent(const ComponentEvent& o) : list_(o.list_.load()) {}
  ComponentEvent& operator=(const ComponentEvent& o) {
    if (this != &o) list_.store(o.list_.load());
    return *this;
  }

  // Back to the single empty handler.
  void Reset() { list_.store(EmptyList()); }

  // A handler no object owns: called until unsubscribed. Returns 0 for an empty handler.
  HandlerId Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
  // A null owner subscribes nothing.
  HandlerId Subscribe(const eng::Object* owner, Handler handler) {
    if (owner == nullptr) return 0;
    return Add(std::move(handler), owner);
  }
  void Unsubscribe(HandlerId id) {
    if (id == 0) return;
    Update([id](List& l) {
      for (auto it = l.begin(); it != l.end(); ++it)
        if (it->id == id) {
          l.erase(it);
          return true;
        }
      return false;
    });
  }

  void Invoke(Args... args) const {
    const std::shared_ptr<const List> list = list_.load();
    for (const Entry& e : *list)
      if (e.Alive()) e.fn(args...);
  }

  // Live handlers besides the empty one it starts with.
  std::size_t SubscriberCount() const {
    const std::shared_ptr<const List> list = list_.load();
    std::size_t n = 0;
    for (const Entry& e : *list) n += e.id != 0 && e.Alive();
    return n;
  }

 private:
  struct Entry {
    HandlerId id = 0;
    Handler fn;
    eng::LifeToken life;
    bool bound = false;
    bool Alive() const { return !bound || !life.expired(); }
  };
  using List = std::vector<Entry>;

  static std::shared_ptr<const List> EmptyList() {
    static const std::shared_ptr<const List> empty = std::make_shared<const List>(List{Entry{0, [](Args...) {}, {}, false}});
    return empty;
  }
  static HandlerId NextId() {
    static std::atomic<HandlerId> next{0};
    return ++next;
  }

  HandlerId Add(Handler handler, const eng::Object* owner) {
    if (!handler) return 0;
    Entry e;
    e.id = NextId();
    e.fn = std::move(handler);
    if (owner) {
      e.life = owner->Lifetime();
      e.bound = true;
    }
    const HandlerId id = e.id;
    Update([&e](List& l) {
      // Handlers of dead owners go when the list changes anyway.
      std::erase_if(l, [](const Entry& x) { return !x.Alive(); });
      l.push_back(e);
      return true;
    });
    return id;
  }

  // Compare-and-swap loop: copy, edit, publish unless someone published first.
  template <typename Edit>
  void Update(Edit edit) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(*seen);
      if (!edit(*next)) return;
      std::shared_ptr<const List> fresh = std::move(next);
      if (list_.compare_exchange_weak(seen, fresh)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
};
