// The start-of-session checks that depend on the clock: the pet shop's daily, weekly and
// monthly resets, the extra pet slot's expiry and the season gun, as tables over UTC moments
// (day, week, month and year boundaries, and a clock set back).
#include <gtest/gtest.h>

#include <string>

#include "data/config/ConfigHolder.h"
#include "data/config/PetShopConfigSO.h"
#include "framework/shell/GameEventBus.h"
#include "tests/data/service/DataManagerTestSupport.h"

namespace {

class SessionChecksTest : public DataManagerTest {
 protected:
  // One bought pack of each kind, and both free daily items taken.
  void UsePetShop() {
    auto shop = std::make_shared<PetShopConfigSO>();
    for (auto [category, type] : {std::pair{PetShopCategory::DailyFeed20, PetShopPackType::Daily},
                                  std::pair{PetShopCategory::WeeklyFeed150, PetShopPackType::Weekly},
                                  std::pair{PetShopCategory::MonthlyEgg35, PetShopPackType::Monthly}}) {
      PetShopPackData pack;
      pack.Category = category;
      pack.PackType = type;
      shop->PetShopPacks.push_back(pack);
    }
    ConfigHolder* holder = ConfigHolder::Instance();
    ASSERT_NE(holder, nullptr);
    holder->PetShopConfigSO = shop;
  }
  static void BuyEverything(PetSaveData& pet) {
    for (auto c : {PetShopCategory::DailyFeed20, PetShopCategory::WeeklyFeed150, PetShopCategory::MonthlyEgg35,
                   PetShopCategory::FreeDailyPetFeed, PetShopCategory::FreeDailyEgg})
      pet.PetShopPurchaseCount->insert_or_assign(c, 2);
  }
  static int Count(PetSaveData& pet, PetShopCategory c) { return pet.PetShopPurchaseCount->at(c); }
};

// ---------------------------------------------------------------- pet shop

struct ResetCase {
  const char* name;
  const char* last;  // all three stored reset times
  const char* now;
  bool daily, weekly, monthly;
};

class PetShopResetTest : public SessionChecksTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(PetShopResetTest, EachPeriodResetsItsOwnPacks) {
  const ResetCase& c = GetParam();
  SetNow(c.last);
  auto& pet = *FreshRecord().PetData;
  UsePetShop();
  BuyEverything(pet);
  pet.LastPetShopDailyReset = std::string(c.last);
  pet.LastPetShopWeeklyReset = std::string(c.last);
  pet.LastPetShopMonthlyReset = std::string(c.last);

  SetNow(c.now);
  DataManager::ValidatePetShopReset();

