#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PassFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/RectTransform.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/passes/GrowthFundManager.h"
#include "ui/screens/passes/UIGFPanel.h"

namespace {

using passes_test::Reward;

FundMilestone Milestone(int target, std::optional<RewardItem> free, std::vector<RewardItem> premium = {}) {
  FundMilestone m;
  m.TargetValue = target;
  m.FreeReward = free;
  m.PremiumRewards = std::move(premium);
  return m;
}

std::shared_ptr<GrowthFundDataSO> EraFund(const std::string& id, IAPCategory category, int fromTimeline) {
  auto f = std::make_shared<GrowthFundDataSO>();
  f->FundID = id;
  f->IAPCategory = category;
  f->TriggerType = FundTriggerType::EraReached;
  f->TargetTimelineIDs = std::vector<std::int32_t>{fromTimeline};
  f->Milestones = {Milestone(1, Reward(RewardType::Gem, 10), {Reward(RewardType::Gem, 50), Reward(RewardType::Cash, 100), Reward(RewardType::Gem, 5)}),
                   Milestone(2, Reward(RewardType::Gem, 20), {Reward(RewardType::Cash, 200)}),
                   Milestone(8, Reward(RewardType::Gem, 80), {Reward(RewardType::Gem, 90)})};
  return f;
}

// Two era funds (from timeline 1 and from timeline 2; only the first has a store product) on a
// player at timeline 1, era 4: the first two milestones of each are reached.
class GrowthFundScreenTest : public passes_test::PassFixture {
 protected:
  void SetUp() override {
    PassFixture::SetUp();
    level().TimeLineIdDisplay = 1;
    level().EraId = 4;
    record().GrowthFundData.emplace();
    config_ = std::make_shared<GrowthFundConfigSO>();
    config_->EraFundData = {EraFund("GrowthFund_Era_1", IAPCategory::GrowthFund_Era_1, 1),
                            EraFund("GrowthFund_Era_2", IAPCategory::GrowthFund_Era_2, 2)};
    funds_ = eng::GameObject::Create("Funds")->AddComponent<GrowthFundManager>().Get();
    funds_->Initialize();
    funds_->config = config_;
    product_.ProductID = "fund_era_1";
    GameEventBus::GetIAPProductByCategory.Add(kUnowned, [this](IAPCategory c) -> const IAPProduct* {
      return c == IAPCategory::GrowthFund_Era_1 ? &product_ : nullptr;
    });
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    reference->layerReferenceList.push_back({LayerType::GrowthFundLayer, AssetAddress{"ui/layers/GrowthFundLayer"}});
    Open();  // the pass screen as the root under the popup
  }
  UIGFEraPanel* OpenFunds() {
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowGrowthFundLayer(d); });
    Step(2);
    auto* layer = LayerAs<GrowthFundLayer>(LayerType::GrowthFundLayer);
    return layer ? layer->eraPanel.Get() : nullptr;
  }
  template <typename T>
  std::vector<T*> Live(const UIGFPanel* panel) const {
    return panel->gameObject()->GetComponentsInChildren<T>(false);
  }
  UIGFItemView_Milestone* Row(UIGFPanel* panel, int target) const {
    for (auto* row : Live<UIGFItemView_Milestone>(panel))
      if (row->freeReward->Info().TargetValue == target) return row;
    return nullptr;
  }
  std::vector<std::string> FundsShown(UIGFPanel* panel) const {
    std::vector<std::string> ids;
    for (auto* item : Live<UIGFItemView_Fund>(panel)) ids.push_back(item->FundId());
    return ids;
  }
  void CloseRewardPopup() {
    eng::InputSimulator::Tap("Canvas/Layers/PopupRewardLayer(Clone)/Window/Claim");
    Step(40);
  }
  std::shared_ptr<GrowthFundConfigSO> config_;
  GrowthFundManager* funds_ = nullptr;
  IAPProduct product_;
};

