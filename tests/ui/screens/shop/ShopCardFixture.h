#pragma once
// Shop cards made as the shop's template makes them, over a small catalogue and a purchase
// service: grants run the product's actions and the bus as the purchase road does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/ui/Text.h"
#include "framework/shell/GameEventBus.h"
#include "support/FreshPlayer.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/StoreServiceTypes.h"
#include "ui/screens/shop/UIShopLayer.h"

namespace shop_test {

constexpr IAPCategory kStarter = IAPCategory::StarterPack;      // "starter"
constexpr IAPCategory kEnergyGem = IAPCategory::EnergyGemPack;  // "energy_gem"
constexpr IAPCategory kPetBundle = IAPCategory::PetBundlePack1; // "pet_bundle"

class ShopCardFixture : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    StoreServiceTypes::Register();  // cards clone their rows through the registered types
    world_->Service<ConfigService>().LoadFolder(ConfigService::DefaultFolder(), ConfigService::DefaultOptions());
    testing_support::InstallFreshPlayer(1, 1, 2);
    catalogue_ = std::make_shared<IAPProductSO>();
    auto add = [&](IAPCategory c, const char* id, std::vector<RewardItem> rewards) {
      IAPProduct p;
      p.Category = c;
      p.ProductID = id;
      p.Name = std::string("name_") + id;
      p.ProductType = IAPProductType::BundlePack;
      p.Rewards = std::move(rewards);
      catalogue_->IAPProductList.push_back(p);
    };
    add(kStarter, "starter", {{RewardType::Gem, 0, 1200}, {RewardType::Energy, 0, 40}});
    add(kEnergyGem, "energy_gem", {{RewardType::Gem, 0, 500}});
    add(kPetBundle, "pet_bundle", {{RewardType::PetEgg, 0, 5}});
    add(IAPCategory::SkipAds8, "skip8", {{RewardType::Gem, 0, 9}, {RewardType::SkipAds, 0, 8}});
    add(IAPCategory::ChallengeTokenPack1, "token1", {{RewardType::ChallengeToken, 0, 2500}});
    add(IAPCategory::RemoveAds, "remove_ads", {{RewardType::RemoveAds, 0, 1}});
    auto go = eng::GameObject::Create("Purchase");
    go->SetActive(false);
    pm_ = go->AddComponent<PurchaseManager>().Get();
    pm_->iapProductSO = catalogue_;
    go->SetActive(true);
  }
  void TearDown() override {
    DataManager::Shutdown();
    UiFixture::TearDown();
  }

  // A card made as the shop's template makes it: fields first, then woken.
  template <typename T, typename Setup>
  T* Card(const std::string& name, Setup setup) {
    eng::GameObject* go = Node(name, canvas);
    go->SetActive(false);
    T* card = go->AddComponent<T>().Get();
    setup(*card, go);
    go->SetActive(true);
    return card;
  }
  eng::Text* Label(const std::string& name, eng::GameObject* parent, const std::string& text = "editor") {
    eng::Text* t = Node(name, parent)->AddComponent<eng::Text>().Get();
    t->SetText(text);
    return t;
  }
  // A payment granted: the record first, then the product's actions and the bus, as a grant does.
  void Grant(IAPCategory c) {
    const IAPProduct* p = catalogue_->GetIAPProductByCategory(c);
    Bought(p->ProductID);
    pm_->RunRewardAction(p->ProductID);
    GameEventBus::OnPurchaseSuccess.Invoke(p);
  }
  // A payment recorded elsewhere (another device, a restore) that raised nothing here.
  void Bought(const std::string& id) {
    auto t = std::make_shared<TransactionData>();
    t->ProductId = id;
    DataManager::PlayerData->TransactionDataList->push_back(t);
  }
  static void ShopOpens() { UIShopLayer::OnShowLayerAsync.Invoke(); }
  static bool Shown(eng::Component* c) { return c->gameObject()->activeSelf(); }

  std::shared_ptr<IAPProductSO> catalogue_;
  PurchaseManager* pm_ = nullptr;
};

}  // namespace shop_test
