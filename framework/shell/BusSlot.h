#pragma once
// The storage of one event-bus member: an ordered list of handlers that is replaced, never
// edited in place, so a raise in progress keeps the list it started with.
//
// A handler added with an owner object is bound to the owner's life: once the owner is
// destroyed the handler is skipped (and dropped at the next change of the list), so the bus
// never calls into a dead object. A handler that no object owns says so (kUnowned) and is
// called until removed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/ActionSealed.h"

template <typename Signature>
class BusSlot {
 public:
  using Handler = std::function<Signature>;
  using HandlerId = std::uint64_t;

  // Adds a handler at the end; the id removes exactly this entry.
  HandlerId Add(Unowned, Handler handler) { return AddEntry(MakeEntry(std::move(handler), nullptr, {}, false, nullptr)); }
  // A null owner adds nothing (a handler no object owns says kUnowned).
  HandlerId Add(const eng::Object* owner, Handler handler) {
    if (owner == nullptr) return 0;
    return AddEntry(MakeEntry(std::move(handler), owner, LifeOf(owner), true, nullptr));
  }
  // Adds `owner->method`; Remove(owner, method) takes it away again.
  template <typename T, typename M>
  HandlerId Add(T* owner, M T::*method) {
    const auto key = ActionHandlerKey::Of(owner, method);
    return AddEntry(MakeEntry(Bind(owner, method), owner, LifeOf(owner), IsObject<T>(), &key));
  }

  // Removes the last entry equal to (owner, method); nothing when there is none.
  template <typename T, typename M>
  void Remove(T* owner, M T::*method) {
    const auto key = ActionHandlerKey::Of(owner, method);
    RemoveLast([&](const Entry& e) { return e.hasKey && e.key == key; });
  }
  void Remove(HandlerId id) {
    RemoveLast([&](const Entry& e) { return e.id == id; });
  }

  // Replaces every handler with this one (an owner that assigns instead of adding).
  // Takes every handler away.
  void Set(std::nullptr_t) { list_.reset(); }
  HandlerId Set(Unowned, Handler handler) { return SetEntry(MakeEntry(std::move(handler), nullptr, {}, false, nullptr)); }
  // A null owner changes nothing.
  HandlerId Set(const eng::Object* owner, Handler handler) {
    if (owner == nullptr) return 0;
    return SetEntry(MakeEntry(std::move(handler), owner, LifeOf(owner), true, nullptr));
  }
  template <typename T, typename M>
  HandlerId Set(T* owner, M T::*method) {
    const auto key = ActionHandlerKey::Of(owner, method);
    return SetEntry(MakeEntry(Bind(owner, method), owner, LifeOf(owner), IsObject<T>(), &key));
  }

  // True when at least one handler would be called.
  explicit operator bool() const { return LiveCount() > 0; }
  std::size_t LiveCount() const {
    std::size_t n = 0;
    if (list_)
      for (auto& e : *list_) n += e.Alive();
    return n;
  }

 protected:
  struct Entry {
    HandlerId id = 0;
    std::shared_ptr<const Handler> fn;
    eng::LifeToken life;
    bool bound = false;
    bool hasKey = false;
    ActionHandlerKey key;
    bool Alive() const { return !bound || !life.expired(); }
  };
  using List = std::vector<Entry>;
  std::shared_ptr<const List> Snapshot() const { return list_; }

 private:
  template <typename T>
  static constexpr bool IsObject() {
    return std::is_base_of_v<eng::Object, T>;
  }
  template <typename T>
  static eng::LifeToken LifeOf(const T* owner) {
    if constexpr (std::is_base_of_v<eng::Object, T>) {
      return owner ? owner->Lifetime() : eng::LifeToken{};
    } else {
      return {};
    }
  }
  template <typename T, typename M>
  static Handler Bind(T* owner, M T::*method) {
    return [owner, method](auto&&... args) -> decltype(auto) {
      return (owner->*method)(std::forward<decltype(args)>(args)...);
    };
  }
  Entry MakeEntry(Handler h, const void*, eng::LifeToken life, bool bound, const ActionHandlerKey* key) {
    Entry e;
    e.id = ++nextId_;
    e.fn = std::make_shared<const Handler>(std::move(h));
    e.life = std::move(life);
    e.bound = bound;
    e.hasKey = key != nullptr;
    if (key) e.key = *key;
    return e;
  }
  List LiveCopy() const {
    List out;
    if (list_)
      for (auto& e : *list_)
        if (e.Alive()) out.push_back(e);
    return out;
  }
  HandlerId AddEntry(Entry e) {
    if (!*e.fn) return 0;
    List next = LiveCopy();
    next.push_back(std::move(e));
    const HandlerId id = next.back().id;
    list_ = std::make_shared<const List>(std::move(next));
    return id;
  }
  HandlerId SetEntry(Entry e) {
    if (!*e.fn) {
      list_.reset();
      return 0;
    }
    const HandlerId id = e.id;
    list_ = std::make_shared<const List>(List{std::move(e)});
    return id;
  }
  template <typename Pred>
  void RemoveLast(Pred match) {
    if (!list_) return;
    List next = *list_;
    for (auto it = next.rbegin(); it != next.rend(); ++it) {
      if (match(*it)) {
        next.erase(std::next(it).base());
        break;
      }
    }
    std::erase_if(next, [](const Entry& e) { return !e.Alive(); });
    if (next.empty()) list_.reset();
    else list_ = std::make_shared<const List>(std::move(next));
  }

  std::shared_ptr<const List> list_;
  HandlerId nextId_ = 0;
};
