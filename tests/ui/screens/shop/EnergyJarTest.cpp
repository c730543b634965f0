// The shipped energy-jar popup on a layer stack (its two looks, the purchase that closes it and
// clears the session mark, one binding however often it opens) and the main-menu event that
// opens it when the jar is full.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/GameStateManager.h"
#include "framework/shell/TextUtility.h"
#include "support/FreshPlayer.h"
#include "ui/framework/LayerFixture.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/shop/ShopAutomaticEvents.h"
#include "ui/screens/shop/UIPopupEnergyJar.h"

namespace {

// Sets up the menu with one jar product, which the popup and the full-jar event both depend on.
// Tests choose the stored energy with Open or directly in the player data, and play a purchase by
// running the product's reward actions.
class EnergyJarTest : public layer_test::LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    StoreServiceTypes::Register();
    reference->layerReferenceList.push_back({LayerType::PopupEnergyJar, AssetAddress{"ui/layers/PopupEnergyJar"}});
    Start({LayerType::MainMenuLayer});
    testing_support::InstallFreshPlayer(1, 1, 4);
    GameStateManager::Instance()->SetGameState(GameState::MainMenu);
    manager->ShowMainMenuLayer();
    Step(5);
    catalogue_ = std::make_shared<IAPProductSO>();
    IAPProduct jar;
    jar.Category = IAPCategory::EnergyJarPack;
    jar.ProductID = "energy_jar";
    jar.ProductType = IAPProductType::Energy;
    // The last number, 10, is the amount of the first reward, and the popup takes it as the jar's
    // capacity: the tests' \"7/10\" and \"10/10\" come from here.
    jar.Rewards = {{RewardType::Energy, 0, 10}};
    catalogue_->IAPProductList.push_back(jar);
    auto go = eng::GameObject::Create("Purchase");
    // Activation waits until the filled catalogue is assigned, so the manager never runs without
    // its product list.
    go->SetActive(false);
    pm_ = go->AddComponent<PurchaseManager>().Get();
    pm_->iapProductSO = catalogue_;
    go->SetActive(true);
    // The session mark is kept in PlayerPrefs and the last test leaves it at 1, so it has to be
    // zeroed before each test.
    eng::PlayerPrefs::SetInt(DataManager::HadShowEnergyJarPopupThisSessionKey, 0);
  }
  void TearDown() override {
    DataManager::Shutdown();
    LayerFixture::TearDown();
  }
  // Looks the popup up anew on each call, so no pointer is carried from one opening to the next.
  // The result is null if the layer is absent or of another type.
  UIPopupEnergyJar* Jar() const { return dynamic_cast<UIPopupEnergyJar*>(Layer(LayerType::PopupEnergyJar)); }
  // The count is written before the popup is shown, because the popup reads it while opening. A
  // failed ASSERT in here leaves only this helper, and the calling test goes on.
  void Open(int count) {
    DataManager::PlayerData->EnergyJarCount = count;
    manager->ShowPopupEnergyJar();
    Step(4);
    ASSERT_TRUE(Visible(LayerType::PopupEnergyJar));
  }
  // Tests the whole parent chain: an element that is itself active under a hidden parent counts as
  // off.
  static bool On(const eng::Component* c) { return c->gameObject()->activeInHierarchy(); }

  std::shared_ptr<IAPProductSO> catalogue_;
  PurchaseManager* pm_ = nullptr;
};

