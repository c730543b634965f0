#pragma once
// A product card of the shop: bound to one catalogue category, it shows the product's name
// and price, buys it when its button is pressed, refreshes when the language changes or the
// store reports the product, and swaps to its sale category on weekend-sale days.
#include <memory>
#include <string>

#include "data/config/IAPProductSO.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTable.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "ui/screens/shop/WeekendSaleHandler.h"

class StoreItem : public eng::Component {
 public:
  IAPCategory saleCategory = IAPCategory::None;
  IAPCategory category = IAPCategory::None;
  eng::Ref<eng::Text> nameTxt;
  eng::Ref<eng::Text> priceTxt;
  eng::Ref<eng::Button> purchaseButton;
  eng::Ref<eng::GameObject> saleTag;
  eng::Ref<eng::GameObject> titleSaleTag;
  eng::Ref<eng::Text> saleRateTxt;
  IAPCategory originalCategory = IAPCategory::None;
  // The catalogue product of `category` (owned by the catalogue), set by SetupData.
  const IAPProduct* ProductInfo = nullptr;

  static void Fields(eng::FieldTable<StoreItem>& t);
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  virtual void InitializeHandlers();
  virtual void OnPurchase();
  virtual void SetupData();
  virtual void OnWeekendSalePurchaseComplete() {}

  void OnReceivePackInfoFromStore(std::string productId);
  void OnLanguageSelected(std::string language);
  void SetName(const std::string& key);
  void SetPrice(const std::string& text);
  IAPCategory GetSaleCategory() const { return saleCategory; }
  IAPCategory GetOriginalCategory() const { return originalCategory; }
  const IAPProduct* GetProductInfo() const { return ProductInfo; }
  void SetCategory(IAPCategory c) { category = c; }
  void RefreshData() { SetupData(); }
  IWeekendSaleHandler* weekendSaleHandler() const { return WeekendSaleHandler_.get(); }

 protected:
  // "sale N%" from the product's sale rate, when the card has the text.
  void WriteSaleRate();
  // The sale product when the card shows it and the week's sale is not bought yet (with
  // `onlyInMode2`, only in weekend-sale mode 2); null otherwise.
  const IAPProduct* UnboughtSaleProductShown(bool onlyInMode2) const;

  std::unique_ptr<IWeekendSaleHandler> WeekendSaleHandler_;

 private:
  eng::UIEvent<>::Handle clickHandle_ = 0;
};
