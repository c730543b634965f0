#pragma once
// Collision shapes for scene queries (line casts and bounds); no simulation. Shapes are
// given in the object's local space and follow its Transform (position, rotation, scale).
#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider : public Component {
 public:
  bool WantsUpdate() const override { return false; }

  bool isTrigger = false;

  // The world-space box around the shape.
  virtual Bounds bounds() const = 0;
  // The nearest entry of the ray into the shape within maxDistance. A ray that starts inside
  // the shape does not hit it.
  virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) const = 0;
};

class BoxCollider : public Collider {
 public:
  Vector3 center{0.f};
  Vector3 size{1.f};

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) const override;
};

class SphereCollider : public Collider {
 public:
  Vector3 center{0.f};
  float radius = 0.5f;

  Vector3 worldCenter() const;
  // The radius scaled by the largest of the object's scale components.
  float worldRadius() const;
  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) const override;
};

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  Vector3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;  // end to end, caps included
  Axis direction = Axis::Y;

  // The world segment between the centres of the two caps and the world radius.
  void WorldSegment(Vector3& a, Vector3& b, float& worldRadius) const;
  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) const override;
};

}  // namespace eng
