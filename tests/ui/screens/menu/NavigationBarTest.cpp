// The bottom navigation bar from its shipped template: selecting tabs with and without opening
// their screens, the hero tab's highlight, the coming-soon button, the lock buttons judged at
// every main-menu initialisation and the last-chance block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "data/config/LockFunctionConfigSO.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/ToggleEffector.h"
#include "ui/screens/menu/BottomNavBlockButton.h"
#include "ui/screens/menu/BottomNavToggle.h"
#include "ui/screens/menu/FunctionLockButton.h"
#include "ui/screens/menu/HeroToggle.h"
#include "ui/screens/menu/UIMainMenuLayer.h"
#include "ui/screens/menu/UINavigationBarLayer.h"

namespace {

using L = LayerType;

class NavigationBarTest : public menu_test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    reference->layerReferenceList.push_back({L::NavigationBarLayer, AssetAddress{"ui/layers/NavigationBarLayer"}});
    Start({});
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    watcher_ = eng::Log::AddWatcher([this](eng::LogLevel, std::string_view line) {
      if (line.rfind("navigation: tab ", 0) == 0) opened_.emplace_back(line.substr(16));
    });
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowMainMenuLayer(d); });
    Step();
    bar = LayerAs<UINavigationBarLayer>(L::NavigationBarLayer);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->bottomBarToggles.size(), 5u);
    opened_.clear();
  }
  void TearDown() override {
    eng::Log::RemoveWatcher(watcher_);
    MenuFixture::TearDown();
  }
  eng::GameObject* BarNode(const std::string& path) const { return Node(L::NavigationBarLayer, path); }
  static void Tap(const std::string& path) { eng::InputSimulator::Tap("Canvas/Layers/NavigationBarLayer(Clone)/" + path); }
  // "H.S.." : the tabs that are on, in bar order.
  std::string OnTabs() const {
    std::string out;
    for (auto& t : bar->bottomBarToggles) out += t->toggleEffector->isOn() ? std::string(eng::EnumName(t->TabType)).substr(0, 1) : ".";
    return out;
  }
  std::vector<std::string> TakeOpened() {
    std::vector<std::string> out;
    out.swap(opened_);
    return out;
  }
  void MoveUnlock(FunctionLock feature, int timeline, int era) {
    auto locks = std::make_shared<LockFunctionConfigSO>(*holder().LockFunctionConfigSO);
    for (auto& row : locks->LockFunctionDatas)
      if (row.FunctionName == feature) row.TimeLineUnlock = timeline, row.EraUnlock = era;
    holder().LockFunctionConfigSO = locks;
  }

  // Lists templates for screens (any template will do: only their presence is judged).
  void ListScreens(std::initializer_list<L> types) {
    auto fresh = std::make_shared<LayerReferenceSO>();
    fresh->layerReferenceList = reference->layerReferenceList;
    for (L t : types) fresh->layerReferenceList.push_back({t, AssetAddress{"ui/layers/PopupFeedbackLayer"}});
    reference = fresh;
    manager->layerReferenceSO = fresh;
  }

  UINavigationBarLayer* bar = nullptr;
  std::vector<std::string> opened_;
  int watcher_ = 0;
};

// The fixture lists the main menu's template but no shop, squad, battle-pass or challenge
// screen: those tabs can be selected by other screens, but asked to open they say "coming soon"
// and hand the selection back.
TEST_F(NavigationBarTest, SelectingATabOpensItsScreenOnlyWhenAsked) {
  struct Case {
    int tab;
    bool activeEvent;
    std::string on;
    std::vector<std::string> opened;
    bool comingSoon;
  };
  const std::vector<Case> cases = {
      {0, false, ".....", {}, false},
      {2, false, ".S...", {}, false},
      {1, true, "H....", {"Home"}, false},  // the shop tab going off opens nothing
      {2, true, "H....", {}, true},         // no shop screen: the home tab stays on
      {5, false, "....C", {}, false},
      {3, true, "....C", {}, true},  // handed back to the tab that was selected
      {9, true, ".....", {}, false},
  };
  for (const Case& c : cases) {
    GameEventBus::SetBottomBarTabActive.Invoke(static_cast<BottomBarTabType>(c.tab), c.activeEvent);
    Step(4);
    EXPECT_EQ(OnTabs(), c.on) << c.tab;
    EXPECT_EQ(TakeOpened(), c.opened) << c.tab;
    EXPECT_EQ(Visible(L::PopupFeedbackLayer), c.comingSoon) << c.tab;
    EXPECT_EQ(manager->PendingCount(), 0u) << c.tab;
    if (c.comingSoon) {
      eng::InputSimulator::Tap("Canvas/Layers/PopupFeedbackLayer(Clone)/Window/Close");
      Step(4);
    }
  }
  // The menu is left usable: only the main menu's group is stacked.
  EXPECT_EQ(manager->GetLastGroupShowingLayerTypes().count(L::MainMenuLayer), 1u);
}