// What the player reads: the fund's number and each milestone's target.
TEST_F(GrowthFundScreenTest, FundNumbersAndTargetsReadAsThePlayerSeesThem) {
  struct Number {
    const char* id;
    const char* shown;
  };
  for (Number n : {Number{"GrowthFund_Era_3", "3"}, Number{"GrowthFund_Challenge_12b4", "12"}, Number{"Fund_x", ""},
                   Number{"Fund_", ""}, Number{"Era7", "7"}})
    EXPECT_EQ(UIGFItemView_Fund::FundNumber(n.id), n.shown) << n.id;
  struct Target {
    const char* id;
    int target;
    std::string shown;
  };
  const std::vector<Target> targets = {
      {"GrowthFund_Era_1", 5, TextUtility::GetI2Format("fund_era_require", {eng::FormatArg(1), eng::FormatArg(5)})},
      {"GrowthFund_Era_1", 6, TextUtility::GetI2Format("fund_era_require", {eng::FormatArg(2), eng::FormatArg(1)})},
      {"GrowthFund_Era_1", 10, TextUtility::GetI2Format("fund_era_require", {eng::FormatArg(2), eng::FormatArg(5)})},
      {"GrowthFund_Challenge_1", 300, TextUtility::GetI2Format("fund_escape_require", {eng::FormatArg(301)})},
      {"Fund_9", 3, "Chưa xác định loại Milestone.TargetValue"},
  };
  for (const Target& t : targets) EXPECT_EQ(UIGFItemView_Milestone::TargetText(t.id, t.target), t.shown) << t.id << " " << t.target;
}

// Only unlocked funds are listed (the first alone while none is); three premium rewards show
// on the two cells; the offer shows the two first summed rewards.
TEST_F(GrowthFundScreenTest, ThePanelListsUnlockedFundsAndTheirMilestones) {
  UIGFEraPanel* panel = OpenFunds();
  ASSERT_TRUE(panel);
  EXPECT_EQ(FundsShown(panel), std::vector<std::string>{"GrowthFund_Era_1"});
  EXPECT_EQ(panel->SelectedFundId(), "GrowthFund_Era_1");
  UIGFItemView_Milestone* first = Row(panel, 1);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->premiumRewards.size(), 2u);
  for (auto& cell : first->premiumRewards) EXPECT_TRUE(Shown(cell->gameObject()));
  const auto x = [](UIGFPremiumReward* c) { return static_cast<eng::RectTransform*>(c->transform())->anchoredPosition().x; };
  EXPECT_FLOAT_EQ(x(first->premiumRewards[0].Get()), -0.5f * first->itemSpacing);
  EXPECT_FLOAT_EQ(x(first->premiumRewards[1].Get()), 0.5f * first->itemSpacing);
  UIGFItemView_Milestone* second = Row(panel, 2);
  EXPECT_TRUE(Shown(second->premiumRewards[0]->gameObject()));
  EXPECT_FALSE(Shown(second->premiumRewards[1]->gameObject()));
  EXPECT_TRUE(Shown(panel->purchaseRewardObject.Get()));
  EXPECT_TRUE(Shown(panel->purchaseReward[0]->gameObject()));
  EXPECT_TRUE(Shown(panel->purchaseReward[1]->gameObject()));

  // No fund unlocked at all: the first configured fund stands alone.
  config_->EraFundData[0]->TargetTimelineIDs = std::vector<std::int32_t>{3};
  manager->CloseLastLayerGroup();
  Step(4);
  panel = OpenFunds();
  EXPECT_EQ(FundsShown(panel), std::vector<std::string>{"GrowthFund_Era_1"});

  // No fund to show (none configured for the panel): nothing to sell, so no empty reward
  // cells and no buy button.
  ASSERT_TRUE(panel);
  panel->LoadPurchaseReward("");
  panel->LoadActivePremium("");
  EXPECT_FALSE(Shown(panel->purchaseRewardObject.Get()));
  EXPECT_FALSE(Shown(panel->activePremiumBtn->gameObject()));
}

