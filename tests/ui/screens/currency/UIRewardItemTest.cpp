/*
 * Checks reward cells at two levels: the static rules for gem size and quantity text, and a live
 * cell taken from an asset, whose sprites, text and marks are read back after setup. The live
 * tests fetch a cell and call SetupData before reading it, since a cell keeps what earlier calls
 * left. The last test uses no cell: it looks up rows in the loaded reward table and resolves their
 * sprite addresses in the sprite library.
 */
#include "ui/screens/currency/UIRewardItem.h"

#include <gtest/gtest.h>

#include "CurrencyFixture.h"
#include "data/config/ConfigHolder.h"
#include "data/config/RewardItemSO.h"
#include "engine/ui/Image.h"
#include "engine/ui/sprite/SpriteLibrary.h"
#include "engine/ui/Text.h"

namespace {

using currency_test::CurrencyFixture;

class RewardCellTest : public CurrencyFixture {
 protected:
  // Gives null when the asset has no Template child or that child carries no UIRewardItem.
  UIRewardItem* Cell() {
    eng::GameObject* go = FromAsset("ui/overlays/RewardFly");
    eng::Transform* t = go->transform()->Find("Template");
    return t ? t->gameObject()->GetComponent<UIRewardItem>() : nullptr;
  }
  // A missing image and an image without a sprite both read as "-", so a case can expect an empty
  // icon as a plain string.
  static std::string SpriteOf(const eng::Ref<eng::Image>& image) {
    return image && image->sprite() ? image->sprite()->name() : "-";
  }
};

TEST(RewardCellRules, GemSizeFollowsTheQuantityOnlyInTheOrdinaryAndGemPackContexts) {
  // The quantities sit on the edges: 2999 gives size 1, 3000 gives 2 and 10000 gives 3. The
  // EnergyPack and PetPack cases give 2 for 10000 and for 1, so quantity doesn't move them.
  const struct {
    int quantity;
    RewardItemType context;
    int size;
  } cases[] = {{2999, RewardItemType::Other, 1},   {3000, RewardItemType::Other, 2},   {9999, RewardItemType::GemPack, 2},
               {10000, RewardItemType::Other, 3},  {10000, RewardItemType::EnergyPack, 2}, {1, RewardItemType::PetPack, 2},
               {0, RewardItemType::GemPack, 1}};
  for (auto c : cases) EXPECT_EQ(UIRewardItem::GemSize(c.quantity, c.context), c.size) << c.quantity;
}

TEST(RewardCellRules, QuantitiesAreWholeNumbersWithThousandsSeparators) {
  EXPECT_EQ(UIRewardItem::FormatQuantity(0), "0");
  EXPECT_EQ(UIRewardItem::FormatQuantity(999), "999");
  EXPECT_EQ(UIRewardItem::FormatQuantity(12500), "12,500");
  EXPECT_EQ(UIRewardItem::FormatQuantity(2000000000), "2,000,000,000");
  // The sign takes no part in the grouping: the digits 1500 split as 1,500 behind the minus.
  EXPECT_EQ(UIRewardItem::FormatQuantity(-1500), "-1,500");
}

TEST_F(RewardCellTest, IconBackgroundTextAndSparkleComeFromTheVisualTablePerKind) {
  UIRewardItem* cell = Cell();
  ASSERT_NE(cell, nullptr);
  // The gem rewards all carry id 0, so the number in their icon comes from GemSize: 10000 picks
  // Gem_3, but Gem_2 in the EnergyPack context. Ticket 1 picks its icon by its own id.
  const struct {
    RewardItem reward;
    RewardItemType context;
    const char* icon;
    const char* bg;
    const char* text;
    bool sparkle;
  } cases[] = {
      {{RewardType::Gem, 0, 3500}, RewardItemType::Other, "Gem_2", "bg_rare", "3,500", true},
      {{RewardType::Gem, 0, 10000}, RewardItemType::Other, "Gem_3", "bg_rare", "10,000", true},
      {{RewardType::Gem, 0, 10000}, RewardItemType::EnergyPack, "Gem_2", "bg_rare", "10,000", true},
      {{RewardType::Cash, 0, 12500}, RewardItemType::Other, "Cash", "bg_default", "12,500", false},
      // Kinds keyed by type alone: another item id has no icon of its own, the background stays the kind's.
      {{RewardType::SkipAds, 7, 1}, RewardItemType::Other, "-", "bg_default", "1", false},
      {{RewardType::Trophy, 0, 3}, RewardItemType::Other, "Trophy", "bg_gold", "3", true},
      {{RewardType::BPKey, 0, 1}, RewardItemType::Other, "BPKey", "bg_gold", "1", true},
      {{RewardType::Gun, 4, 1}, RewardItemType::Other, "Gun", "bg_epic", "1", false},
      {{RewardType::Ticket, 1, 2}, RewardItemType::Other, "Ticket_1", "bg_default", "2", false},
      {{RewardType::PetFragment, 3, 20}, RewardItemType::PetPack, "PetFragment", "bg_epic", "20", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(eng::EnumName(c.reward.RewardType)) + " " + c.text);
    // One cell serves every row, so each setup must also undo the last: Cash has to switch off the
    // gem's sparkle, and SkipAds has to clear the Cash icon.
    cell->SetupData(c.reward, c.context);
    EXPECT_EQ(cell->ThisItemType, c.reward.RewardType);
    EXPECT_EQ(cell->Quantity, c.reward.Quantity);
    EXPECT_EQ(SpriteOf(cell->iconImg), c.icon);
    EXPECT_EQ(SpriteOf(cell->bgImage), c.bg);
    EXPECT_EQ(cell->quantityText->text(), c.text);
    EXPECT_EQ(cell->particle->activeSelf(), c.sparkle);
  }
}

TEST_F(RewardCellTest, UnknownEntriesLeaveTheIconEmptyAndTheBackgroundAsItWas) {
  UIRewardItem* cell = Cell();
  // Gives the cell a known background, bg_rare, for the failed lookup to leave in place.
  cell->SetupData({RewardType::Gem, 0, 5});
  cell->SetupData({RewardType::Frame, 999, 1});  // no such frame in the table
  EXPECT_EQ(SpriteOf(cell->iconImg), "-");
  EXPECT_EQ(SpriteOf(cell->bgImage), "bg_rare");
  // An empty reward changes nothing.
  cell->SetupData({RewardType::None, 0, 42});
  // Type and text still belong to the Frame reward: "1", not "42".
  EXPECT_EQ(cell->ThisItemType, RewardType::Frame);
  EXPECT_EQ(cell->quantityText->text(), "1");
}

TEST_F(RewardCellTest, SetupQuantityRewritesOnlyTheTextAndTheMarksToggle) {
  UIRewardItem* cell = Cell();
  cell->SetupData({RewardType::Cash, 0, 120});
  // Shown and stored amounts part here: the text reads 0 while Quantity keeps the 120 from
  // SetupData.
  cell->SetupQuantity(0);
  EXPECT_EQ(cell->quantityText->text(), "0");
  EXPECT_EQ(cell->Quantity, 120);
  cell->SetClaimed(true);
  cell->SetPremiumLocked(true);
  // Checked after both setters have run, so neither mark may hide the other.
  EXPECT_TRUE(cell->rewardedLock->activeSelf());
  EXPECT_TRUE(cell->premiumLock->activeSelf());
  cell->SetClaimed(false);
  EXPECT_FALSE(cell->rewardedLock->activeSelf());
}

TEST_F(RewardCellTest, EveryRewardKindTheDefaultContentGrantsHasAnIconAndABackground) {
  auto table = world_->Service<ConfigService>().FirstLoaded<RewardItemSO>();
  ASSERT_TRUE(table);
  // Gems are keyed 1 to 3, the sizes GemSize returns in the cases above. The list is written by
  // hand, so a newly granted kind is covered only once it is added here.
  std::vector<std::pair<RewardType, int>> keys = {
      {RewardType::Cash, 0},   {RewardType::RemoveAds, 0},      {RewardType::Gem, 1},
      {RewardType::Gem, 2},    {RewardType::Gem, 3},            {RewardType::Energy, 0},
      {RewardType::Trophy, 0}, {RewardType::BPKey, 0},          {RewardType::SkipAds, 0},
      {RewardType::Ticket, 0}, {RewardType::Ticket, 1},         {RewardType::ChallengeToken, 0},
      {RewardType::PetFeed, 0}, {RewardType::PetEgg, 0},        {RewardType::PetSlot, 0},
      {RewardType::ArenaPass, 0}, {RewardType::EnergyCapacity, 0}, {RewardType::TicketRecharge, 0}};
  for (int id = 0; id < 12; ++id) keys.push_back({RewardType::Avatar, id});
  for (int id = 1; id <= 6; ++id) keys.push_back({RewardType::Gun, id});
  for (int id = 1; id <= 7; ++id) keys.push_back({RewardType::PetFragment, id});
  for (auto [type, id] : keys) {
    const RewardItemSOData* row = table->GetRewardItem(type, id);
    // Stops at the first missing row because the row is dereferenced next; missing sprites only
    // record a failure, so the loop goes on to the other keys.
    ASSERT_NE(row, nullptr) << eng::EnumName(type) << " " << id;
    EXPECT_TRUE(eng::SpriteLibrary::Instance().Find(row->Icon.Address)) << row->Icon.Address;
    EXPECT_TRUE(eng::SpriteLibrary::Instance().Find(row->BgSprite.Address)) << row->BgSprite.Address;
  }
}

}  // namespace
