#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "data/records/PlayerData.h"
#include "data/service/CalendarWeek.h"
#include "data/storage/LocalDatabaseManager.h"
#include "framework/shell/GameEventBus.h"
#include "services/MediationAdManager.h"
#include "tests/data/service/DataManagerTestSupport.h"

namespace {

TEST_F(DataManagerTest, FirstStartOfflineMakesAValidatedNewAccountAndKeepsTheInstallKeyAbsent) {
  eng::PlayerPrefs::SetInt("SomeOldSwitch", 7);
  DataManager::InitData();
  ASSERT_NE(DataManager::PlayerData, nullptr);
  EXPECT_FALSE(DataManager::ExistPlayerData);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("SomeOldSwitch"));  // the store was cleared
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
  EXPECT_EQ(eng::PlayerPrefs::GetInt(DataManager::HadShowEnergyJarPopupThisSessionKey, -1), 0);
  const auto& p = *DataManager::PlayerData;
  EXPECT_EQ(p.LevelDisplay, 1);
  EXPECT_TRUE(DataManager::HasHero(DataManager::HeroDefaultId));
  EXPECT_TRUE(DataManager::CheckTutorialCompleteStep("TutorialGamePlay", 1));
  EXPECT_EQ(MediationAdManager::LastLevelShowInterstitial, 1);
}

TEST_F(DataManagerTest, ValidationCompletesAnOldRecordInOrder) {
  auto old = std::make_shared<::PlayerData>();
  old->PetData.reset();
  old->LevelDisplay = 0;
  old->LevelSaveData->TimeLineId = 0;
  old->LevelSaveData->TimeLineIdDisplay = 0;
  old->OwnedHeroList.reset();
  old->TutorialDataList.reset();
  old->WaveDefenseData.reset();
  DataManager::PlayerData = old;
  DataManager::ValidatePlayerData();

  const auto& p = *DataManager::PlayerData;
  ASSERT_TRUE(p.PetData);
  EXPECT_EQ(p.PetData->SummonLevel, 1);
  ASSERT_TRUE(p.PetData->PetOwnedList);
  ASSERT_EQ(p.PetData->PetOwnedList->size(), 1u);
  EXPECT_EQ(p.PetData->PetOwnedList->at(1)->Level, 1);
  EXPECT_EQ(p.LevelDisplay, 1);
  EXPECT_EQ(p.LevelSaveData->TimeLineId, 1);
  EXPECT_EQ(p.LevelSaveData->TimeLineIdDisplay, 1);
  ASSERT_TRUE(p.WaveDefenseData && p.WaveDefenseData->WheelData);
  EXPECT_EQ(p.WaveDefenseData->Stage, 1);
  EXPECT_EQ(p.WaveDefenseData->WheelData->CardCount, 1);
  ASSERT_TRUE(p.Currency && p.WheelData && p.CapacityData);
  EXPECT_EQ(p.CapacityData->Capacity, 1);
  // The reached-level entry of the current position.
  EXPECT_EQ(p.LevelSaveData->TimelineEraReachedLevelDisplay->at(1 * 10000 + 1), 1);
  // The daily gift and the growth funds are left as they are.
  EXPECT_FALSE(p.DailyGiftData);
}

TEST_F(DataManagerTest, ValidationRaisesItsHookAndAddsTheTutorialStepOnlyOnce) {
  int raised = 0;
  DataManager::OnValidatePlayerData.Register(kUnowned, [&] { ++raised; });
  DataManager::InitData();
  DataManager::ValidatePlayerData();
  EXPECT_EQ(raised, 2);
  const auto& steps = *DataManager::PlayerData->TutorialDataList->at("TutorialGamePlay")->StepComplete;
  EXPECT_EQ(steps, std::vector<std::int32_t>{1});
}

