#pragma once
// One challenge ticket kind: how many regenerate, how fast, and which challenge it opens.
#include <cstdint>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/records/TicketType.h"
#include "data/config/ChallengeMode.h"

struct TicketConfigSO {
  static constexpr const char* AssetType = "TicketConfigSO";
  ::TicketType TicketType = ::TicketType::GoldKey;
  std::int32_t MaxQuantity = 2;
  AssetAddress Icon;
  // Minutes.
  std::int32_t RecoverTime = 60;
  ::ChallengeMode ChallengeMode{};
  static void Fields(eng::FieldTable<TicketConfigSO>& t);
};

DOVALETH_CONFIG_READER_EXTERN(TicketConfigSO);
