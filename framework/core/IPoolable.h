#pragma once
// Hooks of pooled components: OnSpawn after the pool has activated and counted a copy it
// hands out, OnDespawn before it uncounts and deactivates a copy it takes back.
namespace Pools {

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void OnSpawn() = 0;
  virtual void OnDespawn() = 0;
};

}  // namespace Pools
