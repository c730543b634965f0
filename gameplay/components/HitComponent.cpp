/*
 * Answers where an item is struck and with what collider, turning the template's full extents into
 * the half sizes each shape uses.
 */
#include "gameplay/components/HitComponent.h"

eng::Transform* HitComponent::Transform() const {
  // A custom caster whose transform is gone is hit where the item itself stands.
  if (isCustomCaster)
    if (eng::Transform* t = hitTransform.Get()) return t;
  return CacheTransformOrOwn();
}

eng::Vector3 HitComponent::Position() const { return Transform()->position(); }

ColliderData HitComponent::GetColliderData() const {
  const eng::Vector3 s = colliderSize;
  ColliderData d;
  switch (shapeType) {
    case ShapeType::Sphere:
      d.Type = ShapeType::Sphere;
      // A sphere reads only x: an extent of 2 gives radius 1, whatever y and z say.
      d.Size = {s.x * 0.5f, s.x * 0.5f, 0.f};
      d.Offset = s.x;
      break;
    case ShapeType::Cylinder:
      d.Type = ShapeType::Cylinder;
      d.Size = {s.x * 0.5f, s.y * 0.5f, 0.f};
      d.Offset = s.x;
      break;
    default:
      d.Type = ShapeType::Box;
      d.Size = {s.x * 0.5f, s.y * 0.5f, s.z * 0.5f};
      d.Offset = s.z;
      break;
  }
  // The category becomes one bit, to be matched against target masks.
  d.CategoryBits = EntityTypeBit(EntityType());
  return d;
}
