#pragma once
// The daily gift calendar: weeks of days, each day a list of rewards.
#include <map>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/ConfigLoader.h"
#include "data/config/RowLookup.h"

struct DailyReward {
  std::int32_t DayNumber = 0;
  std::vector<RewardItem> RewardItems;
  static void Fields(eng::FieldTable<DailyReward>& t);
};

struct WeeklyReward {
  std::int32_t ID = 0;
  std::vector<DailyReward> DailyRewards;
  static void Fields(eng::FieldTable<WeeklyReward>& t);
};

struct DailyGiftConfigSO {
  static constexpr const char* AssetType = "DailyGiftConfigSO";
  std::int32_t LevelOpen = 1;
  std::vector<WeeklyReward> weeklyRewards;
  static void Fields(eng::FieldTable<DailyGiftConfigSO>& t);

  const WeeklyReward* GetWeeklyReward(int weekId) const {
    return _weeklyRewardCache.Find(weeklyRewards, weekId, [](const WeeklyReward& w) { return w.ID; });
  }
  // The last day of that number among the weeks of that id (a week holds a handful of days).
  const DailyReward* GetDailyReward(int weekId, int dayNumber) const {
    for (auto w = weeklyRewards.rbegin(); w != weeklyRewards.rend(); ++w)
      if (w->ID == weekId)
        for (auto d = w->DailyRewards.rbegin(); d != w->DailyRewards.rend(); ++d)
          if (d->DayNumber == dayNumber) return &*d;
    return nullptr;
  }
  bool HasDailyReward(int weekId, int dayNumber) const { return GetDailyReward(weekId, dayNumber) != nullptr; }
  std::vector<RewardItem> GetRewardItems(int weekId, int dayNumber) const {
    auto* d = GetDailyReward(weekId, dayNumber);
    return d ? d->RewardItems : std::vector<RewardItem>{};
  }
  std::vector<DailyReward> GetDailyRewardsForWeek(int weekId) const {
    auto* w = GetWeeklyReward(weekId);
    return w ? w->DailyRewards : std::vector<DailyReward>{};
  }
  const std::vector<WeeklyReward>& GetAllWeeklyRewards() const { return weeklyRewards; }
  int GetTotalWeeks() const { return static_cast<int>(weeklyRewards.size()); }

  // The calendar cycles through its weeks and days by remainder: neither may be empty.
  void OnLoaded(const ConfigCheck& c) {
    _weeklyRewardCache.Reset();
    if (weeklyRewards.empty()) c.Fail("weeklyRewards", "the calendar needs at least one week");
    for (std::size_t i = 0; i < weeklyRewards.size(); ++i)
      if (weeklyRewards[i].DailyRewards.empty())
        c.Fail("weeklyRewards[" + std::to_string(i) + "].DailyRewards", "a week needs at least one day");
  }

 private:
  RowLookup<int> _weeklyRewardCache{RowWins::Last};  // a later week of an id replaces an earlier one
};

DOVALETH_CONFIG_READER_EXTERN(DailyGiftConfigSO);
