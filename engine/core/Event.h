#pragma once
// A small multicast event for engine notifications (scene loaded, focus, pause, quit).
// Handlers may add or remove handlers while it is raised; removed ones are not called.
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
    entries_->push_back(Entry{id, std::make_shared<Handler>(std::move(h))});
    return id;
  }
  void Remove(Id id) {
    auto& e = *entries_;
    for (auto it = e.begin(); it != e.end(); ++it) {
      if (it->id == id) {
        *it->handler = nullptr;  // a raise in progress skips it
        e.erase(it);
        return;
      }
    }
  }
  void Clear() {
    for (auto& e : *entries_) *e.handler = nullptr;
    entries_->clear();
  }
  std::size_t Count() const { return entries_->size(); }

  void Invoke(Args... args) const {
    auto snapshot = *entries_;
    for (auto& e : snapshot) {
      if (*e.handler) (*e.handler)(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Handler> handler;
  };
  std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
  Id nextId_ = 0;
};

}  // namespace eng
