/*
 * Checks GrowthFundManager against a player record and a two-fund configuration built in memory,
 * so each expected number can be worked out from SetUp. A test places the player by writing
 * timeline, era or challenge points straight into the record, then queries or claims through the
 * manager, which reads those values at call time. Claims and purchases land in the record's wallet
 * and save entries, while two event listeners record what the manager announced. Record, manager
 * and listeners are rebuilt for each test. The last test leaves this setup and drives the manager
 * by keyboard on a layer stack.
 */
#include "ui/screens/passes/GrowthFundManager.h"

#include <gtest/gtest.h>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "ui/framework/LayerFixture.h"
#include "support/HeadlessWorld.h"

namespace {

// Gems and Cash use item id 0, so two of them differ only in quantity and can be summed. Avatar
// puts its argument in the id and fixes the quantity at 1.
RewardItem Gems(std::int32_t n) { return RewardItem{RewardType::Gem, 0, n}; }
RewardItem Cash(std::int32_t n) { return RewardItem{RewardType::Cash, 0, n}; }
RewardItem Avatar(std::int32_t id) { return RewardItem{RewardType::Avatar, id, 1}; }

// Passing std::nullopt as free gives a milestone with no free reward at all, which is not the same
// as a reward of quantity 0. Leaving out premium gives an empty list.
FundMilestone Milestone(std::int32_t target, std::optional<RewardItem> free, std::vector<RewardItem> premium = {}) {
  FundMilestone m;
  m.TargetValue = target;
  m.FreeReward = free;
  m.PremiumRewards = std::move(premium);
  return m;
}

// Era fund "era": targets 3, 5, 8; challenge fund "points": targets 100, 200.
class GrowthFundTest : public testing_support::HeadlessWorld {
 protected:
  // The player record is in place before Initialize runs, because the manager takes up the
  // record's fund dictionary there. The configuration is assigned afterwards, and the tests that
  // call Initialize again repeat that order.
  void SetUp() override {
    HeadlessWorld::SetUp();
    auto player = std::make_shared<PlayerData>();
    player->Currency = std::make_shared<Currency>();
    player->LevelSaveData = std::make_shared<LevelSaveData>();
    DataManager::PlayerData = player;
    Stand(1, 1);

    auto era = std::make_shared<GrowthFundDataSO>();
    era->FundID = "era";
    era->IAPCategory = IAPCategory::GrowthFund_Era_1;
    era->TriggerType = FundTriggerType::EraReached;
    era->Milestones = {Milestone(3, Gems(10), {Gems(50), Cash(100)}), Milestone(5, Cash(20), {Gems(70)}),
                       Milestone(8, Gems(30), {Avatar(4)})};
    auto points = std::make_shared<GrowthFundDataSO>();
    points->FundID = "points";
    points->IAPCategory = IAPCategory::GrowthFund_Challenge_1;
    points->TriggerType = FundTriggerType::ChallengePointReached;
    // Both edge cases sit in this fund: position 0 has no premium reward, and position 1 has a
    // free reward that exists but is worth 0. The claim tests further down depend on both.
    points->Milestones = {Milestone(100, Gems(5)), Milestone(200, RewardItem{RewardType::Gem, 0, 0}, {Gems(9)})};
    config_ = std::make_shared<GrowthFundConfigSO>();
    config_->EraFundData = {era};
    config_->ChallengeFundData = {points};

    manager_ = eng::GameObject::Create("Funds")->AddComponent<GrowthFundManager>().Get();
    manager_->Initialize();
    manager_->config = config_;
    // Purchases raise these events too, so a test that counts only what a claim announces has to
    // clear both recorders after the purchase.
    manager_->OnAnyFundHasNotification.Register(kUnowned, [this] { ++notifications_; });
    manager_->OnFundUpdated.Register(kUnowned, [this](std::string id) { updates_.push_back(id); });
  }
  void TearDown() override {
    DataManager::PlayerData.reset();
    HeadlessWorld::TearDown();
  }
  // Writes the position without telling the manager, so no event fires from moving the player.
  void Stand(int timeline, int era) {
    DataManager::PlayerData->LevelSaveData->TimeLineIdDisplay = timeline;
    DataManager::PlayerData->LevelSaveData->EraId = era;
  }
  GrowthFundManager& funds() { return *manager_; }
  Currency& wallet() { return *DataManager::PlayerData->Currency; }
  // Returns a copy, so a result taken before a claim does not change with it. GetSaveData creates
  // the entry when it is absent, which means asking for a fund also stores a record for it.
  std::vector<std::int32_t> Free(const std::string& id) { return *funds().GetSaveData(id)->ClaimedFreeIndices; }
  std::vector<std::int32_t> Premium(const std::string& id) { return *funds().GetSaveData(id)->ClaimedPremiumIndices; }

