// End to end: a claim in the main menu opens the reward popup, its close flies the rewards
// into the bar and the heart counter, the counts follow, and the completion runs once the
// popup has gone.
#include <gtest/gtest.h>

#include "CurrencyFixture.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameStateManager.h"
#include "ui/screens/currency/UICurrencyLayer.h"
#include "ui/screens/currency/UIHeartLayer.h"
#include "ui/screens/currency/UIPopupRewardLayer.h"

namespace {

using R = RewardType;

class ClaimToBarTest : public currency_test::CurrencyFixture {
 protected:
  void SetUp() override {
    CurrencyFixture::SetUp();
    reference->layerReferenceList.push_back({LayerType::HeartLayer, AssetAddress{"ui/layers/HeartLayer"}});
    Wallet().Cash = 100;
    DataManager::PlayerData->MaxEnergy = 5;
    DataManager::PlayerData->CurrentEnergy = 5;
    Start({LayerType::MainMenuLayer, LayerType::NavigationBarLayer, LayerType::MaintainInternetLayer});
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    bool shown = false;
    manager->ShowMainMenuLayer([&shown](LayerGroup&) { shown = true; });
    for (int i = 0; i < 10 && !shown; ++i) Step();
    ASSERT_TRUE(shown);
    Seconds(1.f);  // the bar's start-up pause in the main menu
  }
  std::string CashShown() { return dynamic_cast<UICurrencyLayer*>(Layer(LayerType::CurrencyLayer))->GetItem(R::Cash)->Text->text(); }
  std::string HeartsShown() { return dynamic_cast<UIHeartLayer*>(Layer(LayerType::HeartLayer))->currentHeartText->text(); }
};

TEST_F(ClaimToBarTest, ClaimPopupFlightCountsThenCompletion) {
  ASSERT_EQ(CashShown(), "100");
  ASSERT_EQ(HeartsShown(), "5 / 5");
  std::vector<std::string> completions;
  DataManager::ClaimReward({{R::Cash, 0, 150}, {R::Energy, 0, 1}}, [&] {
    completions.push_back(Visible(LayerType::PopupRewardLayer) ? "popup up" : "popup gone");
  }, "demo", RewardItemType::Other, "", 2.f);
  // Credited at once; the counters hear of it when the popup closes.
  EXPECT_EQ(Wallet().Cash, 400);
  EXPECT_EQ(DataManager::PlayerData->CurrentEnergy, 7);
  Step(6);
  auto* popup = dynamic_cast<UIPopupRewardLayer*>(Layer(LayerType::PopupRewardLayer));
  ASSERT_TRUE(popup && Visible(LayerType::PopupRewardLayer));
  EXPECT_EQ(CashShown(), "100");
  EXPECT_EQ(HeartsShown(), "5 / 5");

  popup->closeButtons.at(0)->onClick.Invoke();
  Seconds(3.f);
  EXPECT_FALSE(Visible(LayerType::PopupRewardLayer));
  EXPECT_EQ(completions, std::vector<std::string>{"popup gone"});
  EXPECT_EQ(CashShown(), "400");
  EXPECT_EQ(HeartsShown(), "7 / 5");
  EXPECT_FALSE(Held(UIPopupRewardLayer::kBlockerKey));
  EXPECT_FALSE(Held(RewardFlyManager::kBlockerKey));
}

}  // namespace
