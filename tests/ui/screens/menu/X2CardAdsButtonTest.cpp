// The main menu's extra-cards button from the shipped template with the scripted ads stand-in:
// when it shows, the ad path and its daily count, the gem path, the symbols, one reward per
// set-up and the wheel it needs.
#include <gtest/gtest.h>

#include "MenuMetaFixture.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/menu/MMx2CardAdsButton.h"

namespace {

class X2CardAdsButtonTest : public menu_test::MenuMetaFixture {
 protected:
  void SetUp() override {
    MenuMetaFixture::SetUp();
    level().TimeLineIdDisplay = 1;
    level().EraId = 3;
    // Without a wheel record the loaded wheel takes the reward without dropping card objects.
    record().WheelData = nullptr;
  }
  MMx2CardAdsButton* Button() { return MenuComponent<MMx2CardAdsButton>("X2CardAds"); }
  bool Interactable() { return Button()->adsButton->IsInteractable(); }
};

TEST_F(X2CardAdsButtonTest, ShowsFromTheConfiguredTimelineAndEra) {
  struct Case {
    int timeline, era;
    bool shown;
  };
  OpenMenu();
  ASSERT_TRUE(Button());
  ASSERT_EQ(Button()->configSO->startShowTimeLine, 1);
  ASSERT_EQ(Button()->configSO->startShowEra, 3);
  for (Case c : {Case{1, 2, false}, Case{1, 3, true}, Case{1, 5, true}, Case{2, 1, true}, Case{0, 9, false}}) {
    level().TimeLineIdDisplay = c.timeline;
    level().EraId = c.era;
    GameEventBus::OnLevelChange.Invoke();
    EXPECT_EQ(MenuNode("X2CardAds")->activeSelf(), c.shown) << c.timeline << "," << c.era;
  }
}

TEST_F(X2CardAdsButtonTest, AnAdGivesTheCardsCountsTheDayAndLeavesTheButtonSpent) {
  WheelUnit* wheel = LoadWheel();
  StartAds();
  ScriptShow("watched");
  OpenMenu();
  EXPECT_EQ(MenuText("X2CardAds/Count"), "3/3");
  EXPECT_EQ(Button()->ShownSprite(), MMx2CardAdsButton::kAdSprite);
  Tap("X2CardAds");
  SettleSeconds(2);
  EXPECT_EQ(AdShows(), 1);
  EXPECT_EQ(record().DailyAdsX2CardCount, 1);
  EXPECT_TRUE(GameplayManager::Instance()->HasSpawnCardFromX2Button);
  EXPECT_EQ(MenuText("X2CardAds/Count"), "2/3");  // the remaining count first
  EXPECT_FALSE(Interactable());
  EXPECT_TRUE(Dimmed("X2CardAds/Dim"));
  EXPECT_FALSE(MenuNode("X2CardAds/Flare")->activeSelf());
  // Spent until set up again: another tap asks for nothing.
  Tap("X2CardAds");
  SettleSeconds(2);
  EXPECT_EQ(AdShows(), 1);
  GameEventBus::OnLevelChange.Invoke();
  EXPECT_TRUE(Interactable());
  EXPECT_FALSE(Dimmed("X2CardAds/Dim"));
  (void)wheel;
}

TEST_F(X2CardAdsButtonTest, AnAdNotEarnedChangesNothing) {
  LoadWheel();
  StartAds();
  OpenMenu();
  for (const char* outcome : {"hiddenEarly", "displayFailed"}) {
    ScriptShow(outcome);
    Tap("X2CardAds");
    SettleSeconds(2);
    EXPECT_EQ(record().DailyAdsX2CardCount, 0) << outcome;
    EXPECT_TRUE(Interactable()) << outcome;
    EXPECT_FALSE(GameplayManager::Instance()->HasSpawnCardFromX2Button) << outcome;
  }
}

TEST_F(X2CardAdsButtonTest, AfterTheDaysAdsGemsPayAndAShortPurseOpensTheRefill) {
  LoadWheel();
  record().DailyAdsX2CardCount = 3;
  OpenMenu();
  EXPECT_EQ(MenuText("X2CardAds/Count"), "200");
  EXPECT_EQ(Button()->ShownSprite(), MMx2CardAdsButton::kGemSprite);
  wallet().Gem = 150;
  Reports();
  Tap("X2CardAds");
  EXPECT_GE(StepUntil([&] { return Visible(LayerType::PopupRefillGemLayer); }, 12), 0);
  EXPECT_EQ(wallet().Gem, 150);
  EXPECT_TRUE(Reports().empty());
  manager->CloseLastLayerGroup();
  Step(4);
  wallet().Gem = 1000;
  Tap("X2CardAds");
  Settle(3);
  EXPECT_EQ(wallet().Gem, 800);
  EXPECT_EQ(record().DailyAdsX2CardCount, 3);  // the gem path counts no ad
  EXPECT_EQ(Reports(), std::vector<std::string>{"spend:Gem:X2Card_MainMenu:200:1000>800"});
  EXPECT_TRUE(GameplayManager::Instance()->HasSpawnCardFromX2Button);
  EXPECT_FALSE(Interactable());
}

TEST_F(X2CardAdsButtonTest, SkipAdsPassesSwapTheAdSymbolOnly) {
  OpenMenu();
  EXPECT_EQ(Button()->ShownSprite(), MMx2CardAdsButton::kAdSprite);
  wallet().SkipAds = 2;
  GameEventBus::OnSkipAdsChange.Invoke();
  EXPECT_EQ(Button()->ShownSprite(), MMx2CardAdsButton::kSkipAdsSprite);
  EXPECT_EQ(Button()->adsImage->sprite()->name(), "skipads");
  wallet().SkipAds = 0;
  GameEventBus::OnSkipAdsChange.Invoke();
  EXPECT_EQ(Button()->ShownSprite(), MMx2CardAdsButton::kAdSprite);
  record().DailyAdsX2CardCount = 3;
  GameEventBus::OnLevelChange.Invoke();
  wallet().SkipAds = 1;
  GameEventBus::OnSkipAdsChange.Invoke();
  EXPECT_EQ(Button()->ShownSprite(), MMx2CardAdsButton::kGemSprite);
}

// The cards go to the loaded wheel: without one nothing is paid, on either path.
TEST_F(X2CardAdsButtonTest, WithoutAWheelNothingIsPaid) {
  StartAds();
  ScriptShow("watched");
  OpenMenu();
  Tap("X2CardAds");
  SettleSeconds(2);
  EXPECT_EQ(AdShows(), 0);
  EXPECT_EQ(record().DailyAdsX2CardCount, 0);
  EXPECT_TRUE(Interactable());
  record().DailyAdsX2CardCount = 3;
  GameEventBus::OnLevelChange.Invoke();
  Tap("X2CardAds");
  Settle(3);
  EXPECT_EQ(wallet().Gem, 1000);
  EXPECT_TRUE(Interactable());
}

}  // namespace
