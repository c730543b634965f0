#pragma once
// Shortcuts to the pool service: Spawn on a template component, Despawn on a spawned copy.
#include "framework/core/PoolSystem.h"

namespace Pools {

class PoolExtensions {
 public:
  template <typename T>
  static T* Spawn(const T* templateComponent, std::optional<eng::Vector3> position = std::nullopt,
                  std::optional<eng::Quaternion> rotation = std::nullopt, eng::Transform* parent = nullptr,
                  std::optional<eng::Vector3> localPosition = std::nullopt,
                  std::optional<eng::Quaternion> localRotation = std::nullopt) {
    return PoolSystem::Spawn(templateComponent, position, rotation, parent, localPosition, localRotation);
  }
  static void Despawn(eng::Component* component) { PoolSystem::Despawn(component); }
  static eng::Task<void> Despawn(eng::Component* component, float delay) { return PoolSystem::Despawn(component, delay); }
};

}  // namespace Pools
