#pragma once
// A simple pool registry keyed by template object: Get pops a free copy (skipping destroyed
// ones) and activates it, or makes a new one; deactivating a copy gives it back. One manager
// lives at a time and survives scene loads; Instance() never searches or creates.
#include <memory>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/MyPool.h"
#include "framework/core/SingletonSlot.h"

class PoolManager : public eng::Component {
 public:
  static PoolManager* Instance();

  eng::GameObject* Get(eng::GameObject* obj);
  eng::GameObject* Get(eng::GameObject* obj, const eng::Vector3& position);
  template <typename T>
  T* Get(T* obj) {
    eng::GameObject* go = Get(obj->gameObject());
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <typename T>
  T* Get(T* obj, const eng::Vector3& position) {
    eng::GameObject* go = Get(obj->gameObject(), position);
    return go ? go->GetComponent<T>() : nullptr;
  }

  eng::GameObject* lastObject() const { return lastObject_.Get(); }

  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  static inline SingletonSlot<PoolManager> slot_;
  // Keyed by the template's instance id (unique for the process).
  std::unordered_map<int, std::shared_ptr<MyPool>> pools_;
  eng::Ref<eng::GameObject> lastObject_;
};
