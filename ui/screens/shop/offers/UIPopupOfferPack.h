#pragma once
// The bundle offer of an era: the popup of the offer chain and of the main menu's era offer
// button. It shows the era's bundle with its price and reward lines, buys it, closes itself
// once the purchase is granted, and asks the last-chance question when the pack's window is
// over. Every hide raises OnOfferPackClosed and runs the opener's close action once.
#include <memory>
#include <string>
#include <vector>

#include "data/config/ConfigField.h"
#include "data/config/IAPProductSO.h"
#include "data/config/RewardItemSO.h"
#include "engine/async/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/framework/LayerBase.h"
#include "ui/framework/LayerDataReceiver.h"
#include "ui/screens/shop/offers/OfferPackItem.h"

class UIPopupOfferPack : public LayerBase, public ILayerInit<IAPCategory, std::function<void()>> {
 public:
  struct OfferPackData {
    IAPCategory iapCategory = IAPCategory::None;
    AssetAddress BgImage;
    static void Fields(eng::FieldTable<OfferPackData>& t) { ENG_FIELD_LIST(t, iapCategory, BgImage); }
  };
  using Action = std::function<void()>;

  std::vector<OfferPackData> offerPackDataDict;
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

  static void Fields(eng::FieldTable<UIPopupOfferPack>& t);
  void OnDestroy() override;

  void InitLayer(IAPCategory category, Action onClose) override;
  void ShowLayerAsync() override;
  void HideLayerAsync() override;

  // The close buttons: the last-chance question while the pack's window is over.
  void OnClickClose();
  void OnPurchase();
  // Run by the purchase service once the product is granted.
  void OnPurchaseComplete();

  // Timeline and era of an era pack's name ("TimeLine2_Era3"); 0 and 1 for any other.
  static std::pair<int, int> ParseTimelineEra(IAPCategory category);
  IAPCategory Category() const { return iapCategory; }
  const std::string& ProductId() const { return productId; }

 private:
  void Setup();
  void FillRewards(const IAPProduct* product);
  void UnwireButtons();
  eng::Task<void> CloseAfterHide();

  IAPCategory iapCategory = IAPCategory::None;
  Action onClose;
  std::string productId;
  // The product id the completion handler is registered for (one registration at a time).
  std::string registeredId_;
  bool canShow_ = true;
  eng::UIEvent<>::Handle purchaseHandle_ = 0;
  std::vector<eng::UIEvent<>::Handle> closeHandles_;
};
