// The remove-ads card (shown from the forced-ads start point until ads are removed) and the
// ticket cards' rows.
#include <gtest/gtest.h>

#include "services/RemoteConfigDatas.h"
#include "tests/ui/screens/shop/ShopCardFixture.h"
#include "ui/screens/currency/TicketSystem.h"
#include "ui/screens/shop/RemoveAdsItem.h"
#include "ui/screens/shop/ShopCurrencyPack.h"

namespace {

using namespace shop_test;
using ShopRemoveAdsTest = ShopCardFixture;

// One card instance goes through the whole test, looking again at each ShopOpens after the saved
// position has been changed. The loop therefore also shows that a hidden card can come back. The
// purchase part that follows runs in the other direction: once ads are removed, no position brings
// the card back.
TEST_F(ShopRemoveAdsTest, TheRemoveAdsCardShowsFromTheForcedAdsStartUntilAdsAreRemoved) {
  // The built-in start point: timeline 1, era 2.
  auto* item = Card<RemoveAdsItem>("RemoveAds", [](RemoveAdsItem& r, eng::GameObject*) {
    r.category = IAPCategory::RemoveAds;
    r.productRequired = {IAPCategory::RemoveAds};
  });
  Step();
  struct Case { const char* name; int timeline, era; bool shown; };
  const Case cases[] = {
      {"before the start point", 1, 1, false},
      {"at the start point", 1, 2, true},
      {"a later timeline, era 1", 2, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Timeline is compared before era: 2/1 counts as past the start point 1/2 although its era is
    // lower.
    DataManager::PlayerData->LevelSaveData->TimeLineIdDisplay = c.timeline;
    DataManager::PlayerData->LevelSaveData->EraId = c.era;
    ShopOpens();
    EXPECT_EQ(Shown(item), c.shown);
  }
  // The card may be hidden for its level when the grant arrives: it still hears it.
  DataManager::PlayerData->LevelSaveData->EraId = 1;
  ShopOpens();
  // The flag has to be set before Grant, because the card must be hidden straight after it, with
  // no ShopOpens in between.
  DataManager::PlayerData->RemoveImperativeAds = true;  // what the grant records
  Grant(IAPCategory::RemoveAds);
  EXPECT_FALSE(Shown(item));
  EXPECT_EQ(pm_->RewardActionCount("remove_ads"), 0u) << "bought: it waits for nothing";
  DataManager::PlayerData->LevelSaveData->EraId = 3;
  // The timeline is still 2 from the last case, so era 3 lies well past the start point and only
  // the removal flag can keep the card hidden.
  ShopOpens();
  EXPECT_FALSE(Shown(item)) << "removed ads: hidden for good";
}

TEST_F(ShopRemoveAdsTest, TicketCardsBuildOneRowPerConfiguredTicketRewardOnce) {
  auto tickets = eng::GameObject::Create("Tickets")->AddComponent<TicketSystem>();
  // Configured as gold then green, while the product lists green before gold, so the row order
  // checked below can only come from the rewards.
  for (auto [type, icon] : {std::pair{TicketType::GoldKey, "sprites/tickets/GoldKey"}, {TicketType::GreenKey, "sprites/tickets/GreenKey"}}) {
    auto c = std::make_shared<TicketConfigSO>();
    c->TicketType = type;
    c->Icon = AssetAddress{icon};
    tickets->ticketConfigs.push_back(c);
  }
  IAPProduct p;
  p.Category = IAPCategory::TicketPack1;
  p.ProductID = "tickets";
  p.Rewards = {{RewardType::Ticket, static_cast<int>(TicketType::GreenKey), 15},
               {RewardType::Gem, 0, 100},
               {RewardType::Ticket, 7, 3},  // no such ticket
               {RewardType::Ticket, static_cast<int>(TicketType::GoldKey), 1200}};
  // Of the four rewards, the gems are no ticket and ticket 7 has no config, which leaves two rows:
  // 15 and 1,200.
  catalogue_->IAPProductList.push_back(p);
  auto* card = Card<ShopTicketPack>("Tickets", [&](ShopTicketPack& t, eng::GameObject* go) {
    t.category = IAPCategory::TicketPack1;
    eng::GameObject* rows = Node("Rows", go);
    t.ticketRewardContainer = Rect(rows);
    eng::GameObject* row = Node("Row", rows);
    auto* item = row->AddComponent<ShopTicketRewardItem>().Get();
    item->quantityTxt = Label("Quantity", row);
    // The template row is switched off, so a row built from it has to be switched on; the
    // activeSelf check covers that.
    row->SetActive(false);
    t.ticketRewardItemTemplate = item;
  });
  ASSERT_EQ(card->ticketRows.size(), 2u);
  EXPECT_EQ(card->activeRowCount, 2);
  EXPECT_EQ(card->ticketRows[0]->quantityTxt->text(), "15") << "reward order";
  EXPECT_EQ(card->ticketRows[1]->quantityTxt->text(), "1,200");
  EXPECT_TRUE(card->ticketRows[0]->gameObject()->activeSelf());

  // Switched to another product later: the rows stay as built.
  card->SetCategory(IAPCategory::Gem1000);
  card->RefreshData();
  EXPECT_EQ(card->ticketRows.size(), 2u);
  EXPECT_EQ(card->ticketRows[0]->quantityTxt->text(), "15");
}

}  // namespace
