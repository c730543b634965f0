#pragma once
// A generic pool of reusable objects (usually pointers or handles) with four callbacks.
//
//   ObjectPool<Bullet*> pool(create, onGet, onRelease, onDestroy,
//                            /*collectionCheck=*/false, /*defaultCapacity=*/10, /*maxSize=*/100);
//
// Get pops the last idle object, or calls `create` when none is idle, then calls `onGet`.
// Release calls `onRelease`, then keeps the object idle while fewer than `maxSize` are idle;
// past that it calls `onDestroy` on it instead. Clear calls `onDestroy` on every idle object.
// `defaultCapacity` only reserves room; nothing is created up front. With `collectionCheck`,
// releasing an object that is already idle throws std::invalid_argument (a linear search, so
// hot pools usually turn it off). Main thread only.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace eng {

template <typename T>
class ObjectPool {
 public:
  using Create = std::function<T()>;
  using Action = std::function<void(T&)>;

  ObjectPool(Create create, Action onGet = {}, Action onRelease = {}, Action onDestroy = {},
             bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
      : create_(std::move(create)),
        onGet_(std::move(onGet)),
        onRelease_(std::move(onRelease)),
        onDestroy_(std::move(onDestroy)),
        collectionCheck_(collectionCheck),
        maxSize_(maxSize) {
    if (!create_) throw std::invalid_argument("ObjectPool: a create callback is required");
    if (maxSize <= 0) throw std::invalid_argument("ObjectPool: the maximum size must be greater than 0");
    idle_.reserve(static_cast<std::size_t>(std::max(0, defaultCapacity)));
  }
  ~ObjectPool() { Clear(); }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T Get() {
    T obj;
    if (idle_.empty()) {
      obj = create_();
      ++countAll_;
    } else {
      obj = std::move(idle_.back());
      idle_.pop_back();
    }
    if (onGet_) onGet_(obj);
    return obj;
  }

  void Release(T obj) {
    if (collectionCheck_ && std::find(idle_.begin(), idle_.end(), obj) != idle_.end())
      throw std::invalid_argument("Trying to release an object that has already been released to the pool.");
    if (onRelease_) onRelease_(obj);
    if (static_cast<int>(idle_.size()) < maxSize_) {
      idle_.push_back(std::move(obj));
    } else {
      --countAll_;
      if (onDestroy_) onDestroy_(obj);
    }
  }

  void Clear() {
    // Taken out first: a destroy callback may touch the pool.
    auto idle = std::move(idle_);
    idle_.clear();
    countAll_ -= static_cast<int>(idle.size());
    if (onDestroy_)
      for (auto& o : idle) onDestroy_(o);
  }

  int CountAll() const { return countAll_; }        // made and not destroyed
  int CountInactive() const { return static_cast<int>(idle_.size()); }
  int CountActive() const { return countAll_ - CountInactive(); }
  int MaxSize() const { return maxSize_; }

 private:
  Create create_;
  Action onGet_, onRelease_, onDestroy_;
  bool collectionCheck_;
  int maxSize_;
  int countAll_ = 0;
  std::vector<T> idle_;  // a stack: the last released is the next handed out
};

}  // namespace eng
