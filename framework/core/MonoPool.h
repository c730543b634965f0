#pragma once
// MonoPool<T>: the rows of a UI list, reused on every refresh with the cycle
//   pool.BeginSetup(); for (row data) pool.Get(); pool.EndSetup();
// Rows are never destroyed by the pool. Rows are held by handle: a row destroyed elsewhere
// is skipped instead of being handed out again.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Template.h"

template <typename T>
class MonoPool {
 public:
  MonoPool(T* pf, eng::Transform* parent) : template_(pf), parent_(parent) {}

  // Every row the pool owns, bottom of the stack first.
  std::vector<T*> Holder() const { return Live(holder_); }
  // Rows handed out this cycle, in the order of the Get calls.
  std::vector<T*> Data() const { return Live(data_); }

  void AddRangeData(const std::vector<T*>& rows) {
    for (T* r : rows) holder_.push_back(eng::Ref<T>(r));
    for (T* r : rows) data_.push_back(eng::Ref<T>(r));
  }

  void InitPool(int num) {
    if (static_cast<int>(holder_.size()) >= num) return;
    for (int i = 0; i < num; ++i) {
      T* row = Create(parent_.Get());
      if (row == nullptr) return;
      row->gameObject()->SetActive(false);
      holder_.push_back(eng::Ref<T>(row));
    }
  }

  eng::Task<void> InitPoolAsync(int num) {
    if (static_cast<int>(holder_.size()) >= num) co_return;
    for (int i = 0; i < num; ++i) {
      T* row = Create(parent_.Get());
      if (row == nullptr) co_return;
      row->gameObject()->SetActive(false);
      holder_.push_back(eng::Ref<T>(row));
      auto wait = eng::NextFrame();
      co_await wait;
    }
  }

  void BeginSetup() {
    available_.clear();
    data_.clear();
    // Top of holder pushed first: the row added to holder first is handed out first.
    for (auto it = holder_.rbegin(); it != holder_.rend(); ++it) available_.push_back(*it);
  }

  T* Get(bool isActive = true, eng::Transform* parent = nullptr) {
    eng::Transform* target = Target(parent);
    T* row = PopLive(available_);
    if (row == nullptr) {
      row = Create(target);
      if (row == nullptr) return nullptr;
      holder_.push_back(eng::Ref<T>(row));
    } else {
      row->transform()->SetParent(target, true);
    }
    data_.push_back(eng::Ref<T>(row));
    row->gameObject()->SetActive(isActive);
    return row;
  }

  // As Get, but a reused row stays where it is, and a new row gets its state one frame later.
  eng::Task<T*> GetAsync(bool isActive = true, eng::Transform* parent = nullptr) {
    eng::Transform* target = Target(parent);
    T* row = PopLive(available_);
    if (row == nullptr) {
      row = Create(target);
      if (row == nullptr) co_return nullptr;
      holder_.push_back(eng::Ref<T>(row));
      eng::Ref<T> ref(row);
      auto wait = eng::NextFrame();
      co_await wait;
      row = ref.Get();
      if (row == nullptr) co_return nullptr;
    }
    data_.push_back(eng::Ref<T>(row));
    row->gameObject()->SetActive(isActive);
    co_return row;
  }

  // Takes a row out of the pool's ownership (RePoolItem gives it back).
  T* GetFromHolder(bool isActive = true, eng::Transform* parent = nullptr) {
    eng::Transform* target = Target(parent);
    T* row = PopLive(holder_);
    if (row == nullptr) {
      row = Create(target);
      if (row == nullptr) return nullptr;
    } else {
      row->transform()->SetParent(target, true);
    }
    data_.push_back(eng::Ref<T>(row));
    row->gameObject()->SetActive(isActive);
    return row;
  }

  void EndSetup() {
    for (auto& r : available_)
      if (T* row = r.Get()) row->gameObject()->SetActive(false);
  }

  void ReleasePool() {
    for (auto& r : holder_)
      if (T* row = r.Get()) row->gameObject()->SetActive(false);
  }

  void Invoke(const std::function<void(T*)>& action) {
    if (!action) return;
    for (T* row : Live(data_)) action(row);
  }

  void ReleaseItem(T* elementToRemove) {
    // Rebuilt from the rows top first, so the former top ends at the bottom.
    std::vector<eng::Ref<T>> topFirst(holder_.rbegin(), holder_.rend());
    auto it = std::find_if(topFirst.begin(), topFirst.end(), [&](const eng::Ref<T>& r) { return r.Get() == elementToRemove; });
    if (it != topFirst.end()) topFirst.erase(it);
    holder_ = std::move(topFirst);
    auto d = std::find_if(data_.begin(), data_.end(), [&](const eng::Ref<T>& r) { return r.Get() == elementToRemove; });
    if (d != data_.end()) data_.erase(d);
  }

  void RePoolItem(T* elementToRemove) {
    if (elementToRemove == nullptr) return;
    elementToRemove->gameObject()->SetActive(false);
    holder_.push_back(eng::Ref<T>(elementToRemove));
  }

  void Dispose() {
    holder_.clear();
    available_.clear();
    data_.clear();
  }

 private:
  eng::Transform* Target(eng::Transform* parent) const { return parent != nullptr ? parent : parent_.Get(); }
  T* Create(eng::Transform* under) {
    T* t = template_.Get();
    if (t == nullptr) return nullptr;
    return eng::Instantiate(t, under);
  }
  static T* PopLive(std::vector<eng::Ref<T>>& stack) {
    while (!stack.empty()) {
      T* row = stack.back().Get();
      stack.pop_back();
      if (row != nullptr) return row;
    }
    return nullptr;
  }
  static std::vector<T*> Live(const std::vector<eng::Ref<T>>& v) {
    std::vector<T*> out;
    for (auto& r : v)
      if (T* t = r.Get()) out.push_back(t);
    return out;
  }

  std::vector<eng::Ref<T>> holder_, available_, data_;
  eng::Ref<T> template_;
  eng::Ref<eng::Transform> parent_;
};
