/*
 * Enters the main menu state through a state manager and follows, in the layer fixture's journal,
 * what that sets off. The show request takes frames; once the menu group is shown, the home tab is
 * selected and the automatic event queue runs. The fixture adds an event that may play at once and
 * a tab listener, both of which write to that same journal. A last test calls a state's method by
 * its registered name and looks for the effect on the held ad manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/MainMenuState.h"
#include "framework/shell/ShellTypes.h"
#include "engine/reflect/MethodRegistry.h"
#include "services/ads/AdsManager.h"
#include "services/ads/NoAdManager.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UIEventBase.h"
#include "ui/framework/UIEventManager.h"
#include "ui/screens/menu/BottomBarTabType.h"

using namespace eng;

namespace {

using L = LayerType;

// Its requirement is met without waiting, so the journal entry depends only on whether the queue
// was started.
class PassingEvent : public UIEventBase {
 public:
  eng::Task<bool> CheckRequire() override { co_return true; }
  void Play() override { layer_test::Note("event plays"); }
};

class MainMenuStateTest : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    Start({L::MainMenuLayer, L::NavigationBarLayer, L::CurrencyLayer, L::HeartLayer, L::MaintainInternetLayer});
    GameObject* shell = GameObject::Create("Shell").Get();
    states = shell->AddComponent<GameStateManager>().Get();
    states->gameStateBases = {shell->AddComponent<MainMenuState>().Get()};
    PassingEvent* event = shell->AddComponent<PassingEvent>().Get();
    // Ties the event to the main menu, the state these tests enter.
    event->State = GameState::MainMenu;
    UIEventManager::Instance()->gameEvents = {event};
    // The handler is registered with the shell object as its owner and captures nothing of the
    // fixture.
    GameEventBus::SetBottomBarTabActive.Add(shell, [](BottomBarTabType tab, bool open) {
      layer_test::Note("tab " + std::string(EnumName(tab)) + (open ? " open" : " selected"));
    });
  }
  // The journal without the layers' own hooks, in order.
  std::vector<std::string> Flow() {
    // Other layers write to the same journal. Dropping their entries makes positions 0 and 1
    // meaningful to the test. The rfind with position 0 is a "starts with" check.
    std::vector<std::string> out;
    for (auto& e : TakeJournal())
      if (e == "MainMenuLayer:show" || e.rfind("tab ", 0) == 0 || e == "event plays") out.push_back(e);
    return out;
  }

  GameStateManager* states = nullptr;
};

TEST_F(MainMenuStateTest, EnteringShowsTheMenuGroupThenStartsTheQueueAndSelectsHome) {
  states->PlayState(GameState::MainMenu);
  EXPECT_TRUE(Flow().empty()) << "a show request takes frames";
  Step(12);
  EXPECT_TRUE(Visible(L::MainMenuLayer));
  EXPECT_TRUE(Visible(L::NavigationBarLayer));
  const auto flow = Flow();
  // Stops the test before the two indexed reads below if the flow is too short.
  ASSERT_GE(flow.size(), 2u);
  EXPECT_EQ(flow[0], "MainMenuLayer:show");
  EXPECT_EQ(flow[1], "tab Home selected") << "only once the group is shown";
  // Searched for anywhere, since the event's place relative to the tab entries is not fixed by
  // this test.
  EXPECT_NE(std::find(flow.begin(), flow.end(), "event plays"), flow.end()) << "the automatic queue ran";

  // Entering again shows the group again and tells again.
  states->PlayState(GameState::MainMenu);
  Step(12);
  const auto again = Flow();
  EXPECT_NE(std::find(again.begin(), again.end(), "tab Home selected"), again.end());
}

// A scene control calls it by name: it asks the held ad manager for its banner.
class BannerCounter : public AdMod::NoAdManager {
 public:
  int banners = 0;
  void ShowBannerAds() override { ++banners; }
};

TEST_F(MainMenuStateTest, ShowBannerAdsByNameAsksTheHeldAdManager) {
  // Registration has to come before the lookup by name, which would otherwise have nothing to
  // find.
  ShellTypes::Register();
  auto ads = std::make_shared<BannerCounter>();
  // The ad manager is held statically, outside the test world, which is why the test resets it at
  // the end.
  AdMod::AdsManager::Hold(ads);
  GameStateBase* state = states->gameStateBases.front().Get();
  const eng::MethodInfo* method = eng::MethodRegistry::Find(state, "ShowBannerAds");
  ASSERT_NE(method, nullptr);
  method->invoke(state, {});
  EXPECT_EQ(ads->banners, 1);
  AdMod::AdsManager::Reset();
}

}  // namespace