TEST_F(EnergyJarTest, TheJarShowsFillingOrFullByItsProductsFirstReward) {
  struct Case { const char* name; int count; bool full; const char* value; };
  // The cases sit below, at and above the capacity of 10. With 14 stored the text is still capped
  // at \"10/10\", so an overfilled jar looks the same as a full one.
  const Case cases[] = {
      {"seven of ten", 7, false, "7/10"},
      {"exactly full", 10, true, "10/10"},
      {"above the maximum reads as full", 14, true, "10/10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.count);
    UIPopupEnergyJar* jar = Jar();
    EXPECT_EQ(jar->currentValueText->text(), c.value);
    EXPECT_EQ(jar->buyButton->interactable(), c.full);
    // The dim, slider and need-more text belong to the filling look; the full description,
    // receive-now text and maximum object belong to the full one. Exactly one set may show, and
    // the buy button works only with the second.
    EXPECT_EQ(On(jar->dim.Get()), !c.full);
    EXPECT_EQ(On(jar->slider.Get()), !c.full);
    EXPECT_EQ(On(jar->needMoreTxt.Get()), !c.full);
    EXPECT_EQ(On(jar->fullDescriptionTxt.Get()), c.full);
    EXPECT_EQ(On(jar->receiveNowTxt.Get()), c.full);
    EXPECT_EQ(jar->maxEnergyObject->activeInHierarchy(), c.full);
    if (c.full) {
      EXPECT_EQ(jar->maxEnergyText->text(), "10");
      EXPECT_EQ(jar->fullDescriptionTxt->text(), TextUtility::GetI2("com.tarvo.dova.leth.energy.jar.des2"));
    } else {
      // The argument is what is still lacking: 10 - 7 = 3.
      EXPECT_EQ(jar->needMoreTxt->text(), TextUtility::GetI2Format("com.tarvo.dova.leth.energy.jar.des1", {3}));
      EXPECT_EQ(jar->slider->value(), 7.f);
      EXPECT_EQ(jar->slider->maxValue(), 10.f);
    }
    // A leftover \"{0}\" would mean a text was shown without its value filled in. The texts are
    // checked in both looks, hidden or not.
    for (const auto* t : {jar->needMoreTxt.Get(), jar->fullDescriptionTxt.Get(), jar->priceText.Get()})
      EXPECT_EQ(t->text().find("{0}"), std::string::npos);
    manager->CloseLastLayerGroup();
    Step(4);
  }
  // Had each opening bound its own handler, this would be 3 and one purchase would run the handler
  // three times.
  EXPECT_EQ(pm_->RewardActionCount("energy_jar"), 1u) << "one binding after three openings";
}

TEST_F(EnergyJarTest, BuyingTheFullJarClosesThePopupAndClearsTheSessionMark) {
  // The mark starts at 1 so that the 0 read after the purchase must have been written by the
  // reward action.
  eng::PlayerPrefs::SetInt(DataManager::HadShowEnergyJarPopupThisSessionKey, 1);
  Open(10);
  std::string bought;
  auto id = GameEventBus::OnBuyProduct.Add(kUnowned, [&](std::string p) { bought = p; });
  // The click only has to announce the product id on the bus; the grant itself is played
  // separately below.
  Jar()->buyButton->onClick.Invoke();
  GameEventBus::OnBuyProduct.Remove(id);
  EXPECT_EQ(bought, "energy_jar");

  // The grant empties the jar, then the product's actions run.
  DataManager::ResetEnergyJarCount();
  pm_->RunRewardAction("energy_jar");
  Step(4);
  EXPECT_FALSE(Visible(LayerType::PopupEnergyJar));
  EXPECT_TRUE(Visible(LayerType::MainMenuLayer)) << "the root group stays";
  // The default of 1 makes a missing key fail too: only a stored 0 passes.
  EXPECT_EQ(eng::PlayerPrefs::GetInt(DataManager::HadShowEnergyJarPopupThisSessionKey, 1), 0);

  Open(DataManager::GetEnergyJarCount());
  EXPECT_EQ(Jar()->currentValueText->text(), "0/10");

  // A grant while the popup is closed touches no layer.
  manager->CloseLastLayerGroup();
  Step(4);
  // The binding outlives the popup, so its handler does run here. Closing whatever group is last,
  // without first checking for the popup, could then hit the menu.
  pm_->RunRewardAction("energy_jar");
  Step(4);
  EXPECT_TRUE(Visible(LayerType::MainMenuLayer));
}

TEST_F(EnergyJarTest, WithoutItsProductThePopupShowsTheCountAsFullAndSellsNothing) {
  // This empties the list the manager already holds, so the popup opens with no product to look
  // up.
  catalogue_->IAPProductList.clear();
  Open(6);
  UIPopupEnergyJar* jar = Jar();
  // Without a product there is no capacity to compare with, so the stored count of 6 serves as the
  // maximum and the full look is used.
  EXPECT_EQ(jar->maxEnergyText->text(), "6");
  EXPECT_TRUE(jar->maxEnergyObject->activeInHierarchy());
  EXPECT_EQ(pm_->RewardActionCount("energy_jar"), 0u);
  std::string bought;
  auto id = GameEventBus::OnBuyProduct.Add(kUnowned, [&](std::string p) { bought = p; });
  jar->buyButton->onClick.Invoke();
  GameEventBus::OnBuyProduct.Remove(id);
  EXPECT_EQ(bought, "");
}

TEST_F(EnergyJarTest, TheFullJarEventPassesOncePerSessionUnlessEnergyRanOut) {
  auto go = eng::GameObject::Create("Event");
  auto* event = go->AddComponent<CheckEnergyJarFull>().Get();
  // This event is a component, and it gets a frame to find its jar product before the first check.
  Step();
  ASSERT_NE(event->energyJarProduct, nullptr);
  auto check = [&] {
    auto task = event->CheckRequire();
    EXPECT_TRUE(task.IsCompleted()) << "every check completes at once";
    return task.IsCompleted() && task.GetResult();
  };
  DataManager::PlayerData->EnergyJarCount = 10;
  // The jar is full, yet the first check still refuses. Using it up here leaves the cases below to
  // depend only on count, mark and energy.
  EXPECT_FALSE(check()) << "never on the first check";
  struct Case { const char* name; int count, mark, energy; bool passes; };
  // A full jar is required, and then either a clear mark or no energy left. With 10 stored and the
  // mark at 1, energy 5 is refused but energy 0 passes.
  const Case cases[] = {
      {"full", 10, 0, 5, true},
      {"not full", 9, 0, 5, false},
      {"shown this session", 10, 1, 5, false},
      {"shown this session, energy ran out", 10, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataManager::PlayerData->EnergyJarCount = c.count;
    DataManager::PlayerData->CurrentEnergy = c.energy;
    eng::PlayerPrefs::SetInt(DataManager::HadShowEnergyJarPopupThisSessionKey, c.mark);
    EXPECT_EQ(check(), c.passes);
  }
  // The last case left the mark at 1. Zeroing it first proves that the 1 read below was written by
  // Play.
  eng::PlayerPrefs::SetInt(DataManager::HadShowEnergyJarPopupThisSessionKey, 0);
  event->Play();
  Step(4);
  EXPECT_TRUE(Visible(LayerType::PopupEnergyJar));
  EXPECT_EQ(eng::PlayerPrefs::GetInt(DataManager::HadShowEnergyJarPopupThisSessionKey, 0), 1);
}

}  // namespace
