/*
 * Binds a shop card to a catalogue product and keeps its name and price current. SetupData is the
 * one refresh path: Awake, a language change and a store report for the card's product end there,
 * and subclasses extend it by overriding. A press on the button only sends the product id to the
 * event bus.
 */
#include "ui/screens/shop/StoreItem.h"

#include "data/service/DataManager.h"
#include "engine/core/EnumTable.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "services/AnalyticsManager.h"

void StoreItem::Fields(eng::FieldTable<StoreItem>& t) {
  ENG_FIELD_LIST(t, saleCategory, category, nameTxt, priceTxt, purchaseButton, saleTag, titleSaleTag, saleRateTxt);
}

void StoreItem::Awake() {
  // Saved before a sale can call SetCategory, so the card's own category stays known. The handler
  // is created before SetupData because overrides may use it there.
  originalCategory = category;
  InitializeHandlers();
  SetupData();
  if (purchaseButton) clickHandle_ = purchaseButton->onClick.AddListener(this, [this] { OnPurchase(); });
  GameEventBus::OnLanguageChanged.Register(this, &StoreItem::OnLanguageSelected);
  GameEventBus::OnReceivePackInfoFromStore.Add(this, &StoreItem::OnReceivePackInfoFromStore);
}

void StoreItem::OnDestroy() {
  GameEventBus::OnLanguageChanged.UnRegister(this, &StoreItem::OnLanguageSelected);
  GameEventBus::OnReceivePackInfoFromStore.Remove(this, &StoreItem::OnReceivePackInfoFromStore);
  if (purchaseButton && clickHandle_) purchaseButton->onClick.RemoveListener(clickHandle_);
  clickHandle_ = 0;
}

void StoreItem::InitializeHandlers() {
  if (!WeekendSaleHandler_) WeekendSaleHandler_ = std::make_unique<WeekendSaleHandler>(this, saleTag, titleSaleTag);
}

void StoreItem::OnPurchase() {
  if (ProductInfo) GameEventBus::OnBuyProduct.Invoke(ProductInfo->ProductID);
}

void StoreItem::SetupData() {
  ProductInfo = GameEventBus::GetIAPProductByCategory ? GameEventBus::GetIAPProductByCategory.Ask(category) : nullptr;
  // Without a product, or with an empty product name, the category's enum name serves as the text
  // key.
  const std::string key = ProductInfo && !ProductInfo->Name.empty() ? ProductInfo->Name : eng::EnumToString(category);
  SetName(key);
  if (GameEventBus::GetProductPriceByProductCategory) SetPrice(GameEventBus::GetProductPriceByProductCategory.Ask(category));
}

void StoreItem::OnReceivePackInfoFromStore(std::string productId) {
  // A card set up before its product was available looks it up again here.
  if (!ProductInfo && GameEventBus::GetIAPProductByCategory)
    ProductInfo = GameEventBus::GetIAPProductByCategory.Ask(category);
  if (!ProductInfo) return;
  if (ProductInfo->ProductID == productId) SetupData();
}

void StoreItem::OnLanguageSelected(std::string) { SetupData(); }

void StoreItem::SetName(const std::string& key) {
  if (nameTxt) nameTxt->SetText(TextUtility::GetI2(key));
}

void StoreItem::SetPrice(const std::string& text) {
  if (priceTxt) priceTxt->SetText(text);
}

void StoreItem::WriteSaleRate() {
  // N0 prints the rate without decimals: 30 gives the localized sale word followed by 30%.
  if (saleRateTxt && ProductInfo)
    saleRateTxt->SetText(eng::TextFormat::Composite("{0} {1:N0}%", {TextUtility::GetI2("sale"), ProductInfo->SaleRate}));
}

const IAPProduct* StoreItem::UnboughtSaleProductShown(bool onlyInMode2) const {
  if (onlyInMode2 && AnalyticsManager::GetRemoteWeekendSaleAvailableValue() != 2) return nullptr;
  if (!GameEventBus::GetIAPProductByCategory) return nullptr;
  const IAPProduct* sale = GameEventBus::GetIAPProductByCategory.Ask(saleCategory);
  // Equal ids mean the card is showing the sale product now; while it shows its regular one the
  // result is null.
  if (!sale || !ProductInfo || ProductInfo->ProductID != sale->ProductID) return nullptr;
  if (!DataManager::PlayerData || DataManager::PlayerData->HadBuyWeekendSaleThisWeek) return nullptr;
  return sale;
}
