#pragma once
// One card sitting in a wheel slot.
#include <cstdint>

#include "gameplay/wheel/CardType.h"

// One card sitting in a slot.
struct CardData {
  ::CardType Type = ::CardType::Character;
  std::int32_t Id = 0;
  std::int32_t Level = 0;
  friend bool operator==(const CardData&, const CardData&) = default;
};
