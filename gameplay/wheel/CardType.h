#pragma once
// The kinds of card a wheel slot holds, and how a new card reaches its slot.
#include <cstdint>

#include "engine/core/EnumTable.h"

enum class CardType : std::uint8_t { Character = 1, Hero = 5 };
ENG_ENUM_TABLE(CardType, Character, Hero)

// None: placed at once. Drop: falls in, and the wheel waits (slowed, not turning) until every
// dropped card has landed. FlyIn: flies from a screen point. DropWithoutAction: falls in while
// the wheel keeps going.
enum class CardSpawnEffectType : std::uint8_t { None = 0, Drop = 1, FlyIn = 2, DropWithoutAction = 3 };
ENG_ENUM_TABLE(CardSpawnEffectType, None, Drop, FlyIn, DropWithoutAction)
