#pragma once
// Child searches, child iteration and resets of transforms, turning about one axis, and a
// range-and-view-cone test. A null transform is a caller error (std::invalid_argument).
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"

class TransformExtensions {
 public:
  // Depth-first pre-order: each child is tested, then its own subtree, before the next sibling.
  static eng::Transform* FindChildContains(const eng::Transform* parent, std::string_view nameContains, bool ignoreCase);
  static eng::Transform* FindChildDirectly(const eng::Transform* parent, std::string_view name);
  static std::vector<eng::Transform*> Children(const eng::Transform* parent);
  // From the last child down to the first, so the action may remove the child it is given.
  static void ForEveryChild(const eng::Transform* parent, const std::function<void(eng::Transform*)>& action);
  static void DestroyChildren(const eng::Transform* parent);
  static void DestroyChildrenImmediate(const eng::Transform* parent);
  static void EnableChildren(const eng::Transform* parent);
  static void DisableChildren(const eng::Transform* parent);
  static void Reset(eng::Transform* t);
  static void ResetLocal(eng::Transform* t);
  static void ResetLocalScale(eng::Transform* t);
  static void SetLocalScale(eng::Transform* t, float s);
  static void LookAtByX(eng::Transform* t, const eng::Vector3& target);
  static void LookAtByY(eng::Transform* t, const eng::Vector3& target);
  static void LookAtByZ(eng::Transform* t, const eng::Vector3& target);
  static void LookAtByX(eng::Transform* t, const eng::Transform* target) { LookAtByX(t, Need(target)->position()); }
  static void LookAtByY(eng::Transform* t, const eng::Transform* target) { LookAtByY(t, Need(target)->position()); }
  static void LookAtByZ(eng::Transform* t, const eng::Transform* target) { LookAtByZ(t, Need(target)->position()); }
  // Horizontal distance within maxDistance and the angle to the source's forward within half
  // of maxAngle (the cone's full width, degrees).
  static bool InRangeOf(const eng::Transform* source, const eng::Transform* target, float maxDistance, float maxAngle);

 private:
  template <typename T>
  static T* Need(T* t) {
    if (t == nullptr) throw std::invalid_argument("transform");
    return t;
  }
};
