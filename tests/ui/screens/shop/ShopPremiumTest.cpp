// The shop's premium cards (they stay after a purchase, so premium energy can be renewed) and
// their detail views, and the switch that waits for the energy hearts.
#include <gtest/gtest.h>

#include <chrono>

#include "framework/services/DateTimeHelper.h"
#include "framework/shell/TextUtility.h"
#include "services/RemoteConfigDatas.h"
#include "tests/ui/screens/shop/ShopCardFixture.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/currency/TicketSystem.h"
#include "ui/screens/shop/ShopPremiumPack.h"

namespace {

using namespace shop_test;
using namespace std::chrono_literals;

// Extends the small catalogue with two premium products whose reward amounts the detail views turn
// into text.
class ShopPremiumTest : public ShopCardFixture {
 protected:
  void SetUp() override {
    ShopCardFixture::SetUp();
    auto add = [&](IAPCategory c, const char* id, std::vector<RewardItem> rewards) {
      IAPProduct p;
      p.Category = c;
      p.ProductID = id;
      p.Rewards = std::move(rewards);
      catalogue_->IAPProductList.push_back(p);
    };
    add(IAPCategory::EnergyPremiumSub, "energy_sub", {{RewardType::Energy, 0, 20}, {RewardType::EnergyCapacity, 0, 40}, {RewardType::EnergyRecharge, 0, 5}});
    // All three rewards are gems, so type cannot tell them apart and their position gives them
    // their meaning. This product must stay last, because a test below reaches it through back().
    add(IAPCategory::GemPremium, "gem_premium", {{RewardType::Gem, 0, 50}, {RewardType::Gem, 0, 300}, {RewardType::Gem, 0, 1000}});
  }
  // Sets no category, so the view has to find the energy product through its own default.
  EnergyPremiumContent* EnergyView() {
    return Card<EnergyPremiumContent>("EnergyDetail", [&](EnergyPremiumContent& v, eng::GameObject* go) {
      v.content1 = Label("C1", go);
      v.content2 = Label("C2", go);
      v.content3 = Label("C3", go);
      v.activeStateText = Label("State", go);
      v.renewObject = Node("Renew", go);
    });
  }
};

// A premium card leaves only for a product in its requirement list. Its own purchase keeps it on
// show so that it can be bought again.
TEST_F(ShopPremiumTest, APremiumCardHidesOnlyForABoughtRequirementAndStaysAfterItsPurchase) {
  Bought("starter");
  auto* gone = Card<ShopPremiumPack>("Gone", [](ShopPremiumPack& p, eng::GameObject*) {
    p.category = IAPCategory::EnergyPremiumSub;
    p.productRequired = {kStarter};
  });
  EXPECT_FALSE(Shown(gone));
  // The requirement was already bought, so set-up stops before any reward action is registered.
  EXPECT_EQ(pm_->RewardActionCount("energy_sub"), 0u) << "hidden at set-up: nothing bound";

  auto* card = Card<ShopPremiumPack>("Premium", [](ShopPremiumPack& p, eng::GameObject*) { p.category = IAPCategory::EnergyPremiumSub; });
  ASSERT_TRUE(Shown(card));
  EXPECT_EQ(pm_->RewardActionCount("energy_sub"), 1u);
  Grant(IAPCategory::EnergyPremiumSub);
  ShopOpens();
  EXPECT_TRUE(Shown(card)) << "renewable";
  // Refreshing runs the set-up path again on a live card; a second registered action would make
  // one purchase call the card twice.
  card->RefreshData();
  EXPECT_EQ(pm_->RewardActionCount("energy_sub"), 1u) << "a refresh binds nothing more";
  eng::GameObject::DestroyImmediate(card->gameObject());
  EXPECT_EQ(pm_->RewardActionCount("energy_sub"), 0u);
}

// Before activation the state text gives the 30 days on sale and the renew object is hidden. After
// it the text counts the days left and the renew object shows.
TEST_F(ShopPremiumTest, TheEnergyViewShowsTheDaysLeftWhileActiveAndTheDurationOtherwise) {
  // The clock is fixed at 04:00 so that the days left are not a whole number and the rounding can
  // be seen.
  clock_->Set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + 4h);
  auto* view = EnergyView();
  ShopOpens();
  EXPECT_EQ(view->content1->text(), TextUtility::GetI2("shop_preenergy_detail_1") + " 20 <sprite name=\"energy\">");
  // The energy product's capacity reward of 40 fills both halves of this text.
  EXPECT_EQ(view->content2->text(), "40/40");
  EXPECT_EQ(view->content3->text(), "5m");
  EXPECT_EQ(view->activeStateText->text(), TextUtility::GetI2Format("shop_preenergy_active_duration", {30}));
  EXPECT_FALSE(view->renewObject->activeSelf());

