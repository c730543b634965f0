// Every button a player can tap in the main menu, and in what those taps open, leads to a
// layer that exists: a road to a screen that is not built yet is not offered, so no tap can
// stack a group of missing layers over the menu and lock it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputState.h"
#include "engine/input/NullInputBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameStateManager.h"
#include "support/TapTargets.h"
#include "tests/framework/shell/BootFixture.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/currency/UIPopupRefillHeartLayer.h"
#include "ui/screens/menu/StartGameButton.h"

namespace {

using testing_support::PathOf;
using testing_support::Tappable;

class MenuRoadsTest : public boot_test::BootWorld {
 protected:
  // A player at the second era of the first timeline (the shop and the gem bar unlocked),
  // short of the Cash a heart costs.
  void BootToMenu() {
    auto p = Record(12, "Roads");
    p->LevelSaveData->TimeLineId = p->LevelSaveData->TimeLineIdDisplay = 1;
    p->LevelSaveData->EraId = 2;
    p->LevelSaveData->ContentId = 0;
    p->Currency->Cash = 100;
    p->Currency->Gem = 40;
    WriteLocalSave(p);
    Offline();
    Boot();
    ASSERT_TRUE(ReachedState(GameState::MainMenu));
    ASSERT_TRUE(StepUntil([this] { return Tappable(Play()); }, 60 * 10)) << "the play button is not shown";
    Quiet();
    ASSERT_NE(LayerManager::Existing(), nullptr);
    // The menu's automatic popups (the daily gift after the shop's unlock) play first: the walk
    // starts from the menu once each has been closed as a player would.
    StepUntil([] {
      LayerManager* layers = LayerManager::Existing();
      if (layers->GroupStack().size() > 1) layers->CloseLastLayerGroup();
      return false;
    }, 60 * 4);
    Quiet();
  }

  StartGameButton* Play() { return eng::FindFirstObjectByType<StartGameButton>(); }

  // The buttons a player can tap now, by path. The play button leaves the menu for a run
  // (the run's own tests follow it).
  std::set<std::string> Offered() {
    std::set<std::string> out;
    StartGameButton* play = Play();
    for (eng::Button* b : eng::FindObjectsByType<eng::Button>()) {
      if (!Tappable(b)) continue;
      if (play && b->gameObject() == play->gameObject()) continue;
      out.insert(PathOf(b));
    }
    return out;
  }

  void Quiet() { StepUntil([] { return false; }, 20); }
  void Tap(const std::string& path) {
    eng::InputSimulator::Tap(path);
    StepUntil([] { return false; }, 30);
  }
  // Back to the menu as the player left it.
  void BackToMenu() {
    LayerManager* layers = LayerManager::Existing();
    ASSERT_NE(layers, nullptr);
    layers->CloseAllLayerGroups();
    // A screen that opens as the root (the shop in the menu) replaced the menu's group.
    const auto& stack = layers->GroupStack();
    if (stack.empty() || stack.front()->LayerTypes.empty() || stack.front()->LayerTypes.front() != LayerType::MainMenuLayer)
      layers->ShowMainMenuLayer();
    Quiet();
  }

  // Every stacked group's screen (its first layer; the bars beside it may be missing) exists,
  // nothing waits, and the game is still in the menu.
  void ExpectOnlyExistingLayers(const std::string& road) {
    LayerManager* layers = LayerManager::Existing();
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->PendingCount(), 0u) << road;
    for (const auto& group : layers->GroupStack()) {
      ASSERT_FALSE(group->LayerTypes.empty()) << road << " stacked an empty group";
      const LayerType screen = group->LayerTypes.front();
      EXPECT_TRUE(layers->CanShowLayer(screen)) << road << " opened " << eng::EnumName(screen) << ", which has no layer";
      EXPECT_NE(layers->GetLayerBase(screen), nullptr) << road << ": " << eng::EnumName(screen) << " was not made";
    }
    EXPECT_EQ(GameStateManager::Current(), GameState::MainMenu) << road;
  }
};

TEST_F(MenuRoadsTest, EveryButtonOfTheMenuAndOfWhatItOpensLeadsToALayerThatExists) {
  BootToMenu();
  const std::set<std::string> menu = Offered();
  ASSERT_FALSE(menu.empty());
  std::vector<std::string> walked;
  for (const std::string& first : menu) {
    Tap(first);
    walked.push_back(first);
    ExpectOnlyExistingLayers(first);
    // One step further: what the first tap opened.
    std::set<std::string> opened = Offered();
    for (const std::string& m : menu) opened.erase(m);
    for (const std::string& second : opened) {
      BackToMenu();
      Tap(first);
      if (!Offered().count(second)) continue;  // the first tap's screen did not open again
      Tap(second);
      walked.push_back(first + " > " + second);
      ExpectOnlyExistingLayers(first + " > " + second);
    }
    BackToMenu();
    EXPECT_TRUE(Tappable(Play())) << "the menu does not answer after " << first;
  }
  // The heart counter's "+" and the refill popup's buttons were among the roads.
  bool refill = false;
  for (const std::string& w : walked) refill |= w.find("PopupRefillHeartLayer") != std::string::npos;
  EXPECT_TRUE(refill) << "the walk never reached the refill popup";
}

// The roads to the shop come back by themselves once its template is listed: the gems' "+"
// is offered (the Cash "+" never leads anywhere), and the refill popup's Cash button, short of
// Cash, is offered because it has a shop to send to.
TEST_F(MenuRoadsTest, RoadsToTheShopAreOfferedOnceItHasATemplate) {
  BootToMenu();
  LayerManager* layers = LayerManager::Existing();
  ASSERT_TRUE(layers->CanShowLayer(LayerType::ShopLayer));
  const std::set<std::string> offered = Offered();
  bool gemPlus = false;
  for (const std::string& path : offered) {
    EXPECT_EQ(path.find("Bar/Cash/More"), std::string::npos) << path;
    gemPlus |= path.find("Bar/Gem/More") != std::string::npos;
  }
  EXPECT_TRUE(gemPlus);
  layers->ShowPopupRefillHeartLayer(PopupRefillHeartData{});
  Quiet();
  auto* popup = dynamic_cast<UIPopupRefillHeartLayer*>(layers->GetLayerBase(LayerType::PopupRefillHeartLayer));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->goldButton);
  EXPECT_TRUE(popup->goldButton->interactable());
}

}  // namespace
