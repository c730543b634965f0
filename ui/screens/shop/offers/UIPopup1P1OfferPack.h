#pragma once
// The 1+1 offer: a paid reward set and, once it is bought, a second set for free. Opened by
// the main-menu button or, with no energy left, by the popup queue, whose first such opening
// shows the sale product.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config/IAPProductSO.h"
#include "data/config/Offer1P1ConfigSO.h"
#include "engine/async/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/shop/offers/Offer1P1Item.h"

class UIPopup1P1OfferPack : public LayerBase, public ILayerInit<bool, std::function<void()>> {
 public:
  using Action = std::function<void()>;

  IAPCategory iapCategory = IAPCategory::Offer1P1Pack;
  IAPCategory saleIapCategory = IAPCategory::Offer1P1PackSale;
  eng::Ref<eng::Button> freeButton;
  eng::Ref<eng::GameObject> lockImage;
  eng::Ref<eng::Image> freeButtonImage;
  AssetAddress unlockSprite;
  eng::Ref<eng::Button> paidButton;
  eng::Ref<eng::Text> priceText;
  eng::Ref<eng::Button> closeButton;
  eng::Ref<eng::Button> dimBtn;
  eng::Ref<eng::GameObject> saleTagObject;
  eng::Ref<eng::Text> saleTagText;
  std::vector<eng::Ref<Offer1P1Item>> paidItems;
  std::vector<eng::Ref<Offer1P1Item>> freeItems;
  // Left empty in the template: the loaded tables are taken.
  std::shared_ptr<Offer1P1ConfigSO> offer1P1ConfigSO;
  std::shared_ptr<IAPProductSO> iapProductSO;

  static void Fields(eng::FieldTable<UIPopup1P1OfferPack>& t);
  void Awake() override;
  void OnDestroy() override;

  void InitLayer(bool isFromButton, Action onClose) override;
  void HideLayerAsync() override;

  void OnClickPaid();
  void OnClickFree();
  void OnClickClose();
  // Run by the purchase service once the shown product is granted.
  void OnPurchaseComplete();
  void SetButtonState();
  static int GetGemPackId(int amount) { return amount > 9999 ? 3 : (amount < 3000 ? 1 : 2); }

  IAPCategory ShownCategory() const { return shownCategory; }
  bool IsSaleShown() const { return isSaleShown; }
  int AutoShowCount() const { return autoShowCount; }

 private:
  void Setup();
  void Wire();
  void Unwire();
  eng::Task<void> RefreshNextFrame();

  std::string productId;
  std::string registeredId_;
  Action onClose;
  IAPCategory shownCategory = IAPCategory::None;
  int autoShowCount = 0;
  bool isSaleShown = false;
  std::vector<std::pair<eng::Ref<eng::Button>, eng::UIEvent<>::Handle>> handles_;
};
