/*
 * Stores the offer chain's progress as four members, which Fields() lists for the binary and JSON
 * forms. Both window times start null, which stays distinct from an empty text when written to
 * JSON.
 */
#pragma once
// The offer chain: the last claimed pack of the chain and the window in which it is offered.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"

struct SpecialOfferPackSaveData {
  // -1 lies before index 0, so a JSON text without this member still differs from one that claimed
  // index 0.
  std::int32_t CurrentClaimedIndex = -1;
  NullableText OfferStartTimeString;
  NullableText OfferEndTimeString;
  bool HasSeenOfferAfterExpired = false;

  static constexpr const char* RecordName = "SpecialOfferPackSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("CurrentClaimedIndex", &SpecialOfferPackSaveData::CurrentClaimedIndex),
                           Field("OfferStartTimeString", &SpecialOfferPackSaveData::OfferStartTimeString),
                           Field("OfferEndTimeString", &SpecialOfferPackSaveData::OfferEndTimeString),
                           Field("HasSeenOfferAfterExpired", &SpecialOfferPackSaveData::HasSeenOfferAfterExpired));
  }
};
using SpecialOfferPackSaveDataFormatter = RecordFormatter<SpecialOfferPackSaveData>;
