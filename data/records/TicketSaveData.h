/*
 * Plain ticket state that describes its own members by name, through RecordName and Fields(), for
 * RecordFormatter to work from.
 */
#pragma once
// One kind of challenge ticket, the value under its TicketType in the player record.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct TicketSaveData {
  // DataManager::ValidatePlayerData() creates a missing TicketDataList but puts no floor under the
  // values of its entries, so a 0 here stays 0.
  std::int32_t CurrentQuantity = 0;
  NullableText LastRecoverTimeString;
  std::int32_t MaxTicket = 0;
  std::int32_t TicketRecharge = 0;

  static constexpr const char* RecordName = "TicketSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("CurrentQuantity", &TicketSaveData::CurrentQuantity),
                           Field("LastRecoverTimeString", &TicketSaveData::LastRecoverTimeString),
                           Field("MaxTicket", &TicketSaveData::MaxTicket),
                           Field("TicketRecharge", &TicketSaveData::TicketRecharge));
  }
};
using TicketSaveDataFormatter = RecordFormatter<TicketSaveData>;
