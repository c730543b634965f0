// The gameplay scene's layer stack: entering the run shows the HUD group from the shipped
// templates, and the capacity bar answers where bricks fly.
#include <gtest/gtest.h>

#include "data/service/DataManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiTypes.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/GameplayTypes.h"
#include "support/HeadlessWorld.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"

namespace {

// Loads the real gameplay scene in a headless world, plays the in-run state and checks that the
// HUD's layers come up and that the capacity bar answers a position query on the event bus. The
// component types have to be registered before the scene loads, since its objects are built from
// them. Player data is static, so it is shut down on both sides of the test.
class RunHudSceneTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    ShellTypes::Register();
    GameplayTypes::Register();
    HeadlessWorld::SetUp();
    eng::UiTypes::Register();
    WidgetTypes::Register();
    UiLayerTypes::Register();
    // Drops whatever an earlier test left in the static data before building it afresh.
    DataManager::Shutdown();
    DataManager::InitData();
  }
  void TearDown() override {
    DataManager::Shutdown();
    HeadlessWorld::TearDown();
  }
};

TEST_F(RunHudSceneTest, EnteringTheRunShowsTheHudAndTheCapacityBar) {
  ASSERT_NE(eng::SceneManager::LoadScene("S_GamePlay"), nullptr);
  Step();
  LayerManager* layers = LayerManager::Existing();
  ASSERT_NE(layers, nullptr);
  GameStateManager::Instance()->PlayState(GameState::InGame);
  // The group is not up at once after the state change; these frames let it load and show.
  Step(6);
  for (LayerType type : {LayerType::GamePlayLayer, LayerType::CapacityBar, LayerType::CurrencyLayer}) {
    SCOPED_TRACE(eng::EnumName(type));
    LayerBase* layer = layers->GetLayerBase(type);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->IsActive());
    // A layer can be active itself under a parent that is switched off, so the whole chain is
    // checked too.
    EXPECT_TRUE(layer->gameObject()->activeInHierarchy());
  }
  // A zero vector, the likely sign of a bar that is not laid out, would fail both comparisons
  // below.
  const eng::Vector3 edge = GameEventBus::GetCapacityBarPosition.Ask();
  EXPECT_GT(edge.x, 0.f);  // on screen, at the left edge
  EXPECT_GT(edge.y, 0.f);
}

}  // namespace
