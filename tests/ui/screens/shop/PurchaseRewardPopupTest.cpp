// Grants through the shipped reward popup: two purchases delivered in one frame each get a
// popup of their own, one after the other, and each one's action and OnPurchaseSuccess run
// once its popup has closed.
#include <gtest/gtest.h>

#include "../currency/CurrencyFixture.h"
#include "engine/sdk/StoreService.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameStateManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/currency/UIPopupRewardLayer.h"

namespace {

namespace sdk = eng::sdk;

// Deliveries are handed straight to HandleDeliveredPurchase, so no store takes part; only the
// manager, the popup layer and the record are exercised.
class PurchaseRewardPopupTest : public currency_test::CurrencyFixture {
 protected:
  void SetUp() override {
    CurrencyFixture::SetUp();
    Start({LayerType::MainMenuLayer, LayerType::NavigationBarLayer, LayerType::MaintainInternetLayer});
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    // Gives the record an empty transaction list, which the size check at the end of the test
    // dereferences.
    DataManager::PlayerData->TransactionDataList.emplace();
    bool shown = false;
    manager->ShowMainMenuLayer([&shown](LayerGroup&) { shown = true; });
    for (int i = 0; i < 10 && !shown; ++i) Step();
    catalogue_ = std::make_shared<IAPProductSO>();
    for (auto [category, id, gems] : {std::tuple{IAPCategory::Gem1000, "gem_1000", 1000}, {IAPCategory::Gem3300, "gem_3300", 3300}}) {
      IAPProduct p;
      p.Category = category;
      p.ProductID = id;
      p.Rewards = {{RewardType::Gem, 0, gems}};
      catalogue_->IAPProductList.push_back(p);
    }
    auto go = eng::GameObject::Create("Purchase");
    // The object stays inactive until the catalogue is assigned, so the manager has its products
    // by the time it is activated.
    go->SetActive(false);
    pm_ = go->AddComponent<PurchaseManager>().Get();
    pm_->iapProductSO = catalogue_;
    go->SetActive(true);
    success_ = GameEventBus::OnPurchaseSuccess.Add(kUnowned, [this](const IAPProduct* p) {
      journal.push_back("success " + p->ProductID);
    });
  }
  void TearDown() override {
    // The handler captures this fixture and must leave the static event before the fixture is
    // destroyed.
    GameEventBus::OnPurchaseSuccess.Remove(success_);
    CurrencyFixture::TearDown();
  }
  static sdk::StoreProduct Delivered(const std::string& id, const std::string& tx) {
    sdk::StoreProduct p;
    p.definition.id = id;
    p.transactionID = tx;
    return p;
  }
  // A failed ASSERT returns from this helper only, and the test goes on to its own checks. The
  // null test comes first, so a missing layer fails here without being used.
  void ClosePopup() {
    auto* popup = dynamic_cast<UIPopupRewardLayer*>(Layer(LayerType::PopupRewardLayer));
    ASSERT_TRUE(popup && Visible(LayerType::PopupRewardLayer));
    popup->closeButtons.at(0)->onClick.Invoke();
    Seconds(3.f);
  }

  std::shared_ptr<IAPProductSO> catalogue_;
  PurchaseManager* pm_ = nullptr;
  std::vector<std::string> journal;
  std::uint64_t success_ = 0;
};

TEST_F(PurchaseRewardPopupTest, TwoGrantsInOneFrameEachGetTheirOwnPopupAndCompletion) {
  pm_->RegisterActionRewardIAPComplete("gem_1000", ActionHandlerKey::User(pm_, 1), [this] { journal.push_back("action gem_1000"); });
  pm_->RegisterActionRewardIAPComplete("gem_3300", ActionHandlerKey::User(pm_, 2), [this] { journal.push_back("action gem_3300"); });
  pm_->HandleDeliveredPurchase(Delivered("gem_1000", "tx-1"));
  pm_->HandleDeliveredPurchase(Delivered("gem_3300", "tx-2"));
  // No frame passes between the two deliveries. The first is credited at once but stays queued
  // until its popup closes, so the count is 2 while the wallet holds only 1000.
  EXPECT_EQ(Wallet().Gem, 1000) << "the second grant waits for the first one's completion";
  EXPECT_EQ(pm_->QueuedGrantCount(), 2u);
  Step(6);
  ClosePopup();
  // The registered action runs before the success event, and nothing of the second grant may show
  // yet.
  EXPECT_EQ(journal, (std::vector<std::string>{"action gem_1000", "success gem_1000"}));
  Step(6);
  // 1000 + 3300 gems: the second grant is credited when its turn comes, before its popup is
  // closed.
  EXPECT_EQ(Wallet().Gem, 4300);
  ClosePopup();
  EXPECT_EQ(journal, (std::vector<std::string>{"action gem_1000", "success gem_1000", "action gem_3300",
                                               "success gem_3300"}));
  EXPECT_EQ(pm_->QueuedGrantCount(), 0u);
  EXPECT_EQ(DataManager::PlayerData->TransactionDataList->size(), 2u);
}

}  // namespace