TEST_F(NavigationBarTest, TheHeroTabDrawsAboveTheTutorialWhileHighlighted) {
  auto* canvas = BarNode("Bar/Tabs/Hero")->GetComponent<eng::Canvas>();
  ASSERT_TRUE(canvas);
  GameEventBus::HighLightHeroToggle.Invoke(true);
  EXPECT_TRUE(canvas->overrideSorting());
  GameEventBus::HighLightHeroToggle.Invoke(false);
  EXPECT_FALSE(canvas->overrideSorting());
  EXPECT_EQ(GameEventBus::HighLightHeroToggle.LiveCount(), 1u);  // assigned, not added
  EXPECT_EQ(HeroToggle::RectTransform.Get(), BarNode("Bar/Tabs/Hero")->transform());
}

// The coming-soon button lies over the trailing tabs whose screens are missing, and goes once
// they all have their screens.
TEST_F(NavigationBarTest, TabsWithoutAScreenSayComingSoon) {
  auto* soon = static_cast<eng::RectTransform*>(BarNode("Bar/ComingSoon")->transform());
  auto* shop = static_cast<eng::RectTransform*>(BarNode("Bar/Tabs/Shop")->transform());
  ASSERT_TRUE(Shown(soon->gameObject()));
  EXPECT_FLOAT_EQ(soon->offsetMin().x, shop->offsetMin().x);
  Tap("Bar/ComingSoon");
  EXPECT_GE(StepUntil([&] { return Visible(L::PopupFeedbackLayer); }, 12), 0);
  EXPECT_TRUE(TakeOpened().empty());
  eng::InputSimulator::Tap("Canvas/Layers/PopupFeedbackLayer(Clone)/Window/Close");
  Step(4);
  // Every screen but the challenges' is there: the button covers the challenge tab alone.
  ListScreens({L::ShopLayer, L::SquadLayer, L::BattlePassLayer});
  UIMainMenuLayer::OnLayerInit.Invoke();
  auto* challenge = static_cast<eng::RectTransform*>(BarNode("Bar/Tabs/Challenge")->transform());
  EXPECT_TRUE(Shown(soon->gameObject()));
  EXPECT_FLOAT_EQ(soon->offsetMin().x, challenge->offsetMin().x);
  ListScreens({L::ChallengeLayer});
  UIMainMenuLayer::OnLayerInit.Invoke();
  EXPECT_FALSE(Shown(soon->gameObject()));
}

// The locks lie over the shop, hero and battle-pass tabs while their features are locked and
// are judged again each time the main menu initialises.
TEST_F(NavigationBarTest, LocksFollowTheFeaturesAndSayWhenTheyUnlock) {
  MoveUnlock(FunctionLock::Shop, 3, 2);
  MoveUnlock(FunctionLock::HeroShop, 4, 1);
  MoveUnlock(FunctionLock::BattlePass, 1, 1);
  UIMainMenuLayer::OnLayerInit.Invoke();
  EXPECT_TRUE(Shown(BarNode("Bar/Locks/ShopLock")));
  EXPECT_TRUE(Shown(BarNode("Bar/Locks/HeroLock")));
  EXPECT_FALSE(Shown(BarNode("Bar/Locks/BattlePassLock")));
  const auto text = [&](const char* path) { return BarNode(path)->GetComponent<eng::Text>()->text(); };
  EXPECT_EQ(text("Bar/Locks/ShopLock/Text"),
            TextUtility::GetI2Format("pack_unlock_until_era", {TextUtility::GetI2(holder().GetEraName(1, 2))}));
  // The hero lock names the era it opens at, not only the timeline.
  EXPECT_EQ(text("Bar/Locks/HeroLock/Text"),
            TextUtility::GetI2Format("pack_unlock_until_era", {TextUtility::GetI2(holder().GetEraName(4, 1))}));
  Tap("Bar/Locks/HeroLock");
  EXPECT_GE(StepUntil([&] { return Visible(L::PopupFeedbackLayer); }, 12), 0);
  EXPECT_TRUE(TakeOpened().empty());
  eng::InputSimulator::Tap("Canvas/Layers/PopupFeedbackLayer(Clone)/Window/Close");
  Step(4);
  // The player reaches timeline 4: both unlock at the next initialisation.
  level().TimeLineIdDisplay = 4;
  EXPECT_TRUE(Shown(BarNode("Bar/Locks/ShopLock")));
  UIMainMenuLayer::OnLayerInit.Invoke();
  EXPECT_FALSE(Shown(BarNode("Bar/Locks/ShopLock")));
  EXPECT_FALSE(Shown(BarNode("Bar/Locks/HeroLock")));
  // Without an entry (or an era the campaign lacks) the text counts the timeline, 0 for none.
  auto locks = std::make_shared<LockFunctionConfigSO>(*holder().LockFunctionConfigSO);
  std::erase_if(locks->LockFunctionDatas, [](const LockFunctionData& r) { return r.FunctionName == FunctionLock::BattlePass; });
  holder().LockFunctionConfigSO = locks;
  BarNode("Bar/Locks/BattlePassLock")->GetComponent<FunctionLockButton>()->SetTxt("");
  EXPECT_EQ(text("Bar/Locks/BattlePassLock/Text"),
            TextUtility::GetI2Format("pack_unlock_until_era", {TextUtility::GetI2Format("ui_mainmenu_timeline", {0})}));
}

