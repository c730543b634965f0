// Shop section titles that leave once everything they announce is bought, the remove-ads
// title that follows the interstitial level, and the restore button.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/RemoteConfigDatas.h"
#include "tests/ui/screens/shop/ShopCardFixture.h"
#include "ui/screens/shop/ShopTitleBase.h"

namespace {

using namespace shop_test;

// The fixture lets a title be judged at a chosen position. At writes the saved timeline and era,
// and ShopOpens makes the title look at them. TearDown puts back the interstitial level and the
// reachability flag, which are static and would otherwise carry over into later tests.
class ShopTitleTest : public ShopCardFixture {
 protected:
  void TearDown() override {
    RemoteConfigDatas::LevelShowInterAdsAndroidValue = RemoteConfigDatas::Builtin::LevelShowInterAdsAndroid;
    eng::Application::SetInternetReachable(true);
    ShopCardFixture::TearDown();
  }
  void At(int timelineDisplay, int era) {
    DataManager::PlayerData->LevelSaveData->TimeLineIdDisplay = timelineDisplay;
    DataManager::PlayerData->LevelSaveData->EraId = era;
  }
};

TEST_F(ShopTitleTest, ATitleHidesForGoodOnceAllItsProductsAreBought) {
  // Bought before the shop: hidden when it starts, never registered.
  Bought("starter");
  Bought("energy_gem");
  // Both purchases are on record before the title exists, so it has to hide by itself at start,
  // without a Grant or ShopOpens.
  auto* gone = Card<ShopTitleBase>("Title", [](ShopTitleBase& t, eng::GameObject*) { t.categoryRequired = {kStarter, kEnergyGem}; });
  Step();
  EXPECT_FALSE(Shown(gone));

  // A fresh player has no purchases, so the second title starts visible.
  testing_support::InstallFreshPlayer(1, 1, 2);
  auto* title = Card<ShopTitleBase>("Title", [](ShopTitleBase& t, eng::GameObject*) { t.categoryRequired = {kStarter, kEnergyGem}; });
  Step();
  Grant(kStarter);
  EXPECT_TRUE(Shown(title)) << "one of two bought";
  // Bought only writes the transaction and raises no event, so the title keeps its old state until
  // the next opening.
  Bought("energy_gem");
  EXPECT_TRUE(Shown(title)) << "bought unseen";
  ShopOpens();
  EXPECT_FALSE(Shown(title)) << "the opening re-checks";
  // Nothing is owned any more, yet the title stays hidden: hiding is one-way and is not worked out
  // anew from the record.
  testing_support::InstallFreshPlayer(1, 1, 2);
  ShopOpens();
  EXPECT_FALSE(Shown(title)) << "withdrawn: it stays hidden";

  // With an empty list, "all bought" would hold trivially, so a title without categories must be
  // treated as one that never hides.
  auto* always = Card<ShopTitleBase>("Title", [](ShopTitleBase&, eng::GameObject*) {});
  Step();
  Grant(kStarter);
  ShopOpens();
  EXPECT_TRUE(Shown(always)) << "a title that announces nothing stays";
}

TEST_F(ShopTitleTest, TheRemoveAdsTitleShowsFromTheInterstitialLevelUntilAdsAreRemoved) {
  // The timeline decides first and the era counts only within the same timeline: 1/5 is too early,
  // 3/1 is late enough.
  RemoteConfigDatas::LevelShowInterAdsAndroidValue = R"({"TimelineId":2,"EraId":3})";
  struct Case { const char* name; int timeline, era; bool shown; };
  const Case cases[] = {
      {"an earlier timeline", 1, 5, false},
      {"the timeline, an earlier era", 2, 2, false},
      {"the timeline and era", 2, 3, true},
      {"a later timeline, an earlier era", 3, 1, true},
  };
  // The separator hangs on the canvas, not under the title, so hiding the title does not hide it;
  // the title has to switch it as well.
  eng::GameObject* separator = Node("Separator", canvas);
  auto* title = Card<ShopTitleAds>("AdsTitle", [&](ShopTitleAds& t, eng::GameObject*) {
    t.categoryRequired = {IAPCategory::RemoveAds};
    t.seperator = separator;
  });
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    At(c.timeline, c.era);
    ShopOpens();
    EXPECT_EQ(Shown(title), c.shown);
    EXPECT_EQ(separator->activeSelf(), c.shown);
  }
  // Position 3/1 was shown in the loop, so only the removal flag can explain the hiding.
  At(3, 1);
  DataManager::PlayerData->RemoveImperativeAds = true;
  ShopOpens();
  EXPECT_FALSE(Shown(title)) << "ads removed";
  EXPECT_FALSE(separator->activeSelf());

  // A title made after the removal hides when created, separator too.
  eng::GameObject* separator2 = Node("Separator2", canvas);
  auto* later = Card<ShopTitleAds>("AdsTitle2", [&](ShopTitleAds& t, eng::GameObject*) { t.seperator = separator2; });
  EXPECT_FALSE(Shown(later));
  EXPECT_FALSE(separator2->activeSelf());
}

TEST_F(ShopTitleTest, TheRestoreButtonHidesAndAsksTheStoreOnlyWhenOnline) {
  int restores = 0;
  // The handler captures a local by reference, so it is removed at the end of the test, before
  // that local goes away.
  auto id = GameEventBus::OnRestorePurchases.Add(kUnowned, [&] { ++restores; });
  eng::Button* button = nullptr;
  auto* restore = Card<RestorePurchaseButton>("Restore", [&](RestorePurchaseButton& r, eng::GameObject* go) {
    button = Node("Button", go)->AddComponent<eng::Button>().Get();
    r.restoreButton = button;
  });
  EXPECT_FALSE(Shown(restore)) << "hidden when created";
  // The click event is invoked directly, so it works although the card is hidden.
  button->onClick.Invoke();
  EXPECT_EQ(restores, 1);
  eng::Application::SetInternetReachable(false);
  button->onClick.Invoke();
  EXPECT_EQ(restores, 1) << "offline: the no-internet popup instead";
  GameEventBus::OnRestorePurchases.Remove(id);
}

}  // namespace