// The claim-all button claims the selected fund, also after the selection changes; a fund with
// no store product shows no offer (its lane stays locked, its rewards still shown).
TEST_F(GrowthFundScreenTest, ClaimAllAndTheOfferFollowTheSelectedFund) {
  level().TimeLineIdDisplay = 2;
  level().EraId = 1;  // value 6: both funds open, milestones 1 and 2 reached
  UIGFEraPanel* panel = OpenFunds();
  ASSERT_TRUE(panel);
  EXPECT_EQ(FundsShown(panel), (std::vector<std::string>{"GrowthFund_Era_1", "GrowthFund_Era_2"}));
  ASSERT_TRUE(panel->acceptBtn);
  EXPECT_EQ(panel->acceptBtn->FundId(), "GrowthFund_Era_1");
  EXPECT_TRUE(Shown(panel->activePremiumBtn->gameObject()));
  EXPECT_EQ(panel->activePremiumBtn->ProductId(), "fund_era_1");

  panel->Selection().Select("GrowthFund_Era_2");
  Step(2);
  EXPECT_EQ(panel->acceptBtn->FundId(), "GrowthFund_Era_2");
  EXPECT_FALSE(Shown(panel->activePremiumBtn->gameObject())) << "no product: no offer";
  EXPECT_TRUE(Shown(panel->purchaseRewardObject.Get()));
  wallet().Gem = 0;
  panel->acceptBtn->OnButtonClicked();
  Step(3);
  CloseRewardPopup();
  EXPECT_EQ(wallet().Gem, 30);
  EXPECT_FALSE(funds_->CanClaimAnyRewardByFundID("GrowthFund_Era_2"));
  EXPECT_TRUE(funds_->CanClaimAnyRewardByFundID("GrowthFund_Era_1"));
}

// The premium purchase hides the offer and the buy button at once and lights the premium
// cells of reached milestones; a claim made with the popup open survives the app dying.
TEST_F(GrowthFundScreenTest, BuyingThePremiumLaneAndClaimingIt) {
  UIGFEraPanel* panel = OpenFunds();
  ASSERT_TRUE(panel);
  UIGFItemView_Milestone* first = Row(panel, 1);
  EXPECT_FALSE(first->premiumRewards[0]->notify->gameObject()->activeSelf());
  funds_->ProcessIAPPurchase("GrowthFund_Era_1");
  Step();
  EXPECT_FALSE(Shown(panel->purchaseRewardObject.Get()));
  EXPECT_FALSE(Shown(panel->activePremiumBtn->gameObject()));
  EXPECT_TRUE(first->premiumRewards[1]->notify->IsPlaying());

  wallet().Gem = 0;
  wallet().Cash = 0;
  first->premiumRewards[1]->OnButtonClicked();  // the milestone's first premium reward decides
  Step(3);
  ASSERT_TRUE(manager->GetLastGroupShowingLayerTypes().count(LayerType::PopupRewardLayer));
  Restart();
  funds_->Initialize();
  funds_->config = config_;
  const auto save = funds_->GetSaveData("GrowthFund_Era_1");
  EXPECT_EQ(*save->ClaimedFreeIndices, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(*save->ClaimedPremiumIndices, (std::vector<std::int32_t>{0, 1}));
  EXPECT_TRUE(save->IsPremiumUnlocked);
  // 10 + 20 free, 50 + 5 premium gems; 100 + 200 premium cash; granted once.
  EXPECT_EQ(DataManager::PlayerData->Currency->Gem, 85);
  EXPECT_EQ(DataManager::PlayerData->Currency->Cash, 300);
  EXPECT_FALSE(funds_->CanClaimAnyRewardByFundID("GrowthFund_Era_1"));
}

}  // namespace
