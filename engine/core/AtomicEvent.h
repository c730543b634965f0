#pragma once
// A multicast event whose handlers may be added and removed from any thread while another
// thread raises it. The handler list is immutable: a change builds a new list and swaps it in
// with compare-and-swap, and a raise walks the list that was current when it began (a
// handler removed meanwhile may still hear that one raise). Raising takes no lock of its
// own and allocates nothing.
//
//   eng::AtomicEvent<double> OnReward;
//   auto id = OnReward.Add([](double amount) { ... });
//   OnReward.Invoke(1.0);
//   OnReward.Remove(id);
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

template <typename... Args>
class AtomicEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  AtomicEvent() = default;
  AtomicEvent(const AtomicEvent&) = delete;
  AtomicEvent& operator=(const AtomicEvent&) = delete;

  // Returns an id for Remove; a null handler is not added (0).
  Id Add(Handler h) {
    if (!h) return 0;
    const Id id = nextId_.fetch_add(1, std::memory_order_relaxed) + 1;
    auto fn = std::make_shared<const Handler>(std::move(h));
    Update([&](List& l) { l.push_back(Entry{id, fn}); });
    return id;
  }
  // True when the handler was still there.
  bool Remove(Id id) {
    bool found = false;
    Update([&](List& l) {
      found = false;
      for (auto it = l.begin(); it != l.end(); ++it)
        if (it->id == id) {
          l.erase(it);
          found = true;
          return;
        }
    });
    return found;
  }
  void Clear() { list_.store(nullptr); }
  bool HasHandlers() const {
    auto l = list_.load();
    return l && !l->empty();
  }
  std::size_t Count() const {
    auto l = list_.load();
    return l ? l->size() : 0;
  }

  void Invoke(Args... args) const {
    auto l = list_.load();
    if (!l) return;
    for (const Entry& e : *l) (*e.fn)(args...);
  }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<const Handler> fn;
  };
  using List = std::vector<Entry>;

  template <typename F>
  void Update(F&& change) {
    std::shared_ptr<const List> old = list_.load();
    for (;;) {
      auto next = old ? std::make_shared<List>(*old) : std::make_shared<List>();
      change(*next);
      std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
      if (list_.compare_exchange_weak(old, replacement)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
  std::atomic<Id> nextId_{0};
};

}  // namespace eng
