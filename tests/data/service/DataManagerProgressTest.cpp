/*
 * Checks how winning and losing move the player through a campaign of timelines, eras and
 * contents, and what else in the record changes on the way. A typical test installs a fresh
 * record, gives the shared ConfigHolder a campaign built in memory, places the player with At,
 * calls the data service and reads the record back. The record must come first, because At and
 * Level() write straight into DataManager::PlayerData. The later tests turn to validation of
 * stored positions, reached levels, wheel and hero boosts, avatars, tutorial steps and pack
 * showings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "framework/shell/GameEventBus.h"
#include "tests/data/service/DataManagerTestSupport.h"

namespace {

// A small campaign: timelines 1..n, each with `eras` eras of `contents` contents.
std::shared_ptr<CampaignConfigSO> MakeCampaign(int timelines, int eras, int contents, int loopAmount) {
  // Timelines and eras are numbered from 1, contents from 0. A position such as 1, 1, 0 is
  // therefore the very first content.
  auto campaign = std::make_shared<CampaignConfigSO>();
  for (int t = 1; t <= timelines; ++t) {
    auto tl = std::make_shared<TimelineDataSO>();
    tl->TimelineIndex = t;
    tl->TimelineName = "T" + std::to_string(t);
    for (int e = 1; e <= eras; ++e) {
      auto era = std::make_shared<EraDataSO>();
      era->EraIndex = e;
      // Gives each era its own start cash in these small campaigns, so a test can tell which era
      // was entered: timeline 1, era 2 gives 102.
      era->CashOnStartEra = 100 * t + e;
      era->EnergyStartBonus = 2;
      era->ContentLoopAmount = loopAmount;
      for (int c = 0; c < contents; ++c) {
        auto content = std::make_shared<ContentDataSO>();
        content->ContentId = c;
        era->Contents.push_back(content);
      }
      tl->Eras.push_back(era);
    }
    // Called once the last era is in the list, so that the cache is built from the complete list.
    tl->RebuildEraCache();
    campaign->Timelines.push_back(tl);
  }
  return campaign;
}

// Adds a replaceable campaign and direct access to the stored position to the shared data service
// fixture.
class DataManagerProgressTest : public DataManagerTest {
 protected:
  // Replaces the campaign in the shared holder, where the data service looks it up. A failed
  // assertion here leaves only this helper, not the test that called it.
  void UseCampaign(std::shared_ptr<CampaignConfigSO> c) {
    ConfigHolder* holder = ConfigHolder::Instance();
    ASSERT_NE(holder, nullptr);
    holder->CampaignConfigSO = std::move(c);
  }
  // Sets the position and the displayed timeline but none of the loop counters, so tests that care
  // about those set them separately. A record must be installed, and the position is not checked
  // against the campaign: some tests place the player where no era exists.
  void At(int timeline, int era, int content, int display) {
    auto& l = *DataManager::PlayerData->LevelSaveData;
    l.TimeLineId = timeline;
    l.EraId = era;
    l.ContentId = content;
    l.TimeLineIdDisplay = display;
  }
  LevelSaveData& Level() { return *DataManager::PlayerData->LevelSaveData; }
};

TEST_F(DataManagerProgressTest, WinningTheLastEraOfTheLastTimelineLoopsToTimelineTwo) {
  FreshRecord();
  UseCampaign(MakeCampaign(3, 2, 3, 0));
  // The last era of the last timeline in a campaign of three timelines with two eras each, so a
  // win has nowhere further to go.
  At(3, 2, 1, 3);
  Level().EraLoopAmount = 4;
  int levelEvents = 0;
  // The handler refers to a local counter and is removed right after the call, before that counter
  // goes out of scope.
  auto id = GameEventBus::OnLevelChange.Add(kUnowned, [&] { ++levelEvents; });
  DataManager::ChangeLevel(true, false);
  GameEventBus::OnLevelChange.Remove(id);
  EXPECT_EQ(Level().TimeLineId, 2);
  EXPECT_EQ(Level().EraId, 1);
  EXPECT_EQ(Level().ContentId, 0);
  // The displayed number goes on from 3 to 4 although the id falls back to 2, so the player does
  // not see the campaign start over.
  EXPECT_EQ(Level().TimeLineIdDisplay, 4);
  EXPECT_EQ(Level().CampaignLoopAmount, 1);
  EXPECT_EQ(Level().EraLoopAmount, 4);  // left as it was on the loop
  EXPECT_EQ(levelEvents, 1);
}

TEST_F(DataManagerProgressTest, WinningTheLastEraOfTimelineOneMovesOnWithoutALoop) {
  FreshRecord();
  UseCampaign(MakeCampaign(3, 2, 3, 0));
  At(1, 2, 2, 1);
  // Not zero, so that the reset on entering the next timeline can be seen. On a campaign loop the
  // same counter is kept.
  Level().EraLoopAmount = 2;
  DataManager::ChangeLevel(true, false);
  EXPECT_EQ(Level().TimeLineId, 2);
  EXPECT_EQ(Level().EraId, 1);
  EXPECT_EQ(Level().EraLoopAmount, 0);
  EXPECT_EQ(Level().TimeLineIdDisplay, 2);
  // Arriving at timeline 2 is not by itself a loop: coming from timeline 1 leaves this count at 0.
  EXPECT_EQ(Level().CampaignLoopAmount, 0);
}

TEST_F(DataManagerProgressTest, AWonEraResetsTheRunShapingValues) {
  auto& p = FreshRecord();
  UseCampaign(MakeCampaign(3, 3, 3, 0));
  At(1, 1, 0, 1);
  // From here on the values are moved away from what the won era should leave behind, so that a
  // forgotten reset would show.
  p.WheelData->CardCount = 5;
  p.WheelData->CardStar = 2;
  p.CapacityData->Level = 4;
  p.IncomeLevel = 7;
  p.Currency->Trophy = 9;
  p.Currency->Cash = 5000;
  p.CurrentEnergy = 3;
  DataManager::UpgradeHero(DataManager::HeroDefaultId, 4, false);
  DataManager::ChangeLevel(true, false);
  EXPECT_EQ(Level().EraId, 2);
  EXPECT_EQ(p.WheelData->CardCount, 1);
  EXPECT_EQ(p.WheelData->CardStar, 0);
  EXPECT_EQ(p.CapacityData->Level, 1);
  EXPECT_EQ(p.IncomeLevel, 1);
  EXPECT_EQ(p.Currency->Trophy, 0);
  // 100 * 1 + 2 for timeline 1, era 2; the 5000 held before is dropped, not added to. The energy
  // below is added to instead: 3 + 2 = 5.
  EXPECT_EQ(p.Currency->Cash, 102);  // set to the new era's start cash
  EXPECT_EQ(p.CurrentEnergy, 5);     // start bonus added
  EXPECT_EQ(DataManager::GetHeroLevel(DataManager::HeroDefaultId), 1);
}

// One lost level: the era's size and loop setting, the content before and after, and how far the
// era's loop count rises from 0.
struct LossCase {
  int contents, loopAmount, contentBefore, contentAfter, eraLoopsAdded;
};

class LossTest : public DataManagerProgressTest, public testing::WithParamInterface<LossCase> {};

TEST_P(LossTest, ALostLevelMovesToTheNextContentOrWraps) {
  const LossCase& c = GetParam();
  FreshRecord();
  UseCampaign(MakeCampaign(3, 2, c.contents, c.loopAmount));
  At(1, 1, c.contentBefore, 1);
  Level().EraLoopAmount = 0;
  // Read from the fresh record instead of assumed, since only the step of one matters.
  const int stage = Level().EraLevelStage;
  DataManager::ChangeLevel(false, false);
  EXPECT_EQ(Level().ContentId, c.contentAfter);
  EXPECT_EQ(Level().EraLoopAmount, c.eraLoopsAdded);
  EXPECT_EQ(Level().EraLevelStage, stage + 1);
  // A loss never leaves the era here, even when the contents wrap.
  EXPECT_EQ(Level().EraId, 1);
}

// With 5 contents and a loop amount of 2, a loss at content 4 goes back to 5 - 2 = 3. A loop
// amount of 1 or 0 restarts at content 0, and so does 9 with 3 contents, where 3 - 9 would be
// negative.
INSTANTIATE_TEST_SUITE_P(Cases, LossTest,
                         testing::Values(LossCase{5, 2, 1, 2, 0},    // next content
                                         LossCase{5, 2, 4, 3, 1},    // the last two contents repeat
                                         LossCase{5, 1, 4, 0, 1},    // everything repeats
                                         LossCase{5, 0, 4, 0, 1},
                                         LossCase{3, 9, 2, 0, 1}));  // a loop amount above the count stays in range

// A campaign laid out as text, one entry per timeline: "-" is an unset timeline, otherwise one
// character per era, 'E' an era (of three contents) and '_' an unset era. Set entries are
// numbered from 1 by position.
std::shared_ptr<CampaignConfigSO> CampaignWithHoles(const std::vector<std::string>& layout) {
  auto campaign = std::make_shared<CampaignConfigSO>();
  for (std::size_t t = 0; t < layout.size(); ++t) {
    if (layout[t] == "-") {
      // The null entry keeps its place in the list, so later timelines are numbered by position:
      // in {"EE", "-", "EE"} the last one is timeline 3.
      campaign->Timelines.push_back(nullptr);
      continue;
    }
    auto tl = std::make_shared<TimelineDataSO>();
    tl->TimelineIndex = static_cast<int>(t) + 1;
    for (std::size_t e = 0; e < layout[t].size(); ++e) {
      if (layout[t][e] == '_') {
        // As with timelines, the gap counts: in "_EE" the first usable era has index 2.
        tl->Eras.push_back(nullptr);
        continue;
      }
      auto era = std::make_shared<EraDataSO>();
      era->EraIndex = static_cast<int>(e) + 1;
      for (int c = 0; c < 3; ++c) era->Contents.push_back(std::make_shared<ContentDataSO>());
      tl->Eras.push_back(era);
    }
    tl->RebuildEraCache();
    campaign->Timelines.push_back(tl);
  }
  return campaign;
}

// One move through a campaign with gaps. The content before the move is always 1 and the era loop
// count 7, so wantEraLoops is 7 where the count is left alone and 0 where it is reset.
struct HoleCase {
  const char* what;
  std::vector<std::string> layout;
  int timeline, era;  // where the player stands (display = timeline)
  bool win;
  int wantTimeline, wantEra, wantContent, wantEraLoops;
};

class HoleTest : public DataManagerProgressTest, public testing::WithParamInterface<HoleCase> {};

// Runs a single win or loss and compares the whole resulting position, so a walk that stops at a
// null entry or miscounts past it shows up.
TEST_P(HoleTest, UnsetEntriesAreSkippedWhereverTheListsAreWalked) {
  const HoleCase& c = GetParam();
  FreshRecord();
  UseCampaign(CampaignWithHoles(c.layout));
  At(c.timeline, c.era, 1, c.timeline);
  // A value no reset would produce, which separates "kept" from "set to 0".
  Level().EraLoopAmount = 7;
  DataManager::ChangeLevel(c.win, false);
  EXPECT_EQ(Level().TimeLineId, c.wantTimeline);
  EXPECT_EQ(Level().EraId, c.wantEra);
  EXPECT_EQ(Level().ContentId, c.wantContent);
  EXPECT_EQ(Level().EraLoopAmount, c.wantEraLoops);
}

// In the second case a win at timeline 2, era 2 passes the unset third timeline and lands on 4. In
// the third, a loop finds no timeline 2 and falls back to the first one set. The unknown positions
// end at content 1 because they are repaired to content 0 and the loss then moves on by one.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoleTest,
    testing::Values(
        // Timelines.
        HoleCase{"unset first timeline, unknown position", {"-", "EE", "EE"}, 9, 1, false, 2, 1, 1, 7},
        HoleCase{"unset timeline after the current one", {"EE", "EE", "-", "EE", "EE"}, 2, 2, true, 4, 1, 0, 0},
        HoleCase{"unset last timeline, no timeline 2", {"EE", "-"}, 1, 2, true, 1, 1, 0, 7},
        HoleCase{"unset last timeline, loop to 2", {"EE", "EE", "EE", "-"}, 3, 2, true, 2, 1, 0, 7},
        // Eras.
        HoleCase{"unset first era, unknown era", {"_EE"}, 1, 9, false, 1, 2, 1, 7},
        HoleCase{"unset era after the current one", {"E_E", "EE"}, 1, 1, true, 1, 3, 0, 0},
        HoleCase{"unset last era", {"EE_", "EE"}, 1, 2, true, 2, 1, 0, 0},
        HoleCase{"next timeline starts with an unset era", {"EE", "_EE"}, 1, 2, true, 2, 2, 0, 0},
        HoleCase{"loop timeline starts with an unset era", {"EE", "_E", "E"}, 3, 1, true, 2, 2, 0, 7}),
    [](const testing::TestParamInfo<HoleCase>& info) { return "Case" + std::to_string(info.index); });

// With nothing but unset timelines there is no place to repair the position to. The displayed
// level still rises, and the stored position is kept.
TEST_F(DataManagerProgressTest, OnlyUnsetTimelinesLeaveThePositionAlone) {
  FreshRecord();
  UseCampaign(CampaignWithHoles({"-", "-"}));
  At(1, 1, 1, 1);
  DataManager::ChangeLevel(true, false);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 2);
  EXPECT_EQ(Level().TimeLineId, 1);
  EXPECT_EQ(Level().EraId, 1);
}

TEST_F(DataManagerProgressTest, WithoutACampaignOnlyTheDisplayedLevelGrows) {
  FreshRecord();
  // The campaign object is there but its list of timelines is empty.
  UseCampaign(std::make_shared<CampaignConfigSO>());
  At(2, 1, 1, 2);
  DataManager::ChangeLevel(true, false);
  EXPECT_EQ(DataManager::PlayerData->LevelDisplay, 2);
  EXPECT_EQ(Level().TimeLineId, 2);
  EXPECT_EQ(Level().ContentId, 1);
}

TEST_F(DataManagerProgressTest, AnUnknownStoredPositionIsRepairedToTheFirstTimeline) {
  FreshRecord();
  UseCampaign(MakeCampaign(2, 2, 3, 0));
  // Content 2 is the last of three, so a loss without the repair would have wrapped to 0. Ending
  // at 1 shows that the content was reset first.
  At(9, 9, 2, 9);
  DataManager::ChangeLevel(false, false);
  EXPECT_EQ(Level().TimeLineId, 1);
  EXPECT_EQ(Level().EraId, 1);
  EXPECT_EQ(Level().ContentId, 1);  // repaired to 0, then the lost level moved it on
}

// Validation clamps timeline and era separately, each to the nearest one there is. The content
// survives as long as the era did not have to be lowered.
TEST_F(DataManagerProgressTest, ValidationMovesAPositionTheCampaignLacksToTheNearestOne) {
  FreshRecord();
  UseCampaign(MakeCampaign(3, 4, 2, 0));
  // The largest stored value checks that the clamping copes with the extreme and not just with a
  // number slightly too high.
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    int timeline, era, content;
    int wantTimeline, wantEra, wantContent;
  } cases[] = {
      {99, 2, 1, 3, 2, 1},       // a timeline past the last: the last, its era kept
      {2, kMax, 1, 2, 4, 0},     // an era past the last: the last era, from its first content
      {kMax, kMax, 1, 3, 4, 0},  // both
      {2, 3, 1, 2, 3, 1},        // a position that exists is kept
      {1, 0, 1, 1, 1, 1},        // era 0 is floored to 1 (exists)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.timeline << "," << c.era << "," << c.content);
    At(c.timeline, c.era, c.content, 1);
    // Cleared so that the entry found below can only have been written by this validation.
    Level().TimelineEraReachedLevelDisplay->clear();
    DataManager::ValidatePlayerData();
    EXPECT_EQ(Level().TimeLineId, c.wantTimeline);
    EXPECT_EQ(Level().EraId, c.wantEra);
    EXPECT_EQ(Level().ContentId, c.wantContent);
    // The reached-level entry is the moved position's.
    EXPECT_EQ(Level().TimelineEraReachedLevelDisplay->count(c.wantTimeline * 10000 + c.wantEra), 1u);
  }
}

TEST_F(DataManagerProgressTest, ReachedLevelsAreRecordedForEarlierErasOnly) {
  auto& p = FreshRecord();
  UseCampaign(MakeCampaign(3, 3, 3, 0));
  // The player stands at timeline 2, era 2: era 1/3 lies behind and 3/1 ahead.
  At(2, 2, 0, 2);
  p.LevelDisplay = 30;
  Level().TimelineEraReachedLevelDisplay->clear();
  // An earlier era without an entry is given the current level, 30, and the answer is also stored.
  // For the era ahead the answer is 0 and nothing is stored, so its entry stays free for when it
  // is reached.
  EXPECT_EQ(DataManager::GetLevelDisplayByTimelineEra(1, 3), 30);
  EXPECT_EQ(Level().TimelineEraReachedLevelDisplay->at(10003), 30);
  EXPECT_EQ(DataManager::GetLevelDisplayByTimelineEra(3, 1), 0);
  EXPECT_EQ(Level().TimelineEraReachedLevelDisplay->count(30001), 0u);
}

TEST_F(DataManagerProgressTest, WheelStarsCapacityHeroBoostAndAvatars) {
  auto& p = FreshRecord();
  int boosts = 0;
  auto id = GameEventBus::OnBoostWheelCard.Add(kUnowned, [&] { ++boosts; });
  // Three boosts together raise the card level once and leave no stars over. The event goes with
  // that rise and not with the single boosts, hence one event for three calls.
  for (int i = 0; i < 3; ++i) DataManager::BoostWheelCard(true, false);
  GameEventBus::OnBoostWheelCard.Remove(id);
  EXPECT_EQ(p.WheelData->CardLevel, 2);
  EXPECT_EQ(p.WheelData->CardStar, 0);
  EXPECT_EQ(boosts, 1);

  // A negative capacity is not stored as given: -4 ends up as 1.
  DataManager::UpdateCapacityData(0, -4, true, false);
  EXPECT_EQ(p.CapacityData->Progress, 0);
  EXPECT_EQ(p.CapacityData->Capacity, 1);
  EXPECT_EQ(p.CapacityData->Level, 2);

  p.NewHeroBoostId = 5;
  // This is the last game of the boost, so one decrement ends it and also clears the hero id to
  // -1.
  p.NewHeroBoostRemainingGames = 1;
  DataManager::DecrementNewHeroBoost(false);
  EXPECT_EQ(p.NewHeroBoostId, -1);
  EXPECT_EQ(p.NewHeroBoostRemainingGames, 0);
  // An id that belongs to no hero is refused with false.
  EXPECT_FALSE(DataManager::UpgradeHero(99, 1, false));

  // Buying the same avatar twice must not list it twice. The purchase also selects it, as the
  // avatar id shows.
  DataManager::PurchaseAvatar(4);
  DataManager::PurchaseAvatar(4);
  EXPECT_EQ(std::count(p.AvatarOwnedList->begin(), p.AvatarOwnedList->end(), 4), 1);
  EXPECT_EQ(p.AvatarId, 4);
  const int before = DataManager::PendingSaves();
  DataManager::SelectAvatar(4);  // not in the new list: no save
  EXPECT_EQ(DataManager::PendingSaves(), before);
}

TEST_F(DataManagerProgressTest, TutorialStepsAndFeatureUnlocks) {
  FreshRecord();
  // Only steps 2 and 3 are passed in, yet the stored list also holds step 1.
  DataManager::SetTutorialComplete("TutorialGamePlay", {2, 3}, false);
  EXPECT_TRUE(DataManager::CheckTutorialCompleteStep("TutorialGamePlay", 3));
  const auto& steps = *DataManager::PlayerData->TutorialDataList->at("TutorialGamePlay")->StepComplete;
  EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 2, 3}));
  DataManager::UnlockFunction(DataManager::ShopUnlockKey, false);
  DataManager::UnlockFunction(DataManager::ShopUnlockKey, false);
  EXPECT_TRUE(DataManager::CheckFunctionUnlock("Shop"));
  EXPECT_EQ(DataManager::PlayerData->FunctionUnlockList->size(), 2u);
}

TEST_F(DataManagerProgressTest, PackAppearanceCountsShowings) {
  SetNow("2026-05-01 10:00:00");
  FreshRecord();
  DataManager::TrackPackAppearance(IAPCategory::RemoveAds);
  // The clock moves between the two showings, so the stored time tells which of them wrote it
  // last.
  SetNow("2026-05-02 11:30:00");
  DataManager::TrackPackAppearance(IAPCategory::RemoveAds);
  auto entry = DataManager::GetPackAppearanceDataInfo(IAPCategory::RemoveAds);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->DisplayCount, 2);
  EXPECT_EQ(*entry->LastDisplayTime, "2026-05-02 11:30:00");
  EXPECT_EQ(*entry->ProductId, "RemoveAds");
  DataManager::SetPackCooldownStartTime(IAPCategory::RemoveAds);
  // A change replaces an entry that someone still holds: the holder keeps what it read.
  EXPECT_EQ(*entry->CooldownStartTime, "");
  // Fetched again because the pointer held from before still shows the old entry, with its empty
  // cooldown. The count of 2 shows that the replacement took over the earlier values.
  entry = DataManager::GetPackAppearanceDataInfo(IAPCategory::RemoveAds);
  EXPECT_EQ(*entry->CooldownStartTime, "2026-05-02 11:30:00");
  EXPECT_EQ(entry->DisplayCount, 2);
  // A pack that was never shown has no entry, and asking for it yields an empty pointer.
  EXPECT_FALSE(DataManager::GetPackAppearanceDataInfo(IAPCategory::SkipAds8));
}

}  // namespace
