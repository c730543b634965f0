#pragma once
// A request for cards of one kind; character cards are made with the level-only form, so a
// character card's id is its level.
#include <cstdint>

#include "engine/reflect/FieldTable.h"
#include "gameplay/wheel/CardType.h"

struct CardSpawnRequestData {
  std::int32_t Id = 0;
  std::int32_t Level = 0;
  std::int32_t Amount = 0;
  ::CardType CardType = ::CardType::Character;

  CardSpawnRequestData() = default;
  CardSpawnRequestData(std::int32_t id, std::int32_t level, std::int32_t amount, ::CardType type)
      : Id(id), Level(level), Amount(amount), CardType(type) {}
  CardSpawnRequestData(std::int32_t level, std::int32_t amount, ::CardType type)
      : Id(level), Level(level), Amount(amount), CardType(type) {}
  friend bool operator==(const CardSpawnRequestData&, const CardSpawnRequestData&) = default;
  static void Fields(eng::FieldTable<CardSpawnRequestData>& t) { ENG_FIELD_LIST(t, Id, Level, Amount, CardType); }
};
