#pragma once
// On each PoolManager copy: deactivating the copy gives it back to its pool.
#include <memory>

#include "engine/core/Component.h"

class MyPool;

class ReturnToMyPool : public eng::Component {
 public:
  std::weak_ptr<MyPool> pool;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }
};
