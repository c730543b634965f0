#pragma once
// A hero's offer pack: the hero with its skill, the pack's price and reward lines. Opened by the
// hero screens, the hero offer button and the end of a hero trial with the hero's offer category
// (700 + hero id). Once the store grants the pack it closes itself and raises OnHeroPurchased.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "data/config/RewardItemSO.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/shop/offers/OfferPackItem.h"
#include "ui/screens/shop/offers/OfferPopupParts.h"

class UIPopupOfferHero : public LayerBase, public ILayerInit<IAPCategory> {
 public:
  static constexpr const char* kTryDescription1 = "ui_hero_try_des_1";
  static constexpr const char* kTryDescription2 = "ui_hero_try_des_2";
  static constexpr int kFirstHeroOffer = 700;

  eng::Ref<eng::Text> heroNameText;
  eng::Ref<eng::Text> heroSkillNameText;
  eng::Ref<eng::Text> skillDescriptionText;
  eng::Ref<eng::Text> tryDescriptionText_1;  // optional
  eng::Ref<eng::Text> tryDescriptionText_2;  // optional
  eng::Ref<eng::Image> heroIcon;
  eng::Ref<eng::Image> heroSkillIcon;
  std::vector<eng::Ref<OfferPackItem>> offerPackItems;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Button> purchaseButton;
  std::vector<eng::Ref<eng::Button>> closeButtons;
  // Left empty in the template: the loaded tables are taken.
  std::shared_ptr<IAPProductSO> iapProductSO;
  std::shared_ptr<RewardItemSO> rewardItemSO;

  static void Fields(eng::FieldTable<UIPopupOfferHero>& t);
  void OnDestroy() override;

  void InitLayer(IAPCategory category) override;

  // Buys the pack only while a hero is set.
  void OnPurchase();
  void OnClickClose();
  // Run by the purchase service once the pack is granted.
  void OnPurchaseComplete();

  std::int32_t HeroId() const { return heroId; }
  const std::string& ProductId() const { return productId; }

 private:
  IAPCategory iapCategory = IAPCategory::None;
  std::int32_t heroId = -1;
  std::string productId;
  OfferPopupWiring wiring_;
};
