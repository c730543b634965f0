#pragma once
// Component lookup with creation, and liveness of scene objects.
#include <stdexcept>

#include "engine/core/GameObject.h"

class SceneObjectExtensions {
 public:
  template <typename T>
  static T* GetOrAdd(eng::GameObject* object) {
    if (object == nullptr) throw std::invalid_argument("object");
    if (T* t = object->GetComponent<T>()) return t;
    return object->AddComponent<T>();
  }
  // Present and its scene object not destroyed (nor being destroyed).
  static bool IsValid(const eng::Object* obj) {
    if (obj == nullptr || obj->IsDestroying() || obj->IsDestroyRequested()) return false;
    if (auto* c = dynamic_cast<const eng::Component*>(obj))
      return c->gameObject() != nullptr && !c->gameObject()->IsDestroying() && !c->gameObject()->IsDestroyRequested();
    return true;
  }
};
