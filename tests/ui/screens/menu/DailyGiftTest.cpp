// The daily gift from its shipped template on a controlled clock: the track's rules as a table
// of clock steps, the cells of a week, a claim granting once however it is asked for, and the
// claim mark reaching disk only together with the reward.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MenuPopupsFixture.h"
#include "data/storage/LocalDatabaseManager.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/menu/CheckDailyGift.h"
#include "ui/screens/menu/MMDailyGiftItem.h"
#include "ui/screens/menu/UIPopupDailyGift.h"

namespace {

using L = LayerType;
constexpr const char* kBase = "2026-03-10 10:00:00";

class DailyGiftTest : public menu_test::MenuPopupsFixture {
 protected:
  void SetUp() override {
    MenuPopupsFixture::SetUp();
    // Two weeks; gems of 10 x the day, week 1 has no day 5, day 7 gives gems and cash.
    auto config = std::make_shared<DailyGiftConfigSO>();
    config->LevelOpen = 3;
    for (int week = 0; week < 2; ++week) {
      WeeklyReward w;
      w.ID = week;
      for (int day = 1; day <= 7; ++day) {
        if (week == 1 && day == 5) continue;
        DailyReward d;
        d.DayNumber = day;
        d.RewardItems.push_back(RewardItem{RewardType::Gem, 0, 10 * day});
        if (day == 7) d.RewardItems.push_back(RewardItem{RewardType::Cash, 0, 700});
        w.DailyRewards.push_back(d);
      }
      config->weeklyRewards.push_back(w);
    }
    holder().DailyGiftConfigSO = config;
    wallet().Gem = 0;
  }
  void At(const std::string& moment, std::chrono::minutes after = {}) {
    clock_->Set(DateTimeHelper::ToDefaultDateTime(std::string_view(moment)).ToUtcTime() + after);
  }
  static std::shared_ptr<DailyGiftSaveData> Track(int week, int day, int claimed, std::string last) {
    auto s = std::make_shared<DailyGiftSaveData>();
    s->WeekId = week;
    s->DayProcess = day;
    s->DayClaimed = claimed;
    s->LastClaimDailyGiftTimeString = std::move(last);
    return s;
  }
  UIPopupDailyGift* Open() {
    manager->ShowPopupDailyGift();
    EXPECT_GE(StepUntil([&] { return Visible(L::PopupDailyGift); }, 12), 0);
    return LayerAs<UIPopupDailyGift>(L::PopupDailyGift);
  }
  void CloseAll() {
    for (int i = 0; i < 8 && !OnTop(L::MainMenuLayer); ++i) {
      manager->CloseLastLayerGroup();
      Settle(4);
    }
  }
  bool GiftShown(const std::string& path) const { return Shown(Node(L::PopupDailyGift, "Window/" + path)); }
};

TEST_F(DailyGiftTest, TheTrackFollowsTheClock) {
  enum class Act { None, Claim, ClaimX2 };
  struct Case {
    const char* name;
    std::shared_ptr<DailyGiftSaveData> start;  // null: a new player
    std::chrono::minutes after;                // after 10:00 UTC on the base day
    Act act;
    int week, day, claimed;
    bool ready;
    int gems;
  };
  using std::chrono::hours;
  using std::chrono::minutes;
  const std::string dayBefore = "2026-03-09 09:00:00";
  const std::vector<Case> cases = {
      {"a new player", nullptr, minutes(0), Act::None, 0, 1, 0, true, 0},
      {"day 3 claimed at 10:00", Track(0, 3, 2, dayBefore), minutes(0), Act::Claim, 0, 3, 3, false, 30},
      {"09:59 the next day", Track(0, 3, 3, kBase), minutes(23 * 60 + 59), Act::None, 0, 3, 3, false, 0},
      {"10:00 the next day", Track(0, 3, 3, kBase), hours(24), Act::None, 0, 4, 3, true, 0},
      {"five days away", Track(0, 3, 3, kBase), hours(5 * 24), Act::None, 0, 4, 3, true, 0},
      {"day 7 into the next week", Track(0, 7, 7, kBase), hours(24), Act::None, 1, 1, 0, true, 0},
      {"the last week back to week 0", Track(1, 7, 7, kBase), hours(24), Act::None, 0, 1, 0, true, 0},
      {"a day without a reward", Track(1, 4, 4, kBase), hours(24), Act::Claim, 1, 5, 4, true, 0},
      {"doubled after an ad", Track(0, 2, 1, dayBefore), minutes(0), Act::ClaimX2, 0, 2, 2, false, 40},
  };
  StartAds();
  ScriptShow("watched");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record().DailyGiftData = c.start;
    wallet().Gem = 0;
    At(kBase, c.after);
    UIPopupDailyGift* gift = Open();
    ASSERT_TRUE(gift);
    if (c.act == Act::Claim) gift->claimButton->onClick.Invoke();
    if (c.act == Act::ClaimX2) {
      gift->adsX2RewardButton->onClick.Invoke();
      SettleSeconds(1.5);
    }
    ASSERT_TRUE(record().DailyGiftData);
    const DailyGiftSaveData& s = *record().DailyGiftData;
    EXPECT_EQ(s.WeekId, c.week);
    EXPECT_EQ(s.DayProcess, c.day);
    EXPECT_EQ(s.DayClaimed, c.claimed);
    EXPECT_EQ(wallet().Gem, c.gems);
    if (c.act != Act::None && c.gems > 0) {
      EXPECT_EQ(s.LastClaimDailyGiftTimeString.value_or(""), DateTimeHelper::ToDefaultString(UtcDateTime(eng::UtcNow())));
      CloseAll();  // the reward popup, whose close refreshes the gift
      gift = Open();
    }
    EXPECT_EQ(gift->canClaim, c.ready);
    EXPECT_EQ(GiftShown("Claim"), c.ready);
    EXPECT_EQ(GiftShown("AdsX2"), c.ready);
    EXPECT_EQ(GiftShown("Comeback"), !c.ready);
    if (c.ready) {
      EXPECT_EQ(gift->cooldownText->text(), "Ready!");
    }
    CloseAll();
  }
}

