/*
 * Loads the layers demo scene headless and drives it with frame steps and one simulated tap,
 * checking after each wait which layers are visible. The layer and scene types are registered
 * first, because the scene is then loaded by name.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "support/HeadlessWorld.h"
#include "tools/DeveloperScenes.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerManager.h"
#include "ui/framework/UiLayerTypes.h"

namespace {

class LayersDemoTest : public testing_support::HeadlessWorld {};

// Needs a loaded scene, since the manager instance is used unchecked. Alpha must be exactly 1, so
// a layer still fading counts as not shown.
bool Shown(LayerType type) {
  LayerBase* layer = LayerManager::Instance()->GetLayerBase(type);
  return layer && layer->gameObject()->activeInHierarchy() && layer->canvasGroup->alpha() == 1.f;
}

// The demo headless, as `dovaleth --headless --scene ui_layers_demo` runs it.
TEST_F(LayersDemoTest, TheDemoShowsTheRootThenAConfirmPopupThatATapAnswersThenANotice) {
  eng::UiTypes::Register();
  UiLayerTypes::Register();
  DeveloperScenes::Register();
  ASSERT_TRUE(eng::SceneManager::LoadScene("ui_layers_demo"));
  Step(10);
  EXPECT_TRUE(Shown(LayerType::MainMenuLayer));
  Step(60);
  // The tap below needs this popup, so its absence ends the test here.
  ASSERT_TRUE(Shown(LayerType::PopupConfirmLayer));
  eng::InputSimulator::Tap("Canvas/Layers/PopupConfirmLayer(Clone)/Window/Buttons/Ok");
  Step(30);
  EXPECT_FALSE(Shown(LayerType::PopupConfirmLayer));
  EXPECT_TRUE(Shown(LayerType::PopupFeedbackLayer));
  EXPECT_TRUE(Shown(LayerType::MainMenuLayer));
}

}  // namespace
