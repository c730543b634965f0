#pragma once
// The shape of one hit target as the collision system stores it. The target's position is
// its foot point on the road:
//   Sphere    radius Size.x, centre Size.y above the position;
//   Box       half-width Size.x along x, half-depth Size.z along z, 2 * Size.y tall;
//   Cylinder  vertical, radius Size.x, 2 * Size.y tall.
// Offset travels with the record; no query reads it.
#include <cstdint>
#include <type_traits>

#include "engine/core/EnumTable.h"
#include "engine/math/MathTypes.h"

ENG_ENUM(ShapeType, std::uint8_t, Sphere = 0, Box = 1, Cylinder = 2)

struct ColliderData {
  ShapeType Type = ShapeType::Sphere;
  eng::Vector3 Size{0.f, 0.f, 0.f};
  float Offset = 0.f;
  std::uint32_t CategoryBits = 0;
};

static_assert(std::is_trivially_copyable_v<ColliderData>, "collider records live in native lists");
