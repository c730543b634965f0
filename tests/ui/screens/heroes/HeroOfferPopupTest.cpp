// The hero offer popup from its shipped template over the default heroes and the shipped
// catalogue: what it shows for a category, its one completion handler however often the kept
// layer is set up, the grant closing it (and only it) with OnHeroPurchased, and the hero panel's
// offer button leading to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "data/config/ConfigHolder.h"
#include "data/config/IAPProductSO.h"
#include "engine/ui/widgets/Button.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/heroes/HeroOfferPackButton.h"
#include "ui/screens/heroes/HeroShopRules.h"
#include "ui/screens/shop/offers/UIPopupOfferHero.h"

namespace {

using heroes_test::HeroesFixture;

class HeroOfferPopupTest : public HeroesFixture {
 protected:
  void SetUp() override {
    HeroesFixture::SetUp();
    reference->layerReferenceList.push_back({LayerType::PopupOfferHero, AssetAddress{"ui/layers/PopupOfferHero"}});
    reference->LayerBaseDictionary();
    auto go = eng::GameObject::Create("Purchase");
    go->SetActive(false);
    pm_ = go->AddComponent<PurchaseManager>().Get();
    pm_->iapProductSO = holder().IAPProductSO;
    go->SetActive(true);
    price_ = GameEventBus::GetProductPriceByProductCategory.Add(kUnowned, [](IAPCategory c) {
      return "$" + std::to_string(static_cast<int>(c));
    });
    bought_ = GameEventBus::OnBuyProduct.Add(kUnowned, [this](std::string id) { buys_.push_back(id); });
    purchased_ = GameEventBus::OnHeroPurchased.Add(kUnowned, [this](std::int32_t id) { heroesBought_.push_back(id); });
    // The automatic offer just shown: opening the hero panel opens no offer of its own.
    record().LastShowOfferHeroTimeString = std::to_string(HeroShopRules::LocalNowTicks());
  }
  void TearDown() override {
    GameEventBus::GetProductPriceByProductCategory.Remove(price_);
    GameEventBus::OnBuyProduct.Remove(bought_);
    GameEventBus::OnHeroPurchased.Remove(purchased_);
    HeroesFixture::TearDown();
  }
  // Offers open over the squad screen (the bottom group of the stack never closes).
  UIPopupOfferHero* OpenOffer(IAPCategory category) {
    if (!Visible(LayerType::SquadLayer)) OpenSquad();
    ShowAndWait([&](LayerManager::OnDone d) { manager->ShowPopupOfferHero(category, d); });
    Step();
    return dynamic_cast<UIPopupOfferHero*>(Layer(LayerType::PopupOfferHero));
  }
  std::string OfferText(const std::string& path) const {
    eng::GameObject* go = Node(LayerType::PopupOfferHero, path);
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  static std::string ProductOf(IAPCategory c) {
    const IAPProduct* p = ConfigHolder::Instance()->IAPProductSO->GetIAPProductByCategory(c);
    return p ? p->ProductID : std::string();
  }

  PurchaseManager* pm_ = nullptr;
  std::uint64_t price_ = 0, bought_ = 0, purchased_ = 0;
  std::vector<std::string> buys_;
  std::vector<std::int32_t> heroesBought_;
};

TEST_F(HeroOfferPopupTest, ShowsTheHeroOfItsCategoryWithItsSkillPriceAndRewards) {
  struct Case {
    IAPCategory category;
    int heroId;
    const char* nameKey;
  };
  const std::vector<Case> cases = {
      {IAPCategory::HeroOffer_Punch, 3, "hero_name_Punch"},
      {IAPCategory::HeroOffer_Samurai, 1, "hero_name_Samurai"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nameKey);
    UIPopupOfferHero* offer = OpenOffer(c.category);
    ASSERT_TRUE(offer);
    ASSERT_TRUE(Visible(LayerType::PopupOfferHero));
    EXPECT_EQ(offer->HeroId(), c.heroId);
    const HeroBasicInfo* hero = holder().AllHeroesDataSO->GetHeroById(c.heroId);
    const SkillInfo* skill = holder().HeroSkillDataSO->GetSkillById(hero->SkillID);
    ASSERT_TRUE(skill);
    const std::string name = TextUtility::GetI2(c.nameKey);
    EXPECT_EQ(OfferText("Window/Name"), name);
    EXPECT_EQ(OfferText("Window/Skill/Name"), TextUtility::GetI2(skill->Name));
    EXPECT_EQ(OfferText("Window/Skill/Description"), TextUtility::GetI2(skill->Description));
    EXPECT_EQ(OfferText("Window/Description2"), TextUtility::GetI2Format("ui_hero_try_des_2", {name}));
    EXPECT_EQ(OfferText("Window/Buy/Price"), "$" + std::to_string(static_cast<int>(c.category)));
    // The shipped pack grants 100 gems besides the hero: one line, shown.
    EXPECT_TRUE(Shown(Node(LayerType::PopupOfferHero, "Window/Reward0")));
    EXPECT_EQ(OfferText("Window/Reward0/Amount"), "100");
    EXPECT_EQ(offer->ProductId(), ProductOf(c.category));
    // The kept layer is set up at every showing: still one handler, on the product shown last.
    EXPECT_EQ(pm_->RewardActionCount(offer->ProductId()), 1u);
    offer->closeButtons[0]->onClick.Invoke();
    Step(4);
    EXPECT_FALSE(Visible(LayerType::PopupOfferHero));
  }
  EXPECT_EQ(pm_->RewardActionCount(ProductOf(IAPCategory::HeroOffer_Punch)), 0u);
}

TEST_F(HeroOfferPopupTest, BuyAsksTheStoreAndTheGrantClosesOnlyTheOfferAndTellsTheHero) {
  UIPopupOfferHero* offer = OpenOffer(IAPCategory::HeroOffer_Samurai);
  ASSERT_TRUE(offer);
  offer->purchaseButton->onClick.Invoke();
  offer->purchaseButton->onClick.Invoke();
  EXPECT_EQ(buys_, (std::vector<std::string>{ProductOf(IAPCategory::HeroOffer_Samurai), ProductOf(IAPCategory::HeroOffer_Samurai)}));
  pm_->RunRewardAction(offer->ProductId());
  Step(6);
  EXPECT_FALSE(Visible(LayerType::PopupOfferHero));
  EXPECT_EQ(heroesBought_, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(pm_->RewardActionCount(offer->ProductId()), 0u) << "the handler goes with the grant";
  // The squad screen it was opened over stays.
  EXPECT_TRUE(Visible(LayerType::SquadLayer));
}

TEST_F(HeroOfferPopupTest, WithoutAHeroOrAProductNothingIsSold) {
  // A negative hero id buys nothing.
  UIPopupOfferHero* offer = OpenOffer(static_cast<IAPCategory>(-1));
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->HeroId(), -1);
  offer->purchaseButton->onClick.Invoke();
  EXPECT_TRUE(buys_.empty());
  manager->CloseLastLayerGroup();
  Step(4);
  // A hero offer the catalogue lacks: no product, no handler, no price.
  auto catalogue = std::make_shared<IAPProductSO>(*holder().IAPProductSO);
  std::erase_if(catalogue->IAPProductList, [](const IAPProduct& p) { return p.Category == IAPCategory::HeroOffer_CEO; });
  offer->iapProductSO = catalogue;
  offer = OpenOffer(IAPCategory::HeroOffer_CEO);
  EXPECT_EQ(offer->HeroId(), 4);
  EXPECT_TRUE(offer->ProductId().empty());
  EXPECT_EQ(OfferText("Window/Buy/Price"), "");
  offer->purchaseButton->onClick.Invoke();
  EXPECT_TRUE(buys_.empty());
  offer->closeButtons[0]->onClick.Invoke();
  Step(4);
  EXPECT_FALSE(Visible(LayerType::PopupOfferHero));
}

TEST_F(HeroOfferPopupTest, TheHeroPanelsOfferButtonOpensThePackOfTheNextHero) {
  // The default content at timeline 2: hero 1 (Samurai) is the first sold hero not owned.
  OpenSquad();
  eng::GameObject* button = Squad("HeroPanel/OfferButton");
  ASSERT_TRUE(Shown(button));
  EXPECT_EQ(button->GetComponent<HeroOfferPackButton>()->offerCategory, static_cast<int>(IAPCategory::HeroOffer_Samurai));
  TapSquad("HeroPanel/OfferButton");
  Step(6);
  ASSERT_TRUE(Visible(LayerType::PopupOfferHero));
  EXPECT_EQ(dynamic_cast<UIPopupOfferHero*>(Layer(LayerType::PopupOfferHero))->HeroId(), 1);
  manager->CloseLastLayerGroup();
  Step(4);
  // Every sold hero owned: the button goes.
  for (const HeroBasicInfo& h : holder().AllHeroesDataSO->AllHeroes) Own(h.ID, 1);
  GameEventBus::OnHeroPurchased.Invoke(1);
  EXPECT_FALSE(Shown(button));
}

}  // namespace
