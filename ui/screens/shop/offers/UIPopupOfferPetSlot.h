#pragma once
// The extra pet slot's offer: while the slot runs, the time it has left (no purchase); otherwise
// the offer's price and its 30 days. Opened from the pet panel's extra-slot button and the pet
// card button. Once the store grants the pack it closes itself and the second platform opens.
#include <optional>
#include <string>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "engine/async/CancellationToken.h"
#include "framework/services/UtcDateTime.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"
#include "ui/screens/shop/offers/OfferPopupParts.h"

class UIPopupOfferPetSlot : public LayerBase {
 public:
  // How long a bought slot runs, as the offer tells it.
  static constexpr int kOfferDays = 30;

  IAPCategory Category = IAPCategory::ExtraSlotPack;
  eng::Ref<eng::Text> activeTxt;    // optional
  eng::Ref<eng::Text> cooldownTxt;  // optional
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Button> purchaseButton;
  std::vector<eng::Ref<eng::Button>> closeButtons;
  // Left empty in the template: the loaded table is taken.
  std::shared_ptr<IAPProductSO> iapProductSO;

  static void Fields(eng::FieldTable<UIPopupOfferPetSlot>& t);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitData() override;

  void OnPurchase();
  // Run by the purchase service once the pack is granted.
  void OnPurchaseComplete();

  const std::string& ProductId() const { return productId; }
  bool IsCountdownRunning() const { return countdownCancel.has_value(); }
  // "<color="yellow">30 days</color>": what the offer lasts, shown while it is for sale.
  static std::string OfferLengthText();

 private:
  void StartCountdown(UtcDateTime end);
  void StopCountdown();
  bool Visible() const;

  std::string productId;
  OfferPopupWiring wiring_;
  std::optional<eng::CancellationTokenSource> countdownCancel;
};
