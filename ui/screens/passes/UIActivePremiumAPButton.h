/*
 * Sends a click to the purchase handler and keeps the product's id and price text beside it.
 */
#pragma once
// Buys the arena pass's premium lane; hidden once its product was bought.
#include <string>

#include "data/config/IAPProductSO.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"
#include "ui/framework/ButtonBase.h"

class UIActivePremiumAPButton : public ButtonBase {
 public:
  IAPCategory _currentIAPCategory = IAPCategory::ArenaPass;
  eng::Ref<eng::Text> priceText;
  std::string productId;

  static void Fields(eng::FieldTable<UIActivePremiumAPButton>& t) {
    t.Base<ButtonBase>();
    // productId is left out of this list, so it does not come in with the reflected fields.
    ENG_FIELD_LIST(t, _currentIAPCategory, priceText);
  }
  void Start() override;
  void OnDestroy() override;
  void InitData();
  void OnButtonClicked() override { OnPurchaseButtonClicked(); }
  void OnPurchaseButtonClicked();
  void OnPurchaseSuccessCallback();

 private:
  std::string registeredId_;
};
