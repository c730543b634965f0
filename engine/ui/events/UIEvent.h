#pragma once
// A listener list for widget events (a button's click, a toggle's value). std::function has
// no equality, so listeners are keyed: AddListener returns a handle that RemoveListener
// takes. A listener given an owner is dropped when the owner dies. Listeners may add or
// remove listeners (themselves included) while the event runs: removed ones are not
// called, added ones first run on the next Invoke. Removing only flags the slot: the raise
// owns each closure until it returns, so a listener that removes itself (or clears the
// list) may still read its captures.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

template <typename... Args>
class UIEvent {
 public:
  using Handle = std::uint64_t;
  using Fn = std::function<void(Args...)>;

  Handle AddListener(Fn fn) { return Add(std::move(fn), LifeToken(), false); }
  Handle AddListener(const Object* owner, Fn fn) {
    return Add(std::move(fn), owner ? owner->Lifetime() : LifeToken(), owner != nullptr);
  }
  bool RemoveListener(Handle h) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->handle == h) {
        it->slot->removed = true;
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e.slot->removed = true;
    entries_.clear();
  }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e.owned && e.owner.expired()) {
        RemoveListener(e.handle);
        continue;
      }
      if (!e.slot->removed && e.slot->fn) e.slot->fn(args...);
    }
  }

 private:
  struct Slot {
    Fn fn;
    bool removed = false;
  };
  struct Entry {
    Handle handle;
    std::shared_ptr<Slot> slot;
    LifeToken owner;
    bool owned;
  };
  Handle Add(Fn fn, LifeToken owner, bool owned) {
    const Handle h = ++next_;
    entries_.push_back(Entry{h, std::make_shared<Slot>(Slot{std::move(fn), false}), std::move(owner), owned});
    return h;
  }
  std::vector<Entry> entries_;
  Handle next_ = 0;
};

}  // namespace eng
