#pragma once
// The ordered children of a transform, or the roots of a scene: an intrusive list, so
// detaching one of thousands of siblings (a pool container, a scene's roots) costs O(1)
// and sibling order is kept. Index reads go through a cache rebuilt after a change.
#include <vector>

namespace eng {

class Transform;

class SiblingList {
 public:
  class Iterator {
   public:
    explicit Iterator(Transform* t) : t_(t) {}
    Transform* operator*() const { return t_; }
    Iterator& operator++();
    bool operator==(const Iterator& o) const { return t_ == o.t_; }
    bool operator!=(const Iterator& o) const { return t_ != o.t_; }

   private:
    Transform* t_;
  };

  SiblingList() = default;
  SiblingList(const SiblingList&) = delete;
  SiblingList& operator=(const SiblingList&) = delete;

  Iterator begin() const { return Iterator(first_); }
  Iterator end() const { return Iterator(nullptr); }
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Transform* front() const { return first_; }
  Transform* back() const { return last_; }

  void PushBack(Transform* t) { InsertBefore(t, nullptr); }
  // Inserts `t` (not in any list) before `before`, or at the end when `before` is null.
  void InsertBefore(Transform* t, Transform* before);
  void Unlink(Transform* t);
  Transform* At(int index) const;
  int IndexOf(const Transform* t) const;
  std::vector<Transform*> ToVector() const;

 private:
  Transform* first_ = nullptr;
  Transform* last_ = nullptr;
  int count_ = 0;
  mutable std::vector<Transform*> cache_;
  mutable bool cacheValid_ = true;
};

}  // namespace eng
