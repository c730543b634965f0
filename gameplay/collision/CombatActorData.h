#pragma once
// One launched actor as the combat job sees it. Flags 0 marks it dead; it leaves the arrays at
// the end of the update. The actor is an upright cylinder (radius Size.x, 2 * Size.y tall)
// standing on its position, moving from StartPosition along Direction * Speed for Duration.
#include <cstdint>
#include <type_traits>

#include "engine/math/MathTypes.h"
#include "gameplay/components/CapabilityFlags.h"

struct CombatActorData {
  CapabilityFlags Flags = CapabilityFlags::None;
  eng::Vector3 StartPosition{0.f};
  eng::Vector3 Direction{0.f};
  float Speed = 0.f;
  float StartTime = 0.f;
  float Duration = 0.f;
  eng::Vector2 Size{0.f};
  std::int32_t Damage = 0;
  std::uint32_t TargetMaskBits = 0;
};

static_assert(std::is_trivially_copyable_v<CombatActorData>, "actor records live in native lists");
