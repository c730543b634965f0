/*
 * Builds one PlayerData in a fixed order from constants and the two size arguments, with no clock
 * or random source, so equal arguments give equal content. Beside ordinary values it plants
 * awkward ones on purpose: null list entries, a null dictionary value, absent lists, a negative
 * amount and a number beyond 32 bits. Code that walks the record has to cope with all of these.
 */
#pragma once
// A filled-in player record for tests, benchmarks and the fuzz corpus: every member set, every
// list and dictionary holding entries, texts in several scripts. `scale` sets the sizes
// (transactions, heroes, levels).
#include <memory>
#include <string>

#include "data/records/PlayerData.h"

namespace testing_support {

// With the default scale of 3 there are 30 era entries, 30 heroes and 31 transaction entries, the
// last of them null. receiptLength must not be negative, since it is cast to an unsigned size for
// reserve.
inline std::shared_ptr<PlayerData> MakeSamplePlayerData(int scale = 3, int receiptLength = 64) {
  auto p = std::make_shared<PlayerData>();
  p->DeviceId = "device-0123456789abcdef";
  p->CreateTimeString = "2026-01-02 03:04:05";
  // The three characters after the space take 2, 3 and 4 bytes in UTF-8, and the last needs a
  // surrogate pair in UTF-16.
  p->NickName = "QV_1a2b3 \xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80";  // é, CJK, emoji
  p->LevelDisplay = 41;
  // LevelSaveData is written through right after construction, so PlayerData itself must create
  // it. Currency, DailyGiftData, WheelData and CapacityData are instead given new objects here
  // before their fields are set.
  p->LevelSaveData->TimeLineId = 2;
  p->LevelSaveData->EraId = 3;
  p->LevelSaveData->ContentId = 4;
  p->LevelSaveData->Milestone = 2.5f;
  p->LevelSaveData->EraLevelStage = 6;
  p->LevelSaveData->EraLoopAmount = 1;
  p->LevelSaveData->TimeLineIdDisplay = 7;
  p->LevelSaveData->CampaignLoopAmount = 1;
  p->LevelSaveData->LastOfferPurchased = 703;
  // Keys are spaced 10000 apart and stay distinct: i = 0 stores 1 -> 0, and i = 2 stores 20001 ->
  // 6.
  for (int i = 0; i < scale * 10; ++i) p->LevelSaveData->TimelineEraReachedLevelDisplay->insert(i * 10000 + 1, i * 3);
  p->IsNative = true;
  p->RemoveImperativeAds = true;
  p->RateUsValue = 2;
  p->DayPlayCount = 12;
  p->LastLoginTimeString = "2026-03-04 05:06:07";
  p->IsLoseFirst = true;
  p->ClaimWinFree = 3;
  // A float holds 12345.75 exactly, as it does the 2.5 and 1.5 used elsewhere, so the value can be
  // compared without a tolerance.
  p->TimePlayInGame = 12345.75f;
  p->Currency = std::make_shared<Currency>();
  p->Currency->Cash = 1000000;
  // Negative, so that a reader or writer that drops the sign shows up.
  p->Currency->Gem = -5;
  p->Currency->ChallengePoint = 77;
  p->LastGetFreeGemTimeString = "";
  p->AdsFreeEnergyCount = 1;
  p->CurrentEnergy = 4;
  p->MaxEnergy = 5;
  p->EnergyRecharge = 300;
  for (int i = 0; i < scale * 10; ++i) {
    auto t = std::make_shared<TransactionData>();
    t->ProductId = "com.example.pack" + std::to_string(i);
    t->TransactionId = "GPA.1234-" + std::to_string(i);
    std::string receipt;
    receipt.reserve(static_cast<std::size_t>(receiptLength));
    // Steps through the 64 characters by 7, starting at i: transaction 1 takes indices 1, 8, 15
    // and so begins "BIP". As 7 and 64 share no factor, the pattern repeats only after 64
    // characters, and neighbouring transactions get different text.
    for (int k = 0; k < receiptLength; ++k) receipt.push_back("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(k * 7 + i) % 64]);
    t->Receipt = std::move(receipt);
    p->TransactionDataList->push_back(std::move(t));
  }
  // A null element in the list itself, which is different from a transaction with empty fields.
  p->TransactionDataList->push_back(nullptr);
  auto tut = std::make_shared<TutorialSaveData>();
  tut->TutorialID = "TutorialGamePlay";
  tut->StepComplete = std::vector<std::int32_t>{1, 2, 5};
  p->TutorialDataList->insert("TutorialGamePlay", tut);
  auto tut2 = std::make_shared<TutorialSaveData>();
  tut2->TutorialID = "TutorialHero";
  // No list at all, where the first tutorial has three steps; absent and empty are separate states
  // and must not be merged.
  tut2->StepComplete.reset();
  p->TutorialDataList->insert("TutorialHero", tut2);
  p->AvatarId = 3;
  p->AvatarOwnedList = std::vector<std::int32_t>{1, 3};
  p->NewAvatarOwnedList = std::vector<std::int32_t>{3};
  p->FrameId = 2;
  p->FrameOwnedList = std::vector<std::int32_t>{1, 2};
  p->NewFrameOwnedList.reset();
  auto& packs = Writable(p->PackAppearanceData);
  // The name given to the constructor is used again as the dictionary key below, as is done for
  // the growth fund.
  auto pack = std::make_shared<PackAppearanceData>("StarterPack");
  pack->DisplayCount = 2;
  pack->LastDisplayTime = "2026-03-04 05:06:07";
  pack->IsIgnoredLastTime = true;
  pack->LastSkipCount = 1;
  packs.Data->insert("StarterPack", pack);
  p->DailyGiftData = std::make_shared<DailyGiftSaveData>();
  p->DailyGiftData->WeekId = 1;
  p->DailyGiftData->DayProcess = 3;
  p->DailyGiftData->DayClaimed = 2;
  p->DailyGiftData->LastClaimDailyGiftTimeString = "2026-03-03 00:00:01";
  p->WheelData = std::make_shared<WheelData>();
  p->WheelData->CardCount = 3;
  p->WheelData->CardLevel = 4;
  p->WheelData->CardStar = 1;
  p->WheelData->GunID = 2;
  p->CapacityData = std::make_shared<CapacityData>();
  p->CapacityData->Level = 5;
  p->CapacityData->Progress = 7;
  p->CapacityData->Capacity = 9;
  p->IncomeLevel = 8;
  p->GemStartEra = 1;
  p->GemStartLevel = 2;
  p->AdsWatchedAmount->AdsRewardedCount = 33;
  p->DailyAdsX2CardCount = 1;
  p->LastConsumeHeartTimeString = "2026-03-04 05:00:00";
  p->VictoryDailyAdsCount = 2;
  p->VictoryDailyAdsDateString = "2026-03-04";
  // The last entry is a null text inside a list that does exist.
  p->FunctionUnlockList = std::vector<NullableText>{"Shop", "HeroShop", std::nullopt};
  p->HadOpenTimelineLayer = true;
  p->PremiumOfferPackShownTimesCount = 4;
  for (int i = 0; i < scale * 10; ++i) {
    auto h = std::make_shared<HeroSaveData>();
    h->HeroId = i + 1;
    // Levels cycle from 1 to 7: i = 6 gives 7 and i = 7 gives 1 again. The key matches HeroId,
    // both starting at 1.
    h->Level = i % 7 + 1;
    p->OwnedHeroList->insert(i + 1, h);
  }
  p->EnergyJarCount = 2;
  p->DailyAdsWatchHeroCount = 1;
  p->LastShowOfferHeroTimeString = "2026-03-01 12:00:00";
  p->BattlePassData->StartEventTimeString = "2026-03-01 00:00:00";
  p->BattlePassData->EndEventTimeString = "2026-03-31 00:00:00";
  p->BattlePassData->SessionActiveList = std::vector<std::int32_t>{4};
  p->BattlePassData->BasicRewardList = std::vector<std::int32_t>{1, 2, 3};
  p->BattlePassData->IsPremium = true;
  p->BattlePassData->Level = 3;
  p->BattlePassData->Exp = 40;
  p->BattlePassData->CurrentSession = 4;
  p->GunOwnerList = std::vector<std::int32_t>{2};
  p->SpecialOfferPackData->CurrentClaimedIndex = 1;
  p->SpecialOfferPackData->HasSeenOfferAfterExpired = true;
  p->HadPurchase1P1Pack = 1;
  p->AdsIntroductionShown = true;
  auto gold = std::make_shared<TicketSaveData>();
  gold->CurrentQuantity = 2;
  gold->LastRecoverTimeString = "2026-03-04 01:00:00";
  gold->MaxTicket = 5;
  gold->TicketRecharge = 600;
  p->TicketDataList->insert(TicketType::GoldKey, gold);
  // The key is present with a null value, so finding the key does not mean there is a record to
  // read.
  p->TicketDataList->insert(TicketType::GreenKey, nullptr);
  p->WaveDefenseData->Stage = 2;
  p->WaveDefenseData->Level = 3;
  // A separate object from the WheelData set above, so changing one card count (1 here, 3 there)
  // leaves the other alone.
  p->WaveDefenseData->WheelData = std::make_shared<WheelData>();
  p->WaveDefenseData->WheelData->CardCount = 1;
  p->NewHeroBoostId = 5;
  p->NewHeroBoostRemainingGames = 2;
  // A stored 0 is not the same as a missing key, so both entries must survive a round trip.
  p->PetData->PetEquippedList->insert(1, 0);
  p->PetData->PetEquippedList->insert(2, 3);
  p->PetData->PetFragmentList->insert(3, 15);
  auto pet = std::make_shared<PetInfoSaveData>();
  pet->Id = 1;
  pet->Level = 2;
  p->PetData->PetOwnedList->insert(1, pet);
  p->PetData->SummonLevel = 2;
  p->PetData->ShopPetRewardMultiplier = 1.5f;
  p->PetData->PetShopPurchaseCount->insert(PetShopCategory::FreeDailyEgg, 1);
  p->PetData->OfferPetSlotEndTime = "2026-04-01 00:00:00";
  p->TowerAttackData->LevelLoop = 4;
  p->TowerAttackData->LevelOver = 1;
  p->ArenaPassData->PremiumRewardList = std::vector<std::int32_t>{1};
  p->PremiumEnergyActiveData->IsActive = true;
  p->PremiumEnergyActiveData->EndTimeString = "2026-03-10";
  p->HeroAdsWatchedCount->insert(7, 2);
  // Too large for 32 bits, so narrowing it anywhere on the way would change the value.
  p->LastPurchaseUnixTime = 1772000000123LL;
  p->IDFA = "00000000-0000-0000-0000-000000000000";
  p->LastLevelPurchaseHero = 30;
  auto fund = std::make_shared<GrowthFundSaveData>("fund_era_1");
  fund->IsPremiumUnlocked = true;
  fund->ClaimedFreeIndices->push_back(0);
  p->GrowthFundData->insert("fund_era_1", fund);
  return p;
}

}  // namespace testing_support