TEST_F(DataManagerTest, OverrideIsAdoptedOncePerInstall) {
  DataManager::InitData();
  auto server = std::make_shared<::PlayerData>();
  server->LevelDisplay = 42;
  DataManager::SetPlayerDataOverride(server);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 42);
  // Not marked adopted before the record is on disk, and no second record meanwhile.
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
  auto early = std::make_shared<::PlayerData>();
  early->LevelDisplay = 8;
  DataManager::SetPlayerDataOverride(early);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 42);
  DrainSaves();
  EXPECT_EQ(eng::PlayerPrefs::GetInt(DataManager::InitDataLocalKey), 1);
  EXPECT_EQ(LocalDatabaseManager::LoadPlayerData()->LevelDisplay, 42);

  auto second = std::make_shared<::PlayerData>();
  second->LevelDisplay = 7;
  DataManager::SetPlayerDataOverride(second);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 42);
}

TEST_F(DataManagerTest, OverrideWithNoServerCopyMakesANewAccount) {
  DataManager::InitData();
  DataManager::PlayerData->LevelDisplay = 9;
  DataManager::SetPlayerDataOverride(nullptr);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 1);
  DrainSaves();
  EXPECT_TRUE(eng::PlayerPrefs::HasKey(DataManager::InitDataLocalKey));
}

// ---------------------------------------------------------------- daily and weekly resets

struct LoginCase {
  const char* name;
  const char* last;
  const char* now;
  bool dailyReset;        // counters zeroed and DayPlayCount + 1
  bool storesNewDate;     // LastLoginTimeString becomes now
  bool weekendSaleReset;  // HadBuyWeekendSaleThisWeek cleared
};

class LastLoginTest : public DataManagerTest, public testing::WithParamInterface<LoginCase> {};

