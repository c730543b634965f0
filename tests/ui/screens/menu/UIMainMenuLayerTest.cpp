#include "ui/screens/menu/UIMainMenuLayer.h"

#include <gtest/gtest.h>

#include "ui/framework/LayerFixture.h"

namespace {

using layer_test::LayerFixture;

class UIMainMenuLayerTest : public LayerFixture {};

// Main-menu widgets refresh on every initialisation of the menu and once when it starts; a
// widget's registration goes with it.
TEST_F(UIMainMenuLayerTest, OnLayerInitIsRaisedAtEachSetUpAndOnceAtStartAndForgetsDeadWidgets) {
  Start({LayerType::MainMenuLayer}, {{LayerType::MainMenuLayer, "UIMainMenuLayer"}});
  eng::GameObject* widget = eng::GameObject::Create("Widget");
  int refreshes = 0;
  UIMainMenuLayer::OnLayerInit.Register(widget, [&] { ++refreshes; });
  manager->ShowMainMenuLayer();
  Step(4);
  EXPECT_EQ(refreshes, 2);  // the set-up, then the layer's first frame
  manager->ShowMainMenuLayer();
  Step(4);
  EXPECT_EQ(refreshes, 3);
  eng::Object::DestroyImmediate(widget);
  manager->ShowMainMenuLayer();
  Step(4);
  EXPECT_EQ(refreshes, 3);
}

}  // namespace
