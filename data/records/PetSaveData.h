/*
 * Holds the player's pet state as one record that is written and read through the table in
 * Fields(). The dictionaries start empty while the reset and end times start null, and a JSON null
 * turns a dictionary into null too, so code checks the optional before using it. PetOwnedList
 * points to shared PetInfoSaveData records, which a plain copy of this struct shares instead of
 * duplicating.
 */
#pragma once
// Everything the player has of pets: owned and equipped pets, fragments, summoning and the pet shop.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"
#include "data/records/PetInfoSaveData.h"
#include "data/records/PetShopCategory.h"

struct PetSaveData {
  NullableDict<std::int32_t, std::int32_t> PetEquippedList = eng::OrderedMap<std::int32_t, std::int32_t>{};
  NullableDict<std::int32_t, std::int32_t> PetFragmentList = eng::OrderedMap<std::int32_t, std::int32_t>{};
  NullableDict<std::int32_t, RecordRef<PetInfoSaveData>> PetOwnedList = eng::OrderedMap<std::int32_t, RecordRef<PetInfoSaveData>>{};
  std::int32_t SummonLevel = 0;
  std::int32_t SummonPoint = 0;
  std::int32_t SlotExtra = 0;
  // Starts at 0, not 1, so multiplying by it in a fresh record gives 0.
  float ShopPetRewardMultiplier = 0.f;
  float ChallengeTowerRewardMultiplier = 0.f;
  // JSON keys are the enumerator names, though names and numbers both read back: "DailyEgg4" and
  // "11" give the same key, so an object holding both is refused as a repeated key.
  NullableDict<PetShopCategory, std::int32_t> PetShopPurchaseCount = eng::OrderedMap<PetShopCategory, std::int32_t>{};
  NullableText LastPetShopDailyReset;
  NullableText LastPetShopWeeklyReset;
  NullableText LastPetShopMonthlyReset;
  NullableText OfferPetSlotEndTime;

  static constexpr const char* RecordName = "PetSaveData";
  static constexpr auto Fields() {
    return std::make_tuple(Field("PetEquippedList", &PetSaveData::PetEquippedList),
                           Field("PetFragmentList", &PetSaveData::PetFragmentList),
                           Field("PetOwnedList", &PetSaveData::PetOwnedList),
                           Field("SummonLevel", &PetSaveData::SummonLevel),
                           Field("SummonPoint", &PetSaveData::SummonPoint),
                           Field("SlotExtra", &PetSaveData::SlotExtra),
                           Field("ShopPetRewardMultiplier", &PetSaveData::ShopPetRewardMultiplier),
                           Field("ChallengeTowerRewardMultiplier", &PetSaveData::ChallengeTowerRewardMultiplier),
                           Field("PetShopPurchaseCount", &PetSaveData::PetShopPurchaseCount),
                           Field("LastPetShopDailyReset", &PetSaveData::LastPetShopDailyReset),
                           Field("LastPetShopWeeklyReset", &PetSaveData::LastPetShopWeeklyReset),
                           Field("LastPetShopMonthlyReset", &PetSaveData::LastPetShopMonthlyReset),
                           Field("OfferPetSlotEndTime", &PetSaveData::OfferPetSlotEndTime));
  }
};
using PetSaveDataFormatter = RecordFormatter<PetSaveData>;
