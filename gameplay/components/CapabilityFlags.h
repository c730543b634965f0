#pragma once
// Which capabilities an entity hands to the combat core; only the low eight bits are used.
// Each flag goes with one reference of the capability pack.
#include <cstdint>

#include "engine/core/EnumTable.h"

ENG_ENUM(CapabilityFlags, std::uint32_t, None = 0, Move = 1, Attack = 2, Hit = 4, Heal = 8, Jump = 16, Animator = 32,
         Oscillate = 64, Effector = 128)

inline constexpr CapabilityFlags operator|(CapabilityFlags a, CapabilityFlags b) {
  return static_cast<CapabilityFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
inline constexpr CapabilityFlags operator&(CapabilityFlags a, CapabilityFlags b) {
  return static_cast<CapabilityFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
inline constexpr CapabilityFlags& operator|=(CapabilityFlags& a, CapabilityFlags b) { return a = a | b; }
inline constexpr bool HasFlag(CapabilityFlags set, CapabilityFlags flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}
