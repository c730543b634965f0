/*
 * Gathers the player's whole state into one struct that is stored and read through the table in
 * Fields(), directly for numbers and texts and by recursion for nested records. The binary form
 * goes by position and the JSON form by name. Nested records hang on shared_ptrs, so a plain copy
 * of PlayerData still points to the same HeroSaveData, PetSaveData and so on, and a change through
 * one copy shows in the other. Any nested record, list or dictionary can be null after reading,
 * even where a new PlayerData starts with one.
 */
#pragma once
// The one save record of the player. The member order is the file format.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/records/BinaryFormat.h"
#include "data/records/AdsWatchedAmount.h"
#include "data/records/ArenaPassSaveData.h"
#include "data/records/BattlePassSaveData.h"
#include "data/records/CapacityData.h"
#include "data/records/Currency.h"
#include "data/records/DailyGiftSaveData.h"
#include "data/records/GrowthFundSaveData.h"
#include "data/records/HeroSaveData.h"
#include "data/records/LevelSaveData.h"
#include "data/records/PackAppearanceSaveData.h"
#include "data/records/PetSaveData.h"
#include "data/records/PremiumEnergyActiveData.h"
#include "data/records/OfferChainSaveData.h"
#include "data/records/TicketSaveData.h"
#include "data/records/TicketType.h"
#include "data/records/TowerAttackChallengeSaveData.h"
#include "data/records/TransactionData.h"
#include "data/records/TutorialSaveData.h"
#include "data/records/WaveDefenseChallengeSaveData.h"
#include "data/records/WheelData.h"