TEST_P(LastLoginTest, AppliesTheDailyAndWeeklyRules) {
  const LoginCase& c = GetParam();
  SetNow(c.last);
  auto& p = FreshRecord();
  p.LastLoginTimeString = std::string(c.last);
  p.AdsFreeEnergyCount = 3;
  p.DailyAdsX2CardCount = 2;
  p.DayPlayCount = 5;
  p.DailyAdsWatchHeroCount = 4;
  p.PremiumOfferPackShownTimesCount = 6;
  p.WaveDefenseData->DailyAdsPlay = 2;
  p.TowerAttackData->DailyAdsTowerAttackX2CardCount = 1;
  p.HadBuyWeekendSaleThisWeek = true;

  SetNow(c.now);
  DataManager::ValidateLastLogin();

  EXPECT_EQ(*p.LastLoginTimeString, c.storesNewDate ? std::string(c.now) : std::string(c.last));
  EXPECT_EQ(p.DayPlayCount, c.dailyReset ? 6 : 5);
  EXPECT_EQ(p.AdsFreeEnergyCount, c.dailyReset ? 0 : 3);
  EXPECT_EQ(p.DailyAdsX2CardCount, c.dailyReset ? 0 : 2);
  EXPECT_EQ(p.DailyAdsWatchHeroCount, c.dailyReset ? 0 : 4);
  EXPECT_EQ(p.PremiumOfferPackShownTimesCount, c.dailyReset ? 0 : 6);
  EXPECT_EQ(p.WaveDefenseData->DailyAdsPlay, c.dailyReset ? 0 : 2);
  EXPECT_EQ(p.TowerAttackData->DailyAdsTowerAttackX2CardCount, c.dailyReset ? 0 : 1);
  EXPECT_EQ(p.HadBuyWeekendSaleThisWeek, !c.weekendSaleReset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastLoginTest,
    testing::Values(
        LoginCase{"SameDay", "2026-03-04 08:00:00", "2026-03-04 23:59:59", false, false, false},
        LoginCase{"NextDaySameWeek", "2026-03-04 23:00:00", "2026-03-05 00:30:00", true, true, false},
        // Monday after Sunday: a new week even though it is the next day.
        LoginCase{"NewWeekOnMonday", "2026-03-08 12:00:00", "2026-03-09 09:00:00", true, true, true},
        // The same weekday a week later is another week.
        LoginCase{"SameWeekdayNextWeek", "2026-03-04 10:00:00", "2026-03-11 10:00:00", true, true, true},
        // Clock moved back a day: the date is stored, the counters stay.
        LoginCase{"ClockBack", "2026-03-05 10:00:00", "2026-03-04 10:00:00", false, true, false},
        // 31 Dec 2024 is week 53 by the game's rule (week 1 of 2025 by ISO), so 1 Jan is a new week.
        LoginCase{"YearEndIsNotIsoWeek", "2024-12-31 10:00:00", "2025-01-01 10:00:00", true, true, true},
        // An unreadable stored date reads as 2000-01-01.
        LoginCase{"GarbageLastLogin", "not a date", "2026-03-04 10:00:00", true, true, true}),
    [](const testing::TestParamInfo<LoginCase>& i) { return std::string(i.param.name); });

TEST(CalendarWeekTest, FirstFourDayWeekStartingMonday) {
  using namespace std::chrono;
  struct Case {
    year_month_day day;
    int week;
  } cases[] = {
      {2025y / January / 1, 1},    // Wednesday: the year's first week has four days
      {2027y / January / 1, 53},   // Friday: belongs to the last week of 2026
      {2026y / December / 31, 53}, // Thursday
      {2024y / December / 30, 53}, // Monday: ISO would say week 1 of 2025
      {2026y / March / 9, 11},
      {2026y / March / 8, 10},     // Sunday ends the week
  };
  for (const auto& c : cases) EXPECT_EQ(CalendarWeek::WeekOfYear(c.day), c.week) << static_cast<int>(c.day.year());
}

// ---------------------------------------------------------------- currencies

TEST_F(DataManagerTest, CurrencySumsFloorAtZeroAndSaturateInsteadOfWrapping) {
  auto& p = FreshRecord();
  int cashEvents = 0;
  auto id = GameEventBus::OnCashChange.Add(kUnowned, [&] { ++cashEvents; });
  p.Currency->Cash = INT_MAX - 5;
  DataManager::ChangeCash(100, true, false);
  EXPECT_EQ(p.Currency->Cash, INT_MAX);
  DataManager::ChangeCash(INT_MIN, true, false);
  EXPECT_EQ(p.Currency->Cash, 0);
  DataManager::ChangeCash(-5, false, false);
  EXPECT_EQ(p.Currency->Cash, 0);
  EXPECT_EQ(cashEvents, 2);
  GameEventBus::OnCashChange.Remove(id);

  p.CurrentEnergy = 3;
  DataManager::ChangeEnergy(100, false, false);
  EXPECT_EQ(p.CurrentEnergy, 103);  // energy rewards are not capped
}

TEST_F(DataManagerTest, HeartRecoveryClampsToTheCap) {
  auto& p = FreshRecord();
  int events = 0;
  auto id = GameEventBus::OnEnergyDataChange.Add(kUnowned, [&] { ++events; });
  p.MaxEnergy = 5;
  p.CurrentEnergy = 8;
  DataManager::RecoverHeart(1, false);
  EXPECT_EQ(p.CurrentEnergy, 5);
  p.CurrentEnergy = 2;
  DataManager::RecoverHeart(-3, false);
  EXPECT_EQ(p.CurrentEnergy, 0);
  EXPECT_EQ(events, 2);
  DataManager::ValidateHeartRecover(0, false);
  EXPECT_EQ(events, 2);
  DataManager::ValidateMaxHeart(10);
  EXPECT_EQ(p.MaxEnergy, 10);
  EXPECT_EQ(p.CurrentEnergy, 10);
  GameEventBus::OnEnergyDataChange.Remove(id);
}

TEST_F(DataManagerTest, PremiumEnergyExtendsFromTheStoredEndAndExpires) {
  SetNow("2026-06-01 12:00:00");
  auto& p = FreshRecord();
  p.MaxEnergy = 5;
  DataManager::ActivatePremiumEnergy(9, false);
  EXPECT_EQ(*p.PremiumEnergyActiveData->EndTimeString, "2026-06-10");
  DataManager::ExtendPremiumEnergy(30, false);
  EXPECT_EQ(*p.PremiumEnergyActiveData->EndTimeString, "2026-07-10");
  EXPECT_TRUE(DataManager::IsPremiumEnergyActive());
  DataManager::ValidateMaxHeart(50);  // ignored while premium energy runs
  EXPECT_EQ(p.MaxEnergy, 5);
  SetNow("2026-07-10 00:00:00");
  EXPECT_FALSE(DataManager::IsPremiumEnergyActive());
  EXPECT_FALSE(p.PremiumEnergyActiveData->IsActive);
}

}  // namespace