  EXPECT_EQ(Count(pet, PetShopCategory::DailyFeed20), c.daily ? 0 : 2);
  EXPECT_EQ(Count(pet, PetShopCategory::FreeDailyPetFeed), c.daily ? 0 : 2);
  EXPECT_EQ(Count(pet, PetShopCategory::FreeDailyEgg), c.daily ? 0 : 2);
  EXPECT_EQ(Count(pet, PetShopCategory::WeeklyFeed150), c.weekly ? 0 : 2);
  EXPECT_EQ(Count(pet, PetShopCategory::MonthlyEgg35), c.monthly ? 0 : 2);
  auto stored = [&](bool reset) { return std::string(reset ? c.now : c.last); };
  EXPECT_EQ(*pet.LastPetShopDailyReset, stored(c.daily));
  EXPECT_EQ(*pet.LastPetShopWeeklyReset, stored(c.weekly));
  EXPECT_EQ(*pet.LastPetShopMonthlyReset, stored(c.monthly));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PetShopResetTest,
    testing::Values(
        ResetCase{"SameDay", "2026-03-04 00:00:00", "2026-03-04 23:59:59", false, false, false},
        ResetCase{"MidnightUtc", "2026-03-04 23:59:59", "2026-03-05 00:00:00", true, false, false},
        // Sunday to Monday: a new week.
        ResetCase{"MondayStartsAWeek", "2026-03-08 23:00:00", "2026-03-09 01:00:00", true, true, false},
        // Tuesday 31 March to Wednesday 1 April: a new month in the same week.
        ResetCase{"MonthEnd", "2026-03-31 22:00:00", "2026-04-01 02:00:00", true, false, true},
        // 28 February to 1 March of a common year.
        ResetCase{"FebruaryEnd", "2026-02-28 12:00:00", "2026-03-01 12:00:00", true, false, true},
        // Thursday 31 Dec 2026 and Friday 1 Jan 2027 share week 53, but the year differs.
        ResetCase{"YearEnd", "2026-12-31 23:30:00", "2027-01-01 00:30:00", true, true, true},
        // The same day and month a year later.
        ResetCase{"AYearLater", "2026-03-04 10:00:00", "2027-03-04 10:00:00", true, true, true},
        // The resets have no clock-back rule: another day is another day.
        ResetCase{"ClockSetBackADay", "2026-03-05 10:00:00", "2026-03-04 10:00:00", true, false, false},
        ResetCase{"ClockSetBackAcrossAMonth", "2026-04-01 10:00:00", "2026-03-31 10:00:00", true, false, true},
        // An unreadable stored time reads as 2000-01-01.
        ResetCase{"Unreadable", "garbage", "2026-03-04 10:00:00", true, true, true}),
    [](const testing::TestParamInfo<ResetCase>& i) { return std::string(i.param.name); });

TEST_F(SessionChecksTest, PetShopResetsWithoutAShopTableChangeNoCounts) {
  SetNow("2026-03-04 10:00:00");
  auto& pet = *FreshRecord().PetData;
  ConfigHolder::Instance()->PetShopConfigSO = nullptr;
  BuyEverything(pet);
  pet.LastPetShopDailyReset = std::string("2026-03-01 10:00:00");
  DataManager::ValidatePetShopReset();
  EXPECT_EQ(Count(pet, PetShopCategory::FreeDailyEgg), 2);
  EXPECT_EQ(*pet.LastPetShopDailyReset, "2026-03-04 10:00:00");  // the day still counts as reset
}

// ---------------------------------------------------------------- extra pet slot

struct SlotCase {
  const char* name;
  const char* end;  // nullptr: no end stored
  const char* now;
  bool hasSlotEntry;
  bool keepsPet;
  bool countdownEvent;
};

class OfferPetSlotTest : public SessionChecksTest, public testing::WithParamInterface<SlotCase> {};

TEST_P(OfferPetSlotTest, TheExtraSlotEmptiesWhenItsTimeIsOver) {
  const SlotCase& c = GetParam();
  SetNow(c.now);
  auto& pet = *FreshRecord().PetData;
  pet.PetEquippedList->insert_or_assign(0, 4);
  if (c.hasSlotEntry) pet.PetEquippedList->insert_or_assign(1, 7);
  if (c.end)
    pet.OfferPetSlotEndTime = std::string(c.end);
  else
    pet.OfferPetSlotEndTime.reset();
  int events = 0;
  auto id = GameEventBus::OnPetSlotCountdownCompleted.Add(kUnowned, [&] { ++events; });
  DataManager::ValidateOfferPetSlot();
  GameEventBus::OnPetSlotCountdownCompleted.Remove(id);

  EXPECT_EQ(pet.PetEquippedList->at(0), 4);  // the first slot is never touched
  if (c.hasSlotEntry)
    EXPECT_EQ(pet.PetEquippedList->at(1), c.keepsPet ? 7 : 0);
  else
    EXPECT_EQ(pet.PetEquippedList->count(1), 0u);  // nothing is added
  EXPECT_EQ(events, c.countdownEvent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfferPetSlotTest,
    testing::Values(SlotCase{"StillRunning", "2026-03-04 10:00:01", "2026-03-04 10:00:00", true, true, false},
                    SlotCase{"EndsNow", "2026-03-04 10:00:00", "2026-03-04 10:00:00", true, false, false},
                    SlotCase{"Over", "2026-03-04 09:59:59", "2026-03-04 10:00:00", true, false, true},
                    SlotCase{"OverAcrossAMonth", "2026-02-28 23:00:00", "2026-03-01 01:00:00", true, false, true},
                    SlotCase{"NeverBought", nullptr, "2026-03-04 10:00:00", true, false, true},
                    SlotCase{"NoSlotEntry", "2026-03-01 10:00:00", "2026-03-04 10:00:00", false, false, true}),
    [](const testing::TestParamInfo<SlotCase>& i) { return std::string(i.param.name); });

// The whole session check runs the slot's expiry too.
TEST_F(SessionChecksTest, ValidationEmptiesAnExpiredExtraSlot) {
  SetNow("2026-03-04 10:00:00");
  auto& pet = *FreshRecord().PetData;
  pet.OfferPetSlotEndTime = std::string("2026-04-03 10:00:00");
  pet.PetEquippedList->insert_or_assign(1, 9);
  SetNow("2026-04-03 09:59:59");
  DataManager::ValidatePlayerData();
  EXPECT_EQ(pet.PetEquippedList->at(1), 9);
  SetNow("2026-04-03 10:00:01");
  DataManager::ValidatePlayerData();
  EXPECT_EQ(pet.PetEquippedList->at(1), 0);
}

// ---------------------------------------------------------------- season gun

struct GunCase {
  const char* name;
  const char* end;  // the season's end text; nullptr: none stored
  const char* now;
  bool sessionActive;
  bool keepsGun;
};

class SeasonGunTest : public SessionChecksTest, public testing::WithParamInterface<GunCase> {};

TEST_P(SeasonGunTest, AGunOfAnEndedSeasonLeavesTheWheel) {
  const GunCase& c = GetParam();
  SetNow(c.now);
  auto& p = FreshRecord();
  p.WheelData->GunID = 6;
  auto& bp = *p.BattlePassData;
  if (c.sessionActive) bp.SessionActiveList = std::vector<std::int32_t>{1, 2};
  if (c.end)
    bp.EndEventTimeString = std::string(c.end);
  else
    bp.EndEventTimeString.reset();
  DataManager::ValidateBattlePass();
  EXPECT_EQ(p.WheelData->GunID, c.keepsGun ? 6 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonGunTest,
    testing::Values(GunCase{"SeasonRunning", "2026-03-05", "2026-03-04 23:59:59", true, true},
                    GunCase{"EndsAtThisMoment", "2026-03-05", "2026-03-05 00:00:00", true, true},
                    GunCase{"EndedASecondAgo", "2026-03-05", "2026-03-05 00:00:01", true, false},
                    GunCase{"EndedLastMonth", "2026-02-28", "2026-03-01 00:00:00", true, false},
                    // The earliest date marks a season without an end: the gun stays.
                    GunCase{"NoEndMarker", "0001-01-01", "2026-03-04 10:00:00", true, true},
                    // An empty or unreadable end reads as 2000-01-01: past.
                    GunCase{"EmptyEnd", "", "2026-03-04 10:00:00", true, false},
                    GunCase{"MissingEnd", nullptr, "2026-03-04 10:00:00", true, false},
                    GunCase{"UnreadableEnd", "soon", "2026-03-04 10:00:00", true, false},
                    // With no season, nothing is checked.
                    GunCase{"NoSession", "2026-02-01", "2026-03-04 10:00:00", false, true}),
    [](const testing::TestParamInfo<GunCase>& i) { return std::string(i.param.name); });

}  // namespace
