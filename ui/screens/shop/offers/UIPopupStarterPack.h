#pragma once
// The starter pack popup, and a plain button that opens it. It follows the starter pack's
// offer rule and its last chance like the era bundle, without titles, reward lines or the
// offer chain's event; the opener's close action runs once when it hides.
#include <functional>
#include <string>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "engine/async/Task.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/shop/offers/OfferPopupParts.h"

class UIPopupStarterPack : public LayerBase, public ILayerInit<std::function<void()>> {
 public:
  using Action = std::function<void()>;

  IAPCategory iapCategory = IAPCategory::StarterPack;
  eng::Ref<eng::Button> purchaseButton;
  eng::Ref<eng::Text> priceText;
  std::vector<eng::Ref<eng::Button>> closeButtons;

  static void Fields(eng::FieldTable<UIPopupStarterPack>& t);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitLayer(Action onClose) override;
  // Shown exactly while the starter pack's offer rule holds.
  void SetupStarterPackData();
  void ShowLayerAsync() override;
  void HideLayerAsync() override;

  void OnClickClose();
  // Run by the purchase service once the pack is granted.
  void OnPurchaseComplete();
  const std::string& ProductId() const { return productId; }

 private:
  eng::Task<void> CloseAfterHide();

  std::string productId;
  Action onClose;
  bool canShow_ = true;
  OfferPopupWiring wiring_;
};

class ShowStarterPackButton : public ButtonBase {
 public:
  static void Fields(eng::FieldTable<ShowStarterPackButton>& t) { t.Base<ButtonBase>(); }
  void OnButtonClicked() override;
};