  std::shared_ptr<GrowthFundConfigSO> config_;
  GrowthFundManager* manager_ = nullptr;
  int notifications_ = 0;
  std::vector<std::string> updates_;
};

TEST_F(GrowthFundTest, EraProgressIsEraPlusFiveTimelinesAndMilestonesNeedTheEraFinished) {
  struct Case {
    int timeline, era, value;
    std::vector<GrowthFundLayer::RewardState> free;
  };
  using S = GrowthFundLayer::RewardState;
  const Case cases[] = {
      {1, 1, 1, {S::Locked, S::Locked, S::Locked}},
      {1, 3, 3, {S::Locked, S::Locked, S::Locked}},  // target 3 equals the value: not yet
      {1, 4, 4, {S::CanClaim, S::Locked, S::Locked}},
      {2, 1, 6, {S::CanClaim, S::CanClaim, S::Locked}},
      {2, 4, 9, {S::CanClaim, S::CanClaim, S::CanClaim}},
  };
  // The value is era + 5 * (timeline - 1): timeline 2, era 1 gives 1 + 5 = 6, which passes targets
  // 3 and 5 but not 8. Era targets must be exceeded, because the player has to finish that era,
  // not just enter it.
  for (const auto& c : cases) {
    Stand(c.timeline, c.era);
    EXPECT_EQ(funds().GetPlayerCurrentValueForTrigger(FundTriggerType::EraReached), c.value);
    EXPECT_EQ(GrowthFundManager::CalculateEraTargetValue(c.timeline, c.era), c.value);
    std::vector<S> free;
    for (auto& m : funds().GetMilestonesUIInfo("era")) {
      free.push_back(m.FreeState);
      // Nothing is bought in this test, so even a reached milestone keeps its premium side locked.
      EXPECT_EQ(m.PremiumState, S::Locked) << "the premium lane is locked";
      EXPECT_EQ(m.CurrentValue, c.value);
    }
    EXPECT_EQ(free, c.free) << c.timeline << "/" << c.era;
  }
}

TEST_F(GrowthFundTest, ChallengeMilestonesAreReachedAtEquality) {
  struct Case {
    int points;
    bool first, second;
  } cases[] = {{99, false, false}, {100, true, false}, {200, true, true}};
  for (const auto& c : cases) {
    wallet().ChallengePoint = c.points;
    // Points count as reached when they equal the target, unlike eras: 100 points reach target
    // 100. Nothing is claimed inside the loop, so the 5 gems of the first milestone stay owed at
    // 100 and at 200, and c.first is the answer for the whole fund.
    const auto fund = config_->GetFundDataByFundID("points");
    EXPECT_EQ(GrowthFundManager::IsReached(*fund, fund->Milestones[0], c.points), c.first) << c.points;
    EXPECT_EQ(GrowthFundManager::IsReached(*fund, fund->Milestones[1], c.points), c.second) << c.points;
    EXPECT_EQ(funds().CanClaimAnyRewardByFundID("points"), c.first) << "a free reward of 0 is not owed";
  }
}

TEST_F(GrowthFundTest, ANewRecordHasItsLanesLockedAndIsKeptInThePlayersDictionary) {
  EXPECT_FALSE(funds().CheckUnlockPremium("era"));
  auto save = funds().GetSaveData("era");
  EXPECT_EQ(save->FundID, std::optional<std::string>("era"));
  EXPECT_TRUE(save->ClaimedFreeIndices->empty());
  EXPECT_EQ(funds().GetSaveData("era"), save) << "created once";
  ASSERT_TRUE(DataManager::PlayerData->GrowthFundData);
  // TryGet gives a pointer to the stored reference, hence the dereference. The comparison is by
  // identity: a change made through save is a change in the player's record.
  EXPECT_EQ(*DataManager::PlayerData->GrowthFundData->TryGet("era"), save) << "the record's own dictionary";
  // A fund the configuration lacks still gets its record, and neutral answers.
  EXPECT_FALSE(funds().CanClaimAnyRewardByFundID("nope"));
  // Having no milestones does not make an unknown fund count as fully claimed.
  EXPECT_FALSE(funds().IsFundFullyClaimed("nope"));
  EXPECT_TRUE(funds().GetMilestonesUIInfo("nope").empty());
  EXPECT_EQ(funds().GetCurrentFocusMilestoneIndex("nope"), 0);
}

TEST_F(GrowthFundTest, ClaimAllGrantsOneSummedListAndMarksEveryPosition) {
  Stand(2, 1);  // value 6: milestones 0 and 1 reached
  funds().ProcessIAPPurchase("era");
  // The purchase has already raised an update and a notification. Clearing both here leaves only
  // those of the claim.
  updates_.clear();
  notifications_ = 0;
  const std::int32_t gems = wallet().Gem, cash = wallet().Cash;

  funds().ClaimAllAvailableRewards("era");

  // free 10 gems + 20 cash, premium 50 gems + 100 cash + 70 gems: summed by kind.
  EXPECT_EQ(wallet().Gem - gems, 130);
  EXPECT_EQ(wallet().Cash - cash, 120);
  EXPECT_EQ(Free("era"), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(Premium("era"), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(updates_, std::vector<std::string>{"era"});
  EXPECT_EQ(notifications_, 0) << "nothing reached is left open";
  EXPECT_FALSE(funds().CanClaimAnyRewardByFundID("era"));

  // Nothing left: no grant, no event.
  funds().ClaimAllAvailableRewards("era");
  EXPECT_EQ(wallet().Gem - gems, 130);
  EXPECT_EQ(updates_.size(), 1u);
}

TEST_F(GrowthFundTest, SumByKindKeepsTheOrderKindsFirstAppear) {
  const std::vector<RewardItem> in = {Cash(1), Gems(2), Avatar(4), Cash(3), Avatar(5), Avatar(4)};
  // Item id is part of the kind: avatar 4 appears twice and becomes quantity 2, while avatar 5
  // stays apart. Cash leads with 1 + 3 = 4 because it came first in the input.
  const std::vector<RewardItem> out = {Cash(4), Gems(2), RewardItem{RewardType::Avatar, 4, 2}, Avatar(5)};
  EXPECT_EQ(GrowthFundManager::SumByKind(in), out);
}

TEST_F(GrowthFundTest, AZeroFreeRewardIsNeverMarkedYetCountsAsNews) {
  // 200 points reach both milestones, yet only position 0 has anything to pay. Position 1 stays
  // out of the claimed list, so the check after the claim still finds it open and notifies, where
  // the era fund's claim-all stays silent.
  wallet().ChallengePoint = 200;
  funds().ClaimAllAvailableRewards("points");
  EXPECT_EQ(Free("points"), std::vector<std::int32_t>{0}) << "the empty reward at 1 is not marked";
  EXPECT_EQ(notifications_, 1) << "the progress check counts the open position";
}

// A premium position marks as claimed only when it granted something: the first position of
// "points" has no premium reward and stays unmarked.
TEST_F(GrowthFundTest, APremiumPositionIsMarkedOnlyWhenSomethingWasGrantedForIt) {
  funds().ProcessIAPPurchase("points");
  wallet().ChallengePoint = 200;
  const std::int32_t gems = wallet().Gem;
  funds().ClaimAllAvailableRewards("points");
  EXPECT_EQ(Premium("points"), std::vector<std::int32_t>{1});
  // Position 0 pays 5 free gems and position 1 pays 9 premium gems; the zero free reward adds
  // nothing.
  EXPECT_EQ(wallet().Gem - gems, 5 + 9);
}

TEST_F(GrowthFundTest, ThePremiumLaneUnlocksOnceWithOneUpdateAndOneNotification) {
  // Era 4 gives value 4, just past target 3, so opening the lane leaves a premium reward ready to
  // claim.
  Stand(1, 4);
  // An empty fund id is ignored. It is also what GetFundIdByIAPCategory returns for a category
  // without a fund, so that result can be passed on without unlocking anything.
  funds().ProcessIAPPurchase("");
  EXPECT_TRUE(updates_.empty());
  funds().ProcessIAPPurchase("era");
  funds().ProcessIAPPurchase("era");
  EXPECT_TRUE(funds().CheckUnlockPremium("era"));
  EXPECT_EQ(updates_, std::vector<std::string>{"era"});
  EXPECT_EQ(notifications_, 1);
  EXPECT_EQ(funds().GetMilestonesUIInfo("era")[0].PremiumState, GrowthFundLayer::RewardState::CanClaim);
  EXPECT_EQ(funds().GetFundIdByIAPCategory(IAPCategory::GrowthFund_Era_1), "era");
  EXPECT_EQ(funds().GetFundIdByIAPCategory(IAPCategory::GrowthFund_Era_5), "");
  EXPECT_EQ(funds().GetIAPProductCategoryByFundId("points"), IAPCategory::GrowthFund_Challenge_1);
}

TEST_F(GrowthFundTest, FundsShowFromEraFourOfTheFirstTimelineAndUnlockByTimeline) {
  struct Case {
    int timeline, era;
    bool show;
  } cases[] = {{1, 3, false}, {1, 4, true}, {2, 1, true}};
  // The era threshold applies only in the first timeline: timeline 2 shows the funds from era 1.
  for (const auto& c : cases) {
    Stand(c.timeline, c.era);
    EXPECT_EQ(funds().IsShowEraFund(), c.show) << c.timeline << "/" << c.era;
  }
  auto era = config_->GetFundDataByFundID("era");
  // The order of the list does not matter: timeline 2 is enough although 3 comes first. The
  // manager holds the same configuration object, so it sees this edit.
  era->TargetTimelineIDs = std::vector<std::int32_t>{3, 2};
  // Value 5 is past target 3, so the first free reward would be owed if the fund were open. The
  // refusal below therefore comes from the timeline lock alone.
  Stand(1, 5);
  EXPECT_FALSE(funds().CheckIfFundUnlocked(*era));
  EXPECT_FALSE(funds().CanClaimAnyRewardByFundID("era")) << "a locked fund owes nothing";
  Stand(2, 1);
  EXPECT_TRUE(funds().CheckIfFundUnlocked(*era));
  // This fund lists no target timelines, which leaves it open everywhere.
  EXPECT_TRUE(funds().CheckIfFundUnlocked(*config_->GetFundDataByFundID("points")));
}

TEST_F(GrowthFundTest, BestFundAndFocusMilestoneFollowWhatIsOwed) {
  auto second = std::make_shared<GrowthFundDataSO>(*config_->EraFundData[0]);
  second->FundID = "era2";
  second->IAPCategory = IAPCategory::GrowthFund_Era_2;
  config_->EraFundData.push_back(second);
  config_->ClearData();

  Stand(1, 1);
  EXPECT_EQ(funds().GetBestFundIdToShow(FundTriggerType::EraReached), "era") << "nothing owed: first not fully claimed";
  EXPECT_EQ(funds().GetCurrentFocusMilestoneIndex("era"), 0) << "the first unreached";

  // Value 6 reaches positions 0 and 1 in both funds. Claiming them in "era" leaves "era2", a copy
  // with the same targets, as the one that still owes.
  Stand(2, 1);
  funds().ClaimAllAvailableRewards("era");
  EXPECT_EQ(funds().GetBestFundIdToShow(FundTriggerType::EraReached), "era2") << "the first that owes";
  EXPECT_EQ(funds().GetCurrentFocusMilestoneIndex("era"), 2) << "0 and 1 claimed, 2 unreached";

  // Value 5 + 5 * 2 = 15 passes every target. Neither fund has its premium lane, so claiming the
  // free rewards alone makes a fund count as fully claimed.
  Stand(3, 5);
  funds().ClaimAllAvailableRewards("era");
  funds().ClaimAllAvailableRewards("era2");
  EXPECT_TRUE(funds().IsFundFullyClaimed("era"));
  EXPECT_EQ(funds().GetCurrentFocusMilestoneIndex("era"), 2) << "all done: the last";
  EXPECT_EQ(funds().GetBestFundIdToShow(FundTriggerType::EraReached), "era2") << "the last unlocked";
  EXPECT_EQ(funds().GetBestFundIdToShow(FundTriggerType::ChallengePointReached), "points");
  // The sum covers the premium rewards of the whole fund, regardless of the lane being locked: 50
  // + 70 = 120 gems, 100 cash and avatar 4.
  EXPECT_EQ(funds().GetAggregatedPremiumRewardsList("era"), (std::vector<RewardItem>{Gems(120), Cash(100), Avatar(4)}));
}

TEST_F(GrowthFundTest, InitializeSharesTheRecordsDictionaryOrStartsAFreshOne) {
  auto own = std::make_shared<GrowthFundSaveData>("era");
  own->IsPremiumUnlocked = true;
  DataManager::PlayerData->GrowthFundData = eng::OrderedMap<std::string, RecordRef<GrowthFundSaveData>>{};
  (*DataManager::PlayerData->GrowthFundData)["era"] = own;
  // Initializing again makes the manager adopt the dictionary just placed in the record, including
  // its unlocked lane. The entry created for "points" below must then appear in that same
  // dictionary.
  funds().Initialize();
  funds().config = config_;
  EXPECT_TRUE(funds().CheckUnlockPremium("era"));
  funds().GetSaveData("points");
  EXPECT_TRUE(DataManager::PlayerData->GrowthFundData->contains("points"));

  // A record without the dictionary gets the manager's once something is stored.
  DataManager::PlayerData->GrowthFundData.reset();
  funds().Initialize();
  funds().config = config_;
  funds().ProcessIAPPurchase("points");
  ASSERT_TRUE(DataManager::PlayerData->GrowthFundData);
  EXPECT_TRUE((*DataManager::PlayerData->GrowthFundData->TryGet("points"))->IsPremiumUnlocked);
}

// Uses the layer fixture in place of the fund fixture because the shortcut needs key input and a
// layer stack to open the screen on.
class GrowthFundShortcutTest : public layer_test::LayerFixture {};

TEST_F(GrowthFundShortcutTest, SpaceOpensTheFundScreenOnlyWhereTheDeveloperShortcutIsOn) {
  Start({LayerType::GrowthFundLayer, LayerType::CurrencyLayer});
  Step(2);
  auto* funds = eng::GameObject::Create("Funds")->AddComponent<GrowthFundManager>().Get();
  struct Case {
    bool shortcut;
    bool opens;
  } cases[] = {{false, false}, {true, true}};
  // The case with the shortcut off runs first, while the fund screen has not been opened yet. The
  // journal is cleared each time so that only a show caused by this key press counts.
  for (const auto& c : cases) {
    journal.clear();
    funds->DeveloperShortcut = c.shortcut;
    eng::InputSimulator::PressKey(eng::KeyCode::Space);
    Step(6);
    const bool shown = std::find(journal.begin(), journal.end(), "GrowthFundLayer:show") != journal.end();
    EXPECT_EQ(shown, c.opens) << c.shortcut;
  }
}

}  // namespace
