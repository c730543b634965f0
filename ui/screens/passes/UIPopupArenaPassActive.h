/*
 * Declares a layer for one purchase category, with the widgets that present its product and the
 * handlers for the button press and the completed purchase.
 */
#pragma once
// The arena-pass premium offer: the price and the buy button; closes once the pass is bought.
#include <string>

#include "data/config/IAPProductSO.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"

class UIPopupArenaPassActive : public LayerBase {
 public:
  // ArenaPass is the default only: the category is listed in Fields, while productId is not and
  // stays runtime state.
  IAPCategory _currentIAPCategory = IAPCategory::ArenaPass;
  eng::Ref<eng::Button> purchaseButton;
  eng::Ref<eng::Text> priceText;
  std::string productId;

  static void Fields(eng::FieldTable<UIPopupArenaPassActive>& t) {
    t.Base<LayerBase>();
    ENG_FIELD_LIST(t, _currentIAPCategory, purchaseButton, priceText);
  }
  void Awake() override;
  void OnDestroy() override;
  void InitData() override;
  void OnPurchaseButtonClicked();
  void OnPurchaseSuccessCallback();

 private:
  // Kept apart from productId, so the two can differ.
  std::string registeredId_;
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
