// The main menu's badge rules: free gems by the last claim, prices tested part by part, the ads
// state of a hero, and a rule recomputed at every main-menu initialisation.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "MenuFixture.h"
#include "data/config/LockFunctionConfigSO.h"
#include "framework/services/DateTimeHelper.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/screens/menu/MainMenuNotify.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

namespace {

using K = NotifyKeyName;

class MainMenuNotifyTest : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    badges = eng::GameObject::Create("Badges")->AddComponent<NotifyFactory>().Get();
    for (K key : {K::FreeGem, K::SummonPet, K::HeroAds, K::HeroUpgradable, K::HeroPurchasable, K::BattlePass})
      badges->RegisterNotify(key, ActionHandlerKey::User(this, static_cast<std::uintptr_t>(key)), [this, key](bool on) { seen[key] = on; }, nullptr);
    record().Currency->Gem = 50;
    record().Currency->Cash = 500;
    record().Currency->Trophy = 5;
  }
  void TearDown() override {
    for (K key : {K::FreeGem, K::SummonPet, K::HeroAds, K::HeroUpgradable, K::HeroPurchasable, K::BattlePass})
      badges->UnregisterNotify(key, ActionHandlerKey::User(this, static_cast<std::uintptr_t>(key)));
    MenuFixture::TearDown();
  }
  void MoveUnlock(FunctionLock feature, int timeline, int era) {
    auto locks = std::make_shared<LockFunctionConfigSO>(*holder().LockFunctionConfigSO);
    for (auto& row : locks->LockFunctionDatas)
      if (row.FunctionName == feature) row.TimeLineUnlock = timeline, row.EraUnlock = era;
    holder().LockFunctionConfigSO = locks;
  }
  // The badges raised by one main-menu initialisation ("?" when not raised).
  std::map<K, bool> Raised() {
    seen.clear();
    UIMainMenuLayer::OnLayerInit.Invoke();
    Step(2);
    return seen;
  }
  NotifyFactory* badges = nullptr;
  std::map<K, bool> seen;
};

TEST_F(MainMenuNotifyTest, FreeGemsFollowTheLastClaimOnceTheShopIsOpen) {
  auto* rules = eng::GameObject::Create("MainMenuNotify")->AddComponent<MainMenuNotify>().Get();
  Step(3);  // its start's raises are delivered
  ASSERT_TRUE(rules);
  const std::string now = DateTimeHelper::ToDefaultString(UtcDateTime(eng::UtcNow()));
  const std::string dayAgo = DateTimeHelper::ToDefaultString(UtcDateTime(eng::UtcNow()) - std::chrono::minutes(1440));
  const std::string almost = DateTimeHelper::ToDefaultString(UtcDateTime(eng::UtcNow()) - std::chrono::minutes(1439));
  MoveUnlock(FunctionLock::Shop, 9, 1);
  record().LastGetFreeGemTimeString = std::string();
  EXPECT_EQ(Raised().count(K::FreeGem), 0u);  // the shop is locked: nothing raised
  MoveUnlock(FunctionLock::Shop, 1, 1);
  struct Case {
    std::optional<std::string> last;
    bool on;
  };
  for (const Case& c : {Case{std::nullopt, true}, Case{std::string(), true}, Case{std::string("0001-01-01 00:00:00"), true},
                        Case{now, false}, Case{almost, false}, Case{dayAgo, true}}) {
    record().LastGetFreeGemTimeString = c.last;
    const auto raised = Raised();
    ASSERT_EQ(raised.count(K::FreeGem), 1u) << c.last.value_or("null");
    EXPECT_EQ(raised.at(K::FreeGem), c.on) << c.last.value_or("null");
  }
  // The battle pass's data has no service yet: its badge stays off.
  EXPECT_FALSE(Raised().at(K::BattlePass));
}

TEST_F(MainMenuNotifyTest, APriceIsAffordablePartByPart) {
  struct Case {
    int gem, cash, trophy;
    bool ok;
  };
  for (const Case& c : {Case{0, 0, 0, true}, Case{50, 500, 5, true}, Case{51, 0, 0, false}, Case{0, 501, 0, false},
                        Case{0, 0, 6, false}, Case{-3, -3, -3, true}}) {
    Price price;
    price.Gem = c.gem;
    price.Cash = c.cash;
    price.Trophy = c.trophy;
    price.Ads = 99;  // not considered
    EXPECT_EQ(MainMenuNotify::CanAffordPrice(&price), c.ok) << c.gem << "/" << c.cash << "/" << c.trophy;
  }
  EXPECT_FALSE(MainMenuNotify::CanAffordPrice(nullptr));
}

// Ads state: a priced-by-ads hero with watched ads left, once an ad was watched or the unlock
// popup was shown; an absent count map is made.
TEST_F(MainMenuNotifyTest, AHeroIsInTheAdsStateWhileAdsRemain) {
  HeroBasicInfo hero;
  hero.ID = 4;
  hero.Price.Ads = 3;
  record().HeroAdsWatchedCount.reset();
  EXPECT_FALSE(MainMenuNotify::IsHeroAdsState(hero, false));
  ASSERT_TRUE(record().HeroAdsWatchedCount);
  EXPECT_TRUE(MainMenuNotify::IsHeroAdsState(hero, true));
  (*record().HeroAdsWatchedCount)[4] = 2;
  EXPECT_TRUE(MainMenuNotify::IsHeroAdsState(hero, false));
  (*record().HeroAdsWatchedCount)[4] = 3;
  EXPECT_FALSE(MainMenuNotify::IsHeroAdsState(hero, true));
  hero.Price.Ads = 0;
  EXPECT_FALSE(MainMenuNotify::IsHeroAdsState(hero, true));
}

}  // namespace
