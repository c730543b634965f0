#pragma once
// A small multicast event for engine notifications (scene loaded, focus, pause, quit).
// Handlers may add or remove handlers while it is raised; removed ones are not called. A
// handler may remove itself: the raise keeps its closure alive until it returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Handler h) {
    Id id = ++nextId_;
    entries_.push_back(Entry{id, std::make_shared<Slot>(Slot{std::move(h), false})});
    return id;
  }
  void Remove(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->id == id) {
        it->slot->removed = true;  // a raise in progress skips it; its snapshot owns the closure
        entries_.erase(it);
        return;
      }
    }
  }
  void Clear() {
    for (auto& e : entries_) e.slot->removed = true;
    entries_.clear();
  }
  std::size_t Count() const { return entries_.size(); }

  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e.slot->removed) e.slot->fn(args...);
  }

 private:
  struct Slot {
    Handler fn;
    bool removed;
  };
  struct Entry {
    Id id;
    std::shared_ptr<Slot> slot;
  };
  std::vector<Entry> entries_;
  Id nextId_ = 0;
};

}  // namespace eng
