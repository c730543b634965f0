// The shop's starter bundle (shown while the offer rules allow it) and the time-limited pack
// whose counter runs the offer's cooldown down to its last chance, when the bottom bar asks
// before the player leaves the shop.
#include <gtest/gtest.h>

#include <chrono>

#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "tests/ui/screens/shop/ShopCardFixture.h"
#include "ui/screens/menu/BottomNavBlockButton.h"
#include "ui/screens/shop/ShopLimitedItems.h"
#include "ui/screens/shop/offers/OfferPackManager.h"

namespace {

using namespace shop_test;
using namespace std::chrono_literals;

// Adds one starter offer, open from timeline 1, era 2 on the main menu, and a bottom-bar blocker
// whose overlay button shows whether the tabs are blocked.
class ShopLimitedItemsTest : public ShopCardFixture {
 protected:
  void SetUp() override {
    ShopCardFixture::SetUp();
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    DataManager::PlayerData->LevelDisplay = 3;
    auto go = eng::GameObject::Create("Offers");
    // Kept inactive until the offer list is filled, so the manager finds its row when it wakes.
    go->SetActive(false);
    offers = go->AddComponent<OfferPackManager>().Get();
    offers->offerPackSO = std::make_shared<OfferPackSO>();
    OfferPackData row;
    row.iapCategory = kStarter;
    row.condition.appearType = AppearPlaceType::MainMenu;
    row.condition.timelineAppear = 1;
    row.condition.eraAppear = 2;
    // This override gives the countdown its length; the counter test waits 30 minutes and then 31
    // to pass 60.
    row.condition.SetCooldownAfterHideOverride(60);
    offers->offerPackSO->offerPacks.push_back(row);
    go->SetActive(true);
    // The bottom bar's blocker: its overlay button shows while the tabs are blocked.
    auto bar = eng::GameObject::Create("Bar");
    bar->SetActive(false);
    blocker = bar->AddComponent<BottomNavBlockButton>().Get();
    overlay = Node("Overlay", canvas);
    ::BlockToggle pair;
    pair.Button = overlay->AddComponent<eng::Button>().Get();
    blocker->_blockToggles.push_back(pair);
    bar->SetActive(true);
    Step();
    // Switched off by hand after the first step, so that a later Blocked() can only be true
    // because something blocked the bar during the test.
    overlay->SetActive(false);
  }
  bool Blocked() const { return overlay->activeSelf(); }
  void Wait(std::chrono::minutes m) {
    clock_->Advance(m);
    Step();
  }
  // Adds a counter for the starter pack with an empty text. Callers may change its category before
  // the object wakes.
  PackTimeCounter* Counter(eng::GameObject* go) {
    auto* c = go->AddComponent<PackTimeCounter>().Get();
    c->iapCategory = kStarter;
    c->coolDownText = Label("Time", go, "");
    return c;
  }

  OfferPackManager* offers = nullptr;
  BottomNavBlockButton* blocker = nullptr;
  eng::GameObject* overlay = nullptr;
};

// The era moves 2, 1, 2 with an opening after each change, so the item must be able to come back
// when the rules allow it again. A purchase is different and hides it for good.
TEST_F(ShopLimitedItemsTest, TheStarterBundleFollowsTheOfferRulesUntilItIsBought) {
  auto* item = Card<ShopStarterItem>("Starter", [](ShopStarterItem& s, eng::GameObject*) {
    s.category = kStarter;
    s.productRequired = {kStarter};
  });
  ShopOpens();
  EXPECT_TRUE(Shown(item)) << "timeline 1, era 2: the offer may show";
  DataManager::PlayerData->LevelSaveData->EraId = 1;
  ShopOpens();
  EXPECT_FALSE(Shown(item)) << "before the offer's era";
  DataManager::PlayerData->LevelSaveData->EraId = 2;
  ShopOpens();
  ASSERT_TRUE(Shown(item));
  Grant(kStarter);
  EXPECT_FALSE(Shown(item));
  // The offer rules still hold at era 2, so only the recorded purchase can keep the item hidden
  // here.
  ShopOpens();
  EXPECT_FALSE(Shown(item)) << "bought: gone for good";
  EXPECT_EQ(pm_->RewardActionCount("starter"), 0u);
}

TEST_F(ShopLimitedItemsTest, TheCounterRunsToTheLastChanceAndBlocksTheBarOnlyWhileTheShopIsOpen) {
  // The countdown needs a recorded appearance to run from, so it is tracked before the counter
  // exists.
  DataManager::TrackPackAppearance(kStarter);
  PackTimeCounter* counter = nullptr;
  Card<ShopFiniteItem>("Finite", [&](ShopFiniteItem& f, eng::GameObject* go) {
    f.iapCategory = kStarter;
    counter = Counter(Node("Counter", go));
    f.packTimeCounter = counter;
  });
  Step();
  // The shop has to be open before the time runs out, since reaching the last chance blocks the
  // bar only in that state.
  ShopOpens();
  Wait(30min);
  EXPECT_NE(counter->coolDownText->text(), "");
  EXPECT_NE(counter->coolDownText->text(), TextUtility::GetI2("ui_lastchance"));
  EXPECT_FALSE(Blocked());
  // 30 + 31 = 61 minutes, one past the cooldown.
  Wait(31min);
  EXPECT_EQ(counter->coolDownText->text(), TextUtility::GetI2("ui_lastchance"));
  EXPECT_TRUE(Blocked()) << "the countdown ended with the shop open";

  // Already in its last chance: the shop's opening blocks the bar at once.
  blocker->BlockToggle(false);
  ShopOpens();
  EXPECT_TRUE(Blocked());

  // Closing the shop first clears the pending action.
  blocker->BlockToggle(false);
  UIShopLayer::OnCloseLayerAsync.Invoke();
  // The pending action is a callable that must be empty after closing, or it could still block the
  // bar once the player has left.
  EXPECT_FALSE(counter->OnLastTimeAction);
}

TEST_F(ShopLimitedItemsTest, ACounterWithoutItsProductOrRecordStaysOut) {
  eng::GameObject* go = Node("NoProduct", canvas);
  go->SetActive(false);
  auto* c = go->AddComponent<PackTimeCounter>().Get();
  c->iapCategory = IAPCategory::PetBundlePack1;
  // Index 2 is the third product the fixture adds, so this depends on the order of its add()
  // calls. It must be erased before the object wakes and looks it up.
  catalogue_->IAPProductList.erase(catalogue_->IAPProductList.begin() + 2);  // the pet bundle
  go->SetActive(true);
  EXPECT_FALSE(go->activeSelf()) << "no catalogue product";

  eng::GameObject* other = Node("NoRecord", canvas);
  other->SetActive(false);
  PackTimeCounter* noRecord = Counter(other);
  // The product is in the catalogue, but the only offer row is the starter's. In that case the
  // time text is hidden, whereas a missing product switches off the whole object.
  noRecord->iapCategory = kEnergyGem;  // no offer row
  other->SetActive(true);
  Step();
  EXPECT_FALSE(noRecord->coolDownText->gameObject()->activeSelf());
}

}  // namespace
