#pragma once
// The storage of one event-bus member: an ordered list of handlers. A raise in progress holds
// the list it started with: a change made while any raise holds it goes to a fresh copy, so
// that raise neither sees handlers added during it nor loses ones removed during it. A change
// made while no raise holds the list edits it in place, so subscribing and unsubscribing many
// objects costs no copy of the list each time.
//
// A handler added with an owner object is bound to the owner's life: once the owner is
// destroyed the handler is skipped (and dropped when the list is next copied or has grown
// enough to be swept), so the bus never calls into a dead object. A handler that no object
// owns says so (kUnowned) and is called until removed.
#include <algorithm>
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
  // The list to change: the held one itself when no raise shares it, else a copy of its live
  // entries that replaces it (the raise keeps the old one).
  List& Writable() {
    if (!list_) {
      list_ = std::make_shared<List>();
    } else if (list_.use_count() > 1) {
      auto next = std::make_shared<List>();
      next->reserve(list_->size() + 1);
      for (auto& e : *list_)
        if (e.Alive()) next->push_back(e);
      list_ = std::move(next);
      sweepAt_ = SweepPoint(list_->size());
    }
    return *list_;
  }
  // Entries of destroyed owners are swept once the list has doubled since the last sweep, so
  // a list whose owners come and go stays near its live size at a constant cost per change.
  static std::size_t SweepPoint(std::size_t live) { return live * 2 + 16; }
  void SweepIfGrown(List& list) {
    if (list.size() < sweepAt_) return;
    std::erase_if(list, [](const Entry& e) { return !e.Alive(); });
    sweepAt_ = SweepPoint(list.size());
  }
  HandlerId AddEntry(Entry e) {
    if (!*e.fn) return 0;
    List& list = Writable();
    SweepIfGrown(list);
    const HandlerId id = e.id;
    list.push_back(std::move(e));
    return id;
  }
  HandlerId SetEntry(Entry e) {
    if (!*e.fn) {
      list_.reset();
      return 0;
    }
    const HandlerId id = e.id;
    if (list_ && list_.use_count() == 1) {
      list_->clear();
      list_->push_back(std::move(e));
    } else {
      list_ = std::make_shared<List>(List{std::move(e)});
    }
    sweepAt_ = SweepPoint(1);
    return id;
  }
  template <typename Pred>
  void RemoveLast(Pred match) {
    if (!list_) return;
    // Find the entry first: removing nothing leaves the list (and a raise holding it) alone.
    auto found = std::find_if(list_->rbegin(), list_->rend(), match);
    if (found == list_->rend()) return;
    const HandlerId id = found->id;
    List& list = Writable();
    auto it = std::find_if(list.rbegin(), list.rend(), [id](const Entry& e) { return e.id == id; });
    if (it != list.rend()) list.erase(std::next(it).base());
    if (list.empty()) list_.reset();
  }

  std::shared_ptr<List> list_;
  std::size_t sweepAt_ = SweepPoint(0);
  HandlerId nextId_ = 0;
};