struct PlayerData {
  NullableText DeviceId;
  NullableText CreateTimeString;
  NullableText NickName;
  // A JSON value must be a whole number within int32: 3 and 3.0 both read as 3, while 3.5,
  // 2147483648 or null throw RecordJsonError and the whole record fails to read.
  std::int32_t LevelDisplay = 0;
  // The member has the name of its type and hides it inside the struct, hence the leading ::. The
  // initializer runs for each new PlayerData, so no two share a default record. JSON without this
  // member keeps that default, while an explicit null replaces it with a null pointer.
  RecordRef<::LevelSaveData> LevelSaveData = std::make_shared<::LevelSaveData>();
  bool IsNative = false;
  bool RemoveImperativeAds = false;
  std::int32_t RateUsValue = 0;
  std::int32_t DayPlayCount = 0;
  NullableText LastLoginTimeString;
  bool IsLoseFirst = false;
  std::int32_t ClaimWinFree = 0;
  // NaN is written to JSON as 0 and an infinity as the largest float of its sign; reading clamps
  // to the same limits, so 1e39 becomes about 3.4e38.
  float TimePlayInGame = 0.f;
  // Has no initializer, so it is null in a new PlayerData, unlike LevelSaveData; DailyGiftData,
  // WheelData and CapacityData below start null as well. Code must create the record before it
  // dereferences the pointer.
  RecordRef<::Currency> Currency;
  NullableText LastGetFreeGemTimeString;
  std::int32_t AdsFreeEnergyCount = 0;
  // Nothing in the record ties this to MaxEnergy: both start at 0, and reading JSON checks only
  // the int32 range, so a cap is up to the code that changes the value.
  std::int32_t CurrentEnergy = 0;
  std::int32_t MaxEnergy = 0;
  std::int32_t EnergyRecharge = 0;
  NullableText InfiniteEnergyTimeString;
  // Purchases as the store confirmed them: never changed once stored, so a save shares them
  // instead of copying them on the main thread.
  NullableList<RecordRef<const TransactionData>> TransactionDataList = std::vector<RecordRef<const TransactionData>>{};
  // Entries keep their order from the JSON text. A key given twice keeps its first place and takes
  // the last value: a, b, a gives a with the third value, then b.
  NullableDict<std::string, RecordRef<TutorialSaveData>> TutorialDataList = eng::OrderedMap<std::string, RecordRef<TutorialSaveData>>{};
  // A new record has id 0 here while AvatarOwnedList is empty, so the current id need not be in
  // the owned list. FrameId and FrameOwnedList start the same way.
  std::int32_t AvatarId = 0;
  // A plain list that does not filter duplicates: [1, 1] reads back as two elements, so code that
  // adds an id must look for it first if ids are to be unique.
  NullableList<std::int32_t> AvatarOwnedList = std::vector<std::int32_t>{};
  NullableList<std::int32_t> NewAvatarOwnedList = std::vector<std::int32_t>{};
  std::int32_t FrameId = 0;
  NullableList<std::int32_t> FrameOwnedList = std::vector<std::int32_t>{};
  NullableList<std::int32_t> NewFrameOwnedList = std::vector<std::int32_t>{};
  // The pack showings: a table that grows with play, changed by copy on write (see Writable), so
  // a save keeps it by reference instead of copying it on the main thread.
  RecordRef<const PackAppearanceSaveData> PackAppearanceData;
  RecordRef<DailyGiftSaveData> DailyGiftData;
  RecordRef<::WheelData> WheelData;
  RecordRef<::CapacityData> CapacityData;
  std::int32_t IncomeLevel = 0;
  std::int32_t GemStartEra = 0;
  std::int32_t GemStartLevel = 0;
  RecordRef<::AdsWatchedAmount> AdsWatchedAmount = std::make_shared<::AdsWatchedAmount>();
  std::int32_t DailyAdsX2CardCount = 0;
  NullableText LastConsumeHeartTimeString;
  std::int32_t VictoryDailyAdsCount = 0;
  NullableText VictoryDailyAdsDateString;
  // The elements are nullable too: the JSON array ["a", null] reads as two elements, the second
  // without a value, so test each one before using its text.
  NullableList<NullableText> FunctionUnlockList = std::vector<NullableText>{};
  bool HadOpenTimelineLayer = false;
  bool HadBuyWeekendSaleThisWeek = false;
  std::int32_t PremiumOfferPackShownTimesCount = 0;
  // JSON keys are the ids as decimal text. "7" and "07" name the same id, so an object holding
  // both throws. A null value is kept as an entry with a null pointer, so finding the id does not
  // prove that a record is there.
  NullableDict<std::int32_t, RecordRef<HeroSaveData>> OwnedHeroList = eng::OrderedMap<std::int32_t, RecordRef<HeroSaveData>>{};
  std::int32_t EnergyJarCount = 0;
  std::int32_t DailyAdsWatchHeroCount = 0;
  NullableText LastShowOfferHeroTimeString;
  RecordRef<BattlePassSaveData> BattlePassData = std::make_shared<::BattlePassSaveData>();
  NullableList<std::int32_t> GunOwnerList = std::vector<std::int32_t>{};
  RecordRef<SpecialOfferPackSaveData> SpecialOfferPackData = std::make_shared<::SpecialOfferPackSaveData>();
  // An int32 in spite of its name, so JSON true is refused here.
  std::int32_t HadPurchase1P1Pack = 0;
  bool AdsIntroductionShown = false;
  NullableDict<TicketType, RecordRef<TicketSaveData>> TicketDataList = eng::OrderedMap<TicketType, RecordRef<TicketSaveData>>{};
  RecordRef<WaveDefenseChallengeSaveData> WaveDefenseData = std::make_shared<::WaveDefenseChallengeSaveData>();
  // -1 keeps a new record apart from a stored id of 0; NewHeroBoostRemainingGames is stored on its
  // own and starts at 0.
  std::int32_t NewHeroBoostId = -1;
  std::int32_t NewHeroBoostRemainingGames = 0;
  NullableText LastWeekendSaleReset1P1Pack;
  RecordRef<PetSaveData> PetData = std::make_shared<::PetSaveData>();
  RecordRef<TowerAttackChallengeSaveData> TowerAttackData = std::make_shared<::TowerAttackChallengeSaveData>();
  RecordRef<ArenaPassSaveData> ArenaPassData = std::make_shared<::ArenaPassSaveData>();
  RecordRef<::PremiumEnergyActiveData> PremiumEnergyActiveData = std::make_shared<::PremiumEnergyActiveData>();
  NullableDict<std::int32_t, std::int32_t> HeroAdsWatchedCount = eng::OrderedMap<std::int32_t, std::int32_t>{};
  // A signed 32-bit count of seconds since 1970 ends at 2147483647, in January 2038; 64 bits go
  // far beyond that.
  std::int64_t LastPurchaseUnixTime = 0;
  NullableText IDFA;
  std::int32_t LastLevelPurchaseHero = 0;
  NullableDict<std::string, RecordRef<GrowthFundSaveData>> GrowthFundData = eng::OrderedMap<std::string, RecordRef<GrowthFundSaveData>>{};