// A player already in the lock's timeline is told the era the feature opens at ("Unlocks at
// Timeline 1" meant nothing to them), for the hero and the pass locks alike.
TEST_F(NavigationBarTest, HeroAndPassLocksNameTheEraTheFeatureOpensAt) {
  struct Case {
    FunctionLock feature;
    const char* path;
    int timeline, era;
    std::string opensAt;  // what "Unlocks at {0}" is filled with
  };
  const std::string mammoth = TextUtility::GetI2("era_timeline_stone_3");
  const std::string firePeak = TextUtility::GetI2("era_timeline_stone_5");
  ASSERT_EQ(mammoth, "Mammoth Plains");
  const Case cases[] = {
      {FunctionLock::HeroShop, "Bar/Locks/HeroLock", 1, 3, mammoth},
      {FunctionLock::BattlePass, "Bar/Locks/BattlePassLock", 1, 5, firePeak},
      // No such era in the campaign: the timeline is all there is to say.
      {FunctionLock::HeroShop, "Bar/Locks/HeroLock", 9, 7, TextUtility::GetI2Format("ui_mainmenu_timeline", {9})},
  };
  level().TimeLineIdDisplay = 1;
  level().EraId = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + std::string(" ") + std::to_string(c.timeline) + "/" + std::to_string(c.era));
    MoveUnlock(c.feature, c.timeline, c.era);
    UIMainMenuLayer::OnLayerInit.Invoke();
    ASSERT_TRUE(Shown(BarNode(c.path)));
    const std::string shown = BarNode((c.path + std::string("/Text")).c_str())->GetComponent<eng::Text>()->text();
    EXPECT_EQ(shown, TextUtility::GetI2Format("pack_unlock_until_era", {c.opensAt}));
    EXPECT_EQ(shown.find("Timeline 1"), std::string::npos);
  }
}

// While the shop holds the player on a last-time offer, a tab asks first: Cancel keeps the block
// and tells the shop; OK switches to the tab and gives up every such offer.
TEST_F(NavigationBarTest, TheBlockAsksTheLastChanceQuestion) {
  BottomNavBlockButton* block = BottomNavBlockButton::Instance();
  ASSERT_TRUE(block);
  ASSERT_EQ(block->_blockToggles.size(), 5u);
  EXPECT_FALSE(Shown(BarNode("Bar/Blockers/BlockHome")));  // off at start
  GameEventBus::SetBottomBarTabActive.Invoke(BottomBarTabType::Challenge, false);
  block->BlockToggle(true);
  EXPECT_TRUE(Shown(BarNode("Bar/Blockers/BlockHome")));
  EXPECT_FALSE(BarNode("Bar/Tabs/Home")->GetComponent<eng::Toggle>()->enabled());
  int cancels = 0;
  GameEventBus::CancelIgnoreLastPackShop.Add(kUnowned, [&] { ++cancels; });
  Tap("Bar/Blockers/BlockHome");
  EXPECT_GE(StepUntil([&] { return Visible(L::PopupConfirmLayer); }, 12), 0);
  eng::InputSimulator::Tap("Canvas/Layers/PopupConfirmLayer(Clone)/Window/Buttons/Cancel");
  Step(4);
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(Shown(BarNode("Bar/Blockers/BlockHome")));
  EXPECT_EQ(OnTabs(), "....C");
  EXPECT_TRUE(TakeOpened().empty());
  Tap("Bar/Blockers/BlockHome");
  EXPECT_GE(StepUntil([&] { return Visible(L::PopupConfirmLayer); }, 12), 0);
  eng::InputSimulator::Tap("Canvas/Layers/PopupConfirmLayer(Clone)/Window/Buttons/Ok");
  Step(4);
  EXPECT_EQ(OnTabs(), "H....");
  EXPECT_EQ(TakeOpened(), std::vector<std::string>{"Home"});
  EXPECT_FALSE(Shown(BarNode("Bar/Blockers/BlockHome")));
  EXPECT_TRUE(BarNode("Bar/Tabs/Home")->GetComponent<eng::Toggle>()->enabled());
  GameEventBus::CancelIgnoreLastPackShop.Set(nullptr);
}

}  // namespace
