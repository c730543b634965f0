#pragma once
// One template's free copies for PoolManager. A copy gives itself back when it is
// deactivated (through its ReturnToMyPool).
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ReturnToMyPool;

class MyPool : public std::enable_shared_from_this<MyPool> {
 public:
  explicit MyPool(eng::GameObject* baseObj) : template_(baseObj) {}

  // A free copy that still exists (activated), or a new copy of the template (its active
  // state is the template's).
  eng::GameObject* Get();
  void AddToPool(eng::GameObject* obj);

  eng::GameObject* lastObject() const { return lastObject_.Get(); }
  ReturnToMyPool* lastReturner() const { return lastReturner_.Get(); }
  std::size_t FreeCount() const { return freeObjects_.size(); }

 private:
  std::vector<eng::Ref<eng::GameObject>> freeObjects_;
  eng::Ref<eng::GameObject> template_;
  eng::Ref<eng::GameObject> lastObject_;
  eng::Ref<ReturnToMyPool> lastReturner_;
};