  static constexpr const char* RecordName = "PlayerData";
  static constexpr auto Fields() {
    // Only what this table lists is stored: a member left out is not written and comes back with
    // its default. Each name is paired with its pointer by hand, and swapping two int32 pointers
    // still compiles but exchanges their values in old saves. A changed name makes the JSON reader
    // ignore the old member without an error, so that value is lost.
    return std::make_tuple(Field("DeviceId", &PlayerData::DeviceId),
                           Field("CreateTimeString", &PlayerData::CreateTimeString),
                           Field("NickName", &PlayerData::NickName),
                           Field("LevelDisplay", &PlayerData::LevelDisplay),
                           Field("LevelSaveData", &PlayerData::LevelSaveData),
                           Field("IsNative", &PlayerData::IsNative),
                           Field("RemoveImperativeAds", &PlayerData::RemoveImperativeAds),
                           Field("RateUsValue", &PlayerData::RateUsValue),
                           Field("DayPlayCount", &PlayerData::DayPlayCount),
                           Field("LastLoginTimeString", &PlayerData::LastLoginTimeString),
                           Field("IsLoseFirst", &PlayerData::IsLoseFirst),
                           Field("ClaimWinFree", &PlayerData::ClaimWinFree),
                           Field("TimePlayInGame", &PlayerData::TimePlayInGame),
                           Field("Currency", &PlayerData::Currency),
                           Field("LastGetFreeGemTimeString", &PlayerData::LastGetFreeGemTimeString),
                           Field("AdsFreeEnergyCount", &PlayerData::AdsFreeEnergyCount),
                           Field("CurrentEnergy", &PlayerData::CurrentEnergy),
                           Field("MaxEnergy", &PlayerData::MaxEnergy),
                           Field("EnergyRecharge", &PlayerData::EnergyRecharge),
                           Field("InfiniteEnergyTimeString", &PlayerData::InfiniteEnergyTimeString),
                           Field("TransactionDataList", &PlayerData::TransactionDataList),
                           Field("TutorialDataList", &PlayerData::TutorialDataList),
                           Field("AvatarId", &PlayerData::AvatarId),
                           Field("AvatarOwnedList", &PlayerData::AvatarOwnedList),
                           Field("NewAvatarOwnedList", &PlayerData::NewAvatarOwnedList),
                           Field("FrameId", &PlayerData::FrameId),
                           Field("FrameOwnedList", &PlayerData::FrameOwnedList),
                           Field("NewFrameOwnedList", &PlayerData::NewFrameOwnedList),
                           Field("PackAppearanceData", &PlayerData::PackAppearanceData),
                           Field("DailyGiftData", &PlayerData::DailyGiftData),
                           Field("WheelData", &PlayerData::WheelData),
                           Field("CapacityData", &PlayerData::CapacityData),
                           Field("IncomeLevel", &PlayerData::IncomeLevel),
                           Field("GemStartEra", &PlayerData::GemStartEra),
                           Field("GemStartLevel", &PlayerData::GemStartLevel),
                           Field("AdsWatchedAmount", &PlayerData::AdsWatchedAmount),
                           Field("DailyAdsX2CardCount", &PlayerData::DailyAdsX2CardCount),
                           Field("LastConsumeHeartTimeString", &PlayerData::LastConsumeHeartTimeString),
                           Field("VictoryDailyAdsCount", &PlayerData::VictoryDailyAdsCount),
                           Field("VictoryDailyAdsDateString", &PlayerData::VictoryDailyAdsDateString),
                           Field("FunctionUnlockList", &PlayerData::FunctionUnlockList),
                           Field("HadOpenTimelineLayer", &PlayerData::HadOpenTimelineLayer),
                           Field("HadBuyWeekendSaleThisWeek", &PlayerData::HadBuyWeekendSaleThisWeek),
                           Field("PremiumOfferPackShownTimesCount", &PlayerData::PremiumOfferPackShownTimesCount),
                           Field("OwnedHeroList", &PlayerData::OwnedHeroList),
                           Field("EnergyJarCount", &PlayerData::EnergyJarCount),
                           Field("DailyAdsWatchHeroCount", &PlayerData::DailyAdsWatchHeroCount),
                           Field("LastShowOfferHeroTimeString", &PlayerData::LastShowOfferHeroTimeString),
                           Field("BattlePassData", &PlayerData::BattlePassData),
                           Field("GunOwnerList", &PlayerData::GunOwnerList),
                           Field("SpecialOfferPackData", &PlayerData::SpecialOfferPackData),
                           Field("HadPurchase1P1Pack", &PlayerData::HadPurchase1P1Pack),
                           Field("AdsIntroductionShown", &PlayerData::AdsIntroductionShown),
                           Field("TicketDataList", &PlayerData::TicketDataList),
                           Field("WaveDefenseData", &PlayerData::WaveDefenseData),
                           Field("NewHeroBoostId", &PlayerData::NewHeroBoostId),
                           Field("NewHeroBoostRemainingGames", &PlayerData::NewHeroBoostRemainingGames),
                           Field("LastWeekendSaleReset1P1Pack", &PlayerData::LastWeekendSaleReset1P1Pack),
                           Field("PetData", &PlayerData::PetData),
                           Field("TowerAttackData", &PlayerData::TowerAttackData),
                           Field("ArenaPassData", &PlayerData::ArenaPassData),
                           Field("PremiumEnergyActiveData", &PlayerData::PremiumEnergyActiveData),
                           Field("HeroAdsWatchedCount", &PlayerData::HeroAdsWatchedCount),
                           Field("LastPurchaseUnixTime", &PlayerData::LastPurchaseUnixTime),
                           Field("IDFA", &PlayerData::IDFA),
                           Field("LastLevelPurchaseHero", &PlayerData::LastLevelPurchaseHero),
                           Field("GrowthFundData", &PlayerData::GrowthFundData));
  }
};
using PlayerDataFormatter = RecordFormatter<PlayerData>;