// The cells of a week: claimed days marked, a day without a reward hidden, day 7's rewards with
// plus signs between them.
TEST_F(DailyGiftTest, TheCellsShowTheWeek) {
  record().DailyGiftData = Track(1, 7, 3, "2026-03-09 09:00:00");
  At(kBase);
  UIPopupDailyGift* gift = Open();
  ASSERT_EQ(gift->dailyGiftItemList.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    UIDailyGiftItem* cell = gift->dailyGiftItemList[i].Get();
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(Shown(cell->gameObject()), i != 4);
    if (i == 4) continue;
    EXPECT_EQ(cell->dayTitle->text(), TextUtility::GetI2("ui_day" + std::to_string(i + 1)));
    EXPECT_EQ(Shown(cell->claimedGO.Get()), i < 3);
  }
  UIDailyGiftItem* seventh = gift->dailyGiftItemList[6].Get();
  const auto cells = seventh->RewardCells();
  const auto plus = seventh->PlusSigns();
  ASSERT_EQ(cells.size(), 2u);
  ASSERT_EQ(plus.size(), 1u);
  EXPECT_EQ(cells[0]->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(plus[0]->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(cells[1]->transform()->GetSiblingIndex(), 2);
  EXPECT_TRUE(Shown(plus[0]->gameObject()));
  // A one-reward day reuses the cells without a plus sign.
  EXPECT_EQ(gift->dailyGiftItemList[0]->RewardCells().size(), 1u);
  EXPECT_TRUE(gift->dailyGiftItemList[0]->PlusSigns().empty());
}

// A second tap, or a plain claim followed by the ad's reward, grants the day once.
TEST_F(DailyGiftTest, AClaimGrantsTheDayOnce) {
  StartAds();
  ScriptShow("watched", 1.0);
  for (bool adFirst : {false, true}) {
    SCOPED_TRACE(adFirst ? "ad, then a plain claim" : "two taps");
    record().DailyGiftData = Track(0, 2, 1, "2026-03-09 09:00:00");
    wallet().Gem = 0;
    At(kBase);
    UIPopupDailyGift* gift = Open();
    if (adFirst) gift->adsX2RewardButton->onClick.Invoke();
    gift->claimButton->onClick.Invoke();
    gift->claimButton->onClick.Invoke();
    SettleSeconds(2);
    EXPECT_EQ(wallet().Gem, 20);
    EXPECT_EQ(record().DailyGiftData->DayClaimed, 2);
    EXPECT_FALSE(GiftShown("Claim"));
    EXPECT_FALSE(GiftShown("AdsX2"));
    CloseAll();
  }
}

// The claim mark and the reward reach disk in one save: whenever the game stops after the tap,
// the file holds both or neither.
TEST_F(DailyGiftTest, TheClaimMarkIsSavedWithTheReward) {
  record().DailyGiftData = Track(0, 2, 1, "2026-03-09 09:00:00");
  wallet().Gem = 5;
  DataManager::SavePlayerData().Forget();
  // The writes run on a worker: frames alone do not give them time (the menu's own saves, such
  // as the offer window's first start, may still be ahead of this one).
  for (int i = 0; i < 3000 && DataManager::PendingSaves() > 0; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(DataManager::PendingSaves(), 0) << "the gift's record never reached the disk";
  At(kBase);
  UIPopupDailyGift* gift = Open();
  gift->claimButton->onClick.Invoke();
  bool both = false;
  for (int i = 0; i < 300 && !both; ++i) {
    auto saved = LocalDatabaseManager::LoadPlayerData();
    ASSERT_TRUE(saved && saved->DailyGiftData && saved->Currency);
    const bool marked = saved->DailyGiftData->DayClaimed == 2;
    const bool granted = saved->Currency->Gem == 25;
    ASSERT_EQ(marked, granted) << "frame " << i;
    both = marked && granted && DataManager::PendingSaves() == 0;
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(both);
}

// The automatic event opens the gift from its level, once per session; the menu item shows from
// the same level.
TEST_F(DailyGiftTest, TheEventAndTheMenuItemWaitForTheOpeningLevel) {
  auto* event = eng::GameObject::Create("DailyGift")->AddComponent<CheckDailyGift>().Get();
  auto* item = eng::GameObject::Create("GiftItem")->AddComponent<MMDailyGiftItem>().Get();
  const auto passes = [&] {
    auto check = event->CheckRequire();
    Step();
    return check.GetResult();
  };
  record().LevelDisplay = 2;
  EXPECT_FALSE(passes());
  EXPECT_FALSE(item->CheckRequire());
  record().LevelDisplay = 3;
  EXPECT_TRUE(item->CheckRequire());
  EXPECT_TRUE(passes());
  EXPECT_FALSE(passes());  // once per object life
  event->Play();
  EXPECT_GE(StepUntil([&] { return Visible(L::PopupDailyGift); }, 12), 0);
}

}  // namespace