  // Ends on 9 April: 29 days and 20 hours from now.
  DataManager::ActivatePremiumEnergy(30, false);
  // 29 days and 20 hours are shown as 29, so part of a day is dropped. No opening is raised in
  // between, so the activation itself must refresh the view.
  EXPECT_EQ(view->activeStateText->text(), TextUtility::GetI2Format("shop_preenergy_countdown", {29}));
  EXPECT_TRUE(view->renewObject->activeSelf());
  for (const auto* t : {view->content1.Get(), view->activeStateText.Get()}) EXPECT_EQ(t->text().find('{'), std::string::npos);

  // A product with too few rewards leaves the texts as they were.
  auto* sparse = Card<EnergyPremiumContent>("Sparse", [&](EnergyPremiumContent& v, eng::GameObject* go) {
    v.category = IAPCategory::GemPremium;
    v.content1 = Label("C1", go);
  });
  // Cuts the gem product, last in the list, from three rewards to two. It happens before the
  // opening, when the view would write its lines.
  catalogue_->IAPProductList.back().Rewards.resize(2);
  ShopOpens();
  EXPECT_EQ(sparse->content1->text(), "editor");
}

// The lines run against the reward order: the first shows the third reward (1000), the second the
// second (300) and the third the first (50).
TEST_F(ShopPremiumTest, TheGemViewReadsItsLinesFromTheRewardPositions) {
  auto* view = Card<GemPremiumContent>("GemDetail", [&](GemPremiumContent& v, eng::GameObject* go) {
    v.content1 = Label("C1", go);
    v.content2 = Label("C2", go);
    v.content3 = Label("C3", go);
  });
  ShopOpens();
  EXPECT_EQ(view->content1->text(), TextUtility::GetI2("shop_preenergy_detail_1") + " 1000 <sprite name=\"gem\">");
  EXPECT_EQ(view->content2->text(), TextUtility::GetI2Format("shop_pregem_detail_1", {300}));
  EXPECT_EQ(view->content3->text(), TextUtility::GetI2Format("shop_pregem_detail_2", {50}));
}

