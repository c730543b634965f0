// The shop's bundle section: cards that leave once bought (by their grant, by a sibling, or
// at the next opening), the section title, the lock overlay, and the currency cards' amounts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/shell/TextUtility.h"
#include "tests/ui/screens/shop/ShopCardFixture.h"
#include "ui/screens/shop/ShopBundle.h"
#include "ui/screens/shop/ShopCurrencyPack.h"

namespace {

using namespace shop_test;
using ShopBundleTest = ShopCardFixture;

// Each case buys one product before the card exists, through a grant while it shows, or unseen
// until the shop next opens. A card with no requirement stays whatever is bought. One with a
// requirement leaves for that product and for its own, even when its own is not listed.
TEST_F(ShopBundleTest, BundleCardsLeaveTheShopOnlyWhenTheirRequirementIsBought) {
  enum class When { BeforeCreation, ByItsGrant, ElsewhereThenShopOpens };
  struct Case {
    const char* name;
    std::vector<IAPCategory> required;
    IAPCategory bought;
    When when;
    bool shownAfter;
  };
  const Case cases[] = {
      {"no requirement: bought, stays to be bought again", {}, kStarter, When::ByItsGrant, true},
      {"no requirement: bought before, still shown", {}, kStarter, When::BeforeCreation, true},
      {"own product bought before the shop", {kStarter}, kStarter, When::BeforeCreation, false},
      {"a required product bought before the shop", {kEnergyGem}, kEnergyGem, When::BeforeCreation, false},
      {"own product granted while shown", {kEnergyGem}, kStarter, When::ByItsGrant, false},
      {"a required product granted while shown", {kEnergyGem}, kEnergyGem, When::ByItsGrant, false},
      {"bought elsewhere, gone at the next opening", {kEnergyGem}, kEnergyGem, When::ElsewhereThenShopOpens, false},
      {"an unrelated product bought", {kEnergyGem}, kPetBundle, When::ByItsGrant, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh player drops the purchases recorded by the case before, which would otherwise hide
    // this case's card at creation.
    testing_support::InstallFreshPlayer(1, 1, 2);
    const std::string bought = catalogue_->GetIAPProductByCategory(c.bought)->ProductID;
    // The record has to exist before Card() wakes the component, since this case tests the check
    // made at set-up.
    if (c.when == When::BeforeCreation) Bought(bought);
    auto* card = Card<ProductBundleBase>("Bundle", [&](ProductBundleBase& b, eng::GameObject*) {
      b.category = kStarter;
      b.productRequired = c.required;
    });
    EXPECT_TRUE(card->IsInitData());
    if (c.when == When::BeforeCreation && !c.shownAfter) {
      EXPECT_FALSE(Shown(card));
      EXPECT_EQ(pm_->RewardActionCount("starter"), 0u) << "a card hidden at creation never registers";
    }
    // Grant records the purchase, runs the product's actions and raises the bus event, so the card
    // can react at once. Bought, used below, only adds the record.
    if (c.when == When::ByItsGrant) Grant(c.bought);
    if (c.when == When::ElsewhereThenShopOpens) {
      Bought(bought);
      EXPECT_TRUE(Shown(card)) << "nothing told the card yet";
      ShopOpens();
    }
    EXPECT_EQ(Shown(card), c.shownAfter);
    if (!c.shownAfter) {
      // A card may wait on its own product as well as on the required one, so both counts are
      // added and must come to 0.
      EXPECT_EQ(pm_->RewardActionCount("starter") + pm_->RewardActionCount("energy_gem"), 0u)
          << "a hidden card waits for nothing";
      ShopOpens();
      EXPECT_FALSE(Shown(card)) << "a hidden bundle never returns";
    }
    // Destroyed inside the loop so that its actions don't stay registered and upset the counts of
    // the next case.
    eng::GameObject::DestroyImmediate(card->gameObject());
  }
}

// A destroyed card must withdraw its actions from the purchase manager and its handler from the
// shop-opening event, or the later calls would reach a dead object.
TEST_F(ShopBundleTest, ADestroyedBundleIsNeverCalledBackByALaterGrant) {
  auto* card = Card<ShopBundlePack>("Bundle", [&](ShopBundlePack& b, eng::GameObject*) {
    b.category = kStarter;
    b.productRequired = {kEnergyGem};
    // Both products are now named twice: kStarter as category and sibling, kEnergyGem as
    // requirement and sibling. The counts below still expect one action per product, so duplicates
    // must not register twice.
    b.siblingRequirement.requiredCategories = {kStarter, kEnergyGem};
  });
  ASSERT_TRUE(Shown(card));
  EXPECT_EQ(pm_->RewardActionCount("starter"), 1u);
  EXPECT_EQ(pm_->RewardActionCount("energy_gem"), 1u);
  eng::GameObject::DestroyImmediate(card->gameObject());
  EXPECT_EQ(pm_->RewardActionCount("starter"), 0u);
  EXPECT_EQ(pm_->RewardActionCount("energy_gem"), 0u);
  Grant(kEnergyGem);  // reaches no card
  ShopOpens();
}

// Covers the three ways a group is settled for a card: by a grant while it shows, by a record
// found at the next opening, and by a record found at its creation.
TEST_F(ShopBundleTest, ASiblingBundleLeavesOnceAPurchaseSettlesItsGroup) {
  // Two bundles of one group: buying either settles both.
  auto sibling = [&](IAPCategory own) {
    // The two cards share their required categories and their group and differ only in the product
    // they sell.
    return Card<ShopBundlePack>("Bundle", [&](ShopBundlePack& b, eng::GameObject*) {
      b.category = own;
      b.siblingRequirement.requiredCategories = {kStarter, kEnergyGem};
      b.siblingRequirement.siblingGroups = {SiblingPackGroup{{kStarter, kEnergyGem}}};
    });
  };
  auto* starter = sibling(kStarter);
  auto* energyGem = sibling(kEnergyGem);
  ASSERT_TRUE(Shown(starter) && Shown(energyGem));
  Grant(kPetBundle);
  EXPECT_TRUE(Shown(starter) && Shown(energyGem)) << "another product settles nothing";
  Grant(kEnergyGem);
  EXPECT_FALSE(Shown(starter)) << "its sibling was bought";
  EXPECT_FALSE(Shown(energyGem));
  EXPECT_EQ(pm_->RewardActionCount("starter"), 0u);

  // Settled elsewhere: a new card leaves at once, one made before at the next opening.
  testing_support::InstallFreshPlayer(1, 1, 2);
  // The new player has bought nothing, so this card shows at first although the same group was
  // settled for the player before.
  auto* before = sibling(kStarter);
  Bought("starter");
  EXPECT_TRUE(Shown(before));
  ShopOpens();
  EXPECT_FALSE(Shown(before));
  // Only "starter" is recorded, so this energy-gem card is hidden at set-up by its sibling's
  // purchase and not by its own.
  EXPECT_FALSE(Shown(sibling(kEnergyGem)));
}

// The starter product has two rewards, 1200 gems and 40 energy, and the texts are filled in that
// order, with a thousands separator.
TEST_F(ShopBundleTest, RewardTextsAreWrittenOnlyWhenTheyMatchTheRewards) {
  eng::Text *gems = nullptr, *energy = nullptr, *name = nullptr;
  Card<ShopBundlePack>("Bundle", [&](ShopBundlePack& b, eng::GameObject* go) {
    b.category = kStarter;
    gems = Label("Gems", go);
    energy = Label("Energy", go);
    name = Label("Name", go);
    b.nameTxt = name;
    b.rewardAmountTxts = {gems, energy};
  });
  EXPECT_EQ(gems->text(), "1,200");
  EXPECT_EQ(energy->text(), "40");
  EXPECT_EQ(name->text(), TextUtility::GetI2("name_starter"));

  eng::Text* only = nullptr;
  Card<ShopBundlePack>("Short", [&](ShopBundlePack& b, eng::GameObject* go) {
    // One text for two rewards is a mismatch, so none is written, not even the first. The label
    // keeps "editor", the default that Label gives it.
    b.category = kStarter;  // two rewards, one text
    only = Label("Gems", go);
    b.rewardAmountTxts = {only};
  });
  EXPECT_EQ(only->text(), "editor");
}

// Without a group the title needs both products bought before it hides. With the two in one
// sibling group, a single purchase counts for both. The separator has to follow the title in every
// case.
TEST_F(ShopBundleTest, TheBundleTitleHidesWithItsSeparatorOnceNothingIsLeftToSell) {
  struct Case { const char* name; std::vector<SiblingPackGroup> groups; std::vector<IAPCategory> buys; bool shown; };
  const Case cases[] = {
      {"nothing bought", {}, {}, true},
      {"one of two bought", {}, {kStarter}, true},
      {"both bought", {}, {kStarter, kEnergyGem}, false},
      {"one of a sibling pair bought", {SiblingPackGroup{{kStarter, kEnergyGem}}}, {kEnergyGem}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::InstallFreshPlayer(1, 1, 2);
    eng::GameObject* separator = Node("Separator", canvas);
    auto* title = Card<ShopBundleTitle>("BundleTitle", [&](ShopBundleTitle& t, eng::GameObject*) {
      t.packRequirement.requiredCategories = {kStarter, kEnergyGem};
      t.packRequirement.siblingGroups = c.groups;
      t.seperator = separator;
    });
    ShopOpens();
    EXPECT_TRUE(Shown(title));
    // The last grant re-checks the title at once; the rest arrive unseen, for the opening.
    for (std::size_t i = 0; i + 1 < c.buys.size(); ++i) Bought(catalogue_->GetIAPProductByCategory(c.buys[i])->ProductID);
    // For {kStarter, kEnergyGem} the loop only records kStarter, and this line grants kEnergyGem.
    // The check keeps back() from being called on an empty list.
    if (!c.buys.empty()) Grant(c.buys.back());
    EXPECT_EQ(Shown(title), c.shown);
    EXPECT_EQ(separator->activeSelf(), c.shown);
    // A second opening must not bring a hidden title back, nor hide one that still has something
    // to sell.
    ShopOpens();
    EXPECT_EQ(Shown(title), c.shown);
    eng::GameObject::DestroyImmediate(title->gameObject());
    eng::GameObject::DestroyImmediate(separator);
    EXPECT_EQ(pm_->RewardActionCount("starter"), 0u) << "a destroyed title is withdrawn";
  }
}

// The overlay is judged against the player's era: at era 1 the shop function is still locked, at
// era 2 it is open.
TEST_F(ShopBundleTest, TheLockOverlayNamesTheUnlockEraUntilTheFeatureOpens) {
  // The shop opens at timeline 1, era 2.
  DataManager::PlayerData->LevelSaveData->EraId = 1;
  eng::Text* text = nullptr;
  auto* lock = Card<ShopBundleLockItem>("Lock", [&](ShopBundleLockItem& l, eng::GameObject* go) {
    l.functionLock = FunctionLock::Shop;
    text = Label("Text", go);
    l.TxtLock = text;
  });
  Step();
  EXPECT_TRUE(Shown(lock));
  const ConfigHolder* holder = ConfigHolder::Instance();
  // The expected era name is read from the loaded configuration, so the test follows the tables if
  // the unlock era's name changes.
  const std::string era = TextUtility::GetI2(holder->GetEraName(1, holder->GetLockFunctionData(FunctionLock::Shop)->EraUnlock));
  EXPECT_EQ(text->text(), TextUtility::GetI2Format("pack_unlock_until_era", {era}));
  // A left-over "{0}" would mean that the era name was never put into the translated text.
  EXPECT_EQ(text->text().find("{0}"), std::string::npos);

  DataManager::PlayerData->LevelSaveData->EraId = 2;
  // The overlay is expected to leave once the shop opens, so the era is changed first and the
  // event raised after it.
  ShopOpens();
  EXPECT_FALSE(Shown(lock));
}

// The skip8 product lists 9 gems before its 8 skip-ads, so "8" proves that the card looks for its
// reward by type and not by taking the first.
TEST_F(ShopBundleTest, CurrencyCardsShowTheAmountOfTheirOwnKind) {
  eng::Text *skip = nullptr, *tokens = nullptr;
  Card<ShopSkipAdsPack>("Skip", [&](ShopSkipAdsPack& p, eng::GameObject* go) {
    p.category = IAPCategory::SkipAds8;
    skip = Label("Amount", go);
    p.skipAdsAmountTxt = skip;
  });
  Card<ShopChallengeTokenPack>("Tokens", [&](ShopChallengeTokenPack& p, eng::GameObject* go) {
    p.category = IAPCategory::ChallengeTokenPack1;
    tokens = Label("Amount", go);
    p.tokenAmountTxt = tokens;
  });
  EXPECT_EQ(skip->text(), "8") << "the skip-ads reward, not the gems before it";
  EXPECT_EQ(tokens->text(), "2,500");
}

}  // namespace
