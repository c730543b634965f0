#pragma once
// The engine's idea of "null" for scene objects: absent, destroyed, or on its way out (its
// destroy requested, or its scene object's). Prefer the Ref overloads: a raw pointer to a
// destroyed object dangles, a handle reads as empty.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/core/SceneObjectExtensions.h"

class EngineNull {
 public:
  static bool IsNull(const eng::Object* obj) { return !SceneObjectExtensions::IsValid(obj); }
  template <typename T>
  static bool IsNull(const eng::Ref<T>& ref) {
    return IsNull(ref.Get());
  }
  // The object, or null when it counts as null.
  template <typename T>
  static T* OrNull(const eng::Ref<T>& ref) {
    T* obj = ref.Get();
    return IsNull(obj) ? nullptr : obj;
  }
};
