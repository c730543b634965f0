// The overlays above the layer stack and the generic close button, from their shipped templates.
#include <gtest/gtest.h>

#include "engine/input/InputSimulator.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/CloseLastGroupLayerButton.h"
#include "ui/framework/LayerFixture.h"
#include "ui/framework/UIFullScreenBlocker.h"
#include "ui/framework/UILoadingManager.h"
#include "ui/framework/LoadingUIPanel.h"
#include "ui/framework/LoadingAdsPanel.h"

namespace {

using layer_test::LayerFixture;
using L = LayerType;
using G = LayerGroupType;
using eng::InputSimulator;

class OverlayTemplatesTest : public LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    Start({L::MainMenuLayer, L::ShopLayer});
    Show(G::Root, {L::MainMenuLayer});
  }
};

TEST_F(OverlayTemplatesTest, TheBlockerOnTheTopLayerSwallowsTapsWhileAKeyIsHeld) {
  eng::GameObject* go = FromAsset("ui/overlays/FullScreenBlocker");
  ASSERT_TRUE(go);
  auto* blocker = go->GetComponent<UIFullScreenBlocker>();
  ASSERT_EQ(blocker, UIFullScreenBlocker::Instance());
  EXPECT_EQ(blocker->canvas->sortingLayerName(), "Top");
  EXPECT_FALSE(blocker->canvas->enabled());  // released at start

  auto data = std::make_shared<PopupConfirmLayerData>();
  int oks = 0;
  data->OnOkClick = [&] { ++oks; };
  manager->ShowPopupConfirmLayer(data);
  Step(4);
  const std::string ok = "Canvas/Layers/PopupConfirmLayer(Clone)/Window/Buttons/Ok";
  blocker->Lock(7);
  InputSimulator::Tap(ok);
  Step(4);
  EXPECT_TRUE(Visible(L::PopupConfirmLayer));  // the tap hit the blocker, not the popup
  EXPECT_EQ(oks, 0);
  blocker->Unlock(7);
  InputSimulator::Tap(ok);
  Step(4);
  EXPECT_FALSE(Visible(L::PopupConfirmLayer));
  EXPECT_EQ(oks, 1);
}

TEST_F(OverlayTemplatesTest, TheLoadingOverlayHoldsBothPanelsHiddenUntilAsked) {
  eng::GameObject* go = FromAsset("ui/overlays/LoadingOverlay");
  ASSERT_TRUE(go);
  auto* loading = go->GetComponent<UILoadingManager>();
  ASSERT_TRUE(loading->loadingUIPanel);
  ASSERT_TRUE(loading->loadingAdsPanel);
  EXPECT_FALSE(loading->loadingUIPanel->IsActive);
  EXPECT_EQ(loading->loadingAdsPanel->canvasGroup->alpha(), 0.f);
  loading->SetShow(true);
  Step(30);
  EXPECT_TRUE(loading->loadingUIPanel->IsSpinning());
  EXPECT_EQ(loading->loadingUIPanel->canvasGroup->alpha(), 1.f);
  EXPECT_EQ(TopAt(), "LoadingUIPanel");  // it covers the layers
  loading->SetShow(false);
  loading->SetShowLoadingAds(true);
  Step();
  EXPECT_TRUE(loading->loadingAdsPanel->IsSpinning());
  EXPECT_FALSE(loading->loadingUIPanel->IsSpinning());
}

TEST_F(OverlayTemplatesTest, TheCloseButtonClosesTheTopGroupWhicheverLayerItSitsOn) {
  // On the root's layer, under a popup: it still closes the popup, the top group.
  eng::GameObject* button = FromAsset("ui/widgets/CloseButton", Layer(L::MainMenuLayer)->transform());
  ASSERT_TRUE(button->GetComponent<CloseLastGroupLayerButton>()->button);
  Show(G::Popup, {L::ShopLayer});
  button->GetComponent<eng::Button>()->Press();
  EXPECT_FALSE(Visible(L::ShopLayer));
  button->GetComponent<eng::Button>()->Press();  // only the root is left: nothing closes
  EXPECT_TRUE(Visible(L::MainMenuLayer));
  // A tap by path reaches it on the shown root.
  Show(G::Popup, {L::ShopLayer});
  manager->HideLayerAsync(L::ShopLayer);  // uncover the root's button
  InputSimulator::Tap("Canvas/Layers/MainMenuLayer/CloseButton(Clone)");
  Step(2);
  EXPECT_EQ(manager->GroupStack().size(), 1u);
}

}  // namespace
