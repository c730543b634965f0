#pragma once
// A paid offer row of the pet shop: a store product with a purchase limit per period. The
// purchase service grants the product; the row only counts each granted purchase of its own
// product.
#include "data/config/PetShopConfigSO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/screens/shop/StoreItem.h"

class UIPetOfferElement : public StoreItem {
 public:
  PetShopCategory petCategory = PetShopCategory::None;
  eng::Ref<eng::Text> txtPurchaseCount;
  eng::Ref<eng::GameObject> soldOutOverlay;
  const PetShopPackData* packData = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void SetupData() override;
  void Refresh();

  static void Fields(eng::FieldTable<UIPetOfferElement>& t) {
    t.Base<StoreItem>();
    ENG_FIELD_LIST(t, petCategory, txtPurchaseCount, soldOutOverlay);
  }

 private:
  void OnPurchaseSuccess(const IAPProduct* product);
  void OnPetShopPurchase(PetShopCategory category);
};
