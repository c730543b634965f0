#pragma once
// The pet bundle: opened from the main menu's pet bundle button and, once, by the menu's pet
// offer check. Each reward line shows its own pet's icon; the purchase goes straight to the
// purchase service, and the popup closes once the bundle is granted.
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/IAPProductSO.h"
#include "data/config/RewardItemSO.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/shop/offers/OfferPackItem.h"
#include "ui/screens/shop/offers/OfferPopupParts.h"

class UIPopupPetOffer : public LayerBase {
 public:
  struct PetOfferPackData {
    IAPCategory iapCategory = IAPCategory::None;
    AssetAddress BgImage;
    static void Fields(eng::FieldTable<PetOfferPackData>& t) { ENG_FIELD_LIST(t, iapCategory, BgImage); }
  };

  IAPCategory iapCategory = IAPCategory::PetBundlePack1;
  // Art of the template only: the title, age line and background are drawn as authored.
  std::vector<PetOfferPackData> offerPackDataDict;
  eng::Ref<eng::Text> titleText;
  eng::Ref<eng::Text> ageText;
  eng::Ref<eng::Image> backgroundImage;
  std::vector<eng::Ref<OfferPackItem>> offerPackItems;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Button> purchaseButton;
  std::vector<eng::Ref<eng::Button>> closeButtons;
  // Left empty in the template: the loaded tables are taken.
  std::shared_ptr<IAPProductSO> iapProductSO;
  std::shared_ptr<RewardItemSO> rewardItemSO;

  static void Fields(eng::FieldTable<UIPopupPetOffer>& t);
  void InitData() override;
  void OnDestroy() override;

  void OnPurchase();
  // Run by the purchase service once the bundle is granted.
  void OnPurchaseComplete();
  const std::string& ProductId() const { return productId; }

 private:
  std::string productId;
  OfferPopupWiring wiring_;
};