// The product raises the cap for gold keys and shortens the recovery for green keys, so each
// ticket type tests one half of the view.
TEST_F(ShopPremiumTest, TheTicketViewShowsOldAndNewCapsPerTicketType) {
  auto tickets = eng::GameObject::Create("Tickets")->AddComponent<TicketSystem>();
  for (auto type : {TicketType::GoldKey, TicketType::GreenKey}) {
    auto c = std::make_shared<TicketConfigSO>();
    c->TicketType = type;
    // Both types start from the same cap of 3 and recovery time of 90, so any difference between
    // the rows comes from the product.
    c->MaxQuantity = 3;
    c->RecoverTime = 90;
    tickets->ticketConfigs.push_back(c);
  }
  IAPProduct p;
  p.Category = IAPCategory::TicketPremium;
  p.ProductID = "ticket_premium";
  p.Rewards = {{RewardType::TicketCapacity, static_cast<int>(TicketType::GoldKey), 6},
               {RewardType::TicketRecharge, static_cast<int>(TicketType::GreenKey), 45}};
  // push_back copies the product, so its rewards have to be complete by now.
  catalogue_->IAPProductList.push_back(p);
  auto* view = Card<TicketPremiumContent>("TicketDetail", [&](TicketPremiumContent& v, eng::GameObject* go) {
    eng::GameObject* rows = Node("Rows", go);
    v.ticketPremiumContent = Rect(rows);
    v.ticketPremiumContentRectTransform = Rect(rows);
    // A child that is already there before the rows; it must not be counted among them.
    Node("Header", rows);
    eng::GameObject* row = Node("Row", go);
    auto* r = row->AddComponent<MaxDailyTicketContent>().Get();
    r->oldTicketNumText = Label("Old", row);
    r->newTicketNumText = Label("New", row);
    // The template stays inactive, and the rows in ticketCapRows are made from it.
    row->SetActive(false);
    v.maxDailyTicketContentTemplate = r;
    v.coinGainWhenBuyText = Label("Coins", go);
    v.oldCountDowntimeText = Label("OldTime", go);
    v.newCountDowntimeText = Label("NewTime", go);
  });
  ShopOpens();
  ASSERT_EQ(view->ticketCapRows.size(), 2u);
  // The old caps are asked of the ticket system and not written as 3, so the view is compared with
  // the value in force.
  const int oldGold = tickets->GetMaxQuantity(TicketType::GoldKey);
  const int oldGreen = tickets->GetMaxQuantity(TicketType::GreenKey);
  EXPECT_EQ(view->ticketCapRows[0]->oldTicketNumText->text(), std::to_string(oldGold));
  EXPECT_EQ(view->ticketCapRows[0]->newTicketNumText->text(), "6");
  EXPECT_EQ(view->ticketCapRows[1]->newTicketNumText->text(), std::to_string(oldGreen)) << "only a recharge: the cap stays";
  // With no token reward the text is emptied, not left at "editor".
  EXPECT_EQ(view->coinGainWhenBuyText->text(), "") << "no token reward";
  EXPECT_EQ(view->newCountDowntimeText->text(), "45m");
  EXPECT_NE(view->oldCountDowntimeText->text(), "editor");
  // Opening again must fill the same two rows; adding new ones would leave four.
  ShopOpens();
  EXPECT_EQ(view->ticketCapRows.size(), 2u) << "rows are reused";
}

TEST_F(ShopPremiumTest, AHeartObjectShowsFromTheFirstShopOpeningAfterTheHeartsUnlock) {
  // Moves the unlock to era 3, one past the player's. The value is static and outlives the test,
  // so the last line puts the built-in one back. A failed ASSERT in between would return early and
  // skip that.
  RemoteConfigDatas::StartHeartSystemLevelValue = R"({"TimelineId":1,"EraId":3})";
  eng::GameObject::Create("Hearts")->AddComponent<HeartSystem>();
  auto* pack = Card<HeartRelativePack>("Hearts", [](HeartRelativePack&, eng::GameObject*) {});
  Step();
  EXPECT_FALSE(Shown(pack)) << "hearts locked at timeline 1, era 2";
  DataManager::PlayerData->LevelSaveData->EraId = 3;
  // Reaching the era shows nothing yet; the object looks again only when the shop opens.
  EXPECT_FALSE(Shown(pack));
  ShopOpens();
  EXPECT_TRUE(Shown(pack));
  // The era goes back below the unlock to prove that the object never hides again once it has
  // shown.
  DataManager::PlayerData->LevelSaveData->EraId = 1;
  ShopOpens();
  EXPECT_TRUE(Shown(pack)) << "once shown it stays";
  RemoteConfigDatas::StartHeartSystemLevelValue = RemoteConfigDatas::Builtin::StartHeartSystemLevel;
}

}  // namespace
