// Dates used as markers: the season end that keeps a won gun on the wheel, and the end of
// premium energy. "0001-01-01" means no date set; an empty or unreadable text reads as
// 2000-01-01, which is past.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/records/PlayerData.h"
#include "tests/data/service/DataManagerTestSupport.h"

namespace {

struct MarkerCase {
  std::optional<std::string> end;  // nullopt: no text at all
  const char* now;
  bool expected;
};

std::string Describe(const MarkerCase& c) {
  return (c.end ? "\"" + *c.end + "\"" : std::string("null")) + " at " + c.now;
}

TEST_F(DataManagerTest, AGunWonInASeasonStaysUntilTheSeasonEnds) {
  const MarkerCase cases[] = {
      {"2026-06-30", "2026-06-01 12:00:00", true},
      {"2026-06-30", "2026-06-30 00:00:00", true},  // the end itself is not before now
      {"2026-06-30", "2026-06-30 00:00:01", false},
      {"2026-06-30", "2026-05-01 00:00:00", true},  // the clock set back
      {"0001-01-01", "2026-06-01 12:00:00", true},  // a season without an end
      {"9999-12-31", "2026-06-01 12:00:00", true},
      {"2300-01-01", "2026-06-01 12:00:00", true},
      {"", "2026-06-01 12:00:00", false},
      {"no date", "2026-06-01 12:00:00", false},
      {std::nullopt, "2026-06-01 12:00:00", false},
  };
  for (const auto& c : cases) {
    SetNow(c.now);
    auto& p = FreshRecord();
    p.BattlePassData->SessionActiveList = std::vector<std::int32_t>{3};
    p.BattlePassData->EndEventTimeString = c.end;
    p.WheelData->GunID = 7;
    DataManager::ValidateBattlePass();
    EXPECT_EQ(p.WheelData->GunID, c.expected ? 7 : 0) << Describe(c);
    DataManager::Shutdown();
  }
  // Without an active season nothing is checked.
  SetNow("2026-06-01 12:00:00");
  auto& p = FreshRecord();
  p.BattlePassData->SessionActiveList = std::vector<std::int32_t>{};
  p.BattlePassData->EndEventTimeString = std::string("2000-01-01");
  p.WheelData->GunID = 7;
  DataManager::ValidateBattlePass();
  EXPECT_EQ(p.WheelData->GunID, 7);
}

TEST_F(DataManagerTest, PremiumEnergyEndsAtItsEndDateAndAnUnreadableEndIsExpired) {
  const MarkerCase cases[] = {
      {"2026-06-10", "2026-06-09 23:59:59", true},
      {"2026-06-10", "2026-06-10 00:00:00", false},
      {"2026-03-01", "2026-02-28 23:59:59", true},  // a month end
      {"9999-12-31", "2026-06-01 12:00:00", true},
      {"0001-01-01", "2026-06-01 12:00:00", true},  // no end set
      {"", "2026-06-01 12:00:00", false},
      {"not a date", "2026-06-01 12:00:00", false},
      {std::nullopt, "2026-06-01 12:00:00", false},
  };
  for (const auto& c : cases) {
    SetNow(c.now);
    auto& p = FreshRecord();
    p.PremiumEnergyActiveData->IsActive = true;
    p.PremiumEnergyActiveData->EndTimeString = c.end;
    EXPECT_EQ(DataManager::IsPremiumEnergyActive(), c.expected) << Describe(c);
    EXPECT_EQ(p.PremiumEnergyActiveData->IsActive, c.expected) << Describe(c);  // switched off when expired
    DataManager::Shutdown();
  }
  // Buying again after an unreadable end starts a fresh period from today.
  SetNow("2026-06-01 12:00:00");
  auto& p = FreshRecord();
  p.PremiumEnergyActiveData->IsActive = true;
  p.PremiumEnergyActiveData->EndTimeString = std::string("garbled");
  DataManager::ExtendPremiumEnergy(30, false);
  EXPECT_EQ(*p.PremiumEnergyActiveData->EndTimeString, "2026-07-01");
  EXPECT_TRUE(DataManager::IsPremiumEnergyActive());
}

}  // namespace
