/*
 * Fills a currency card in a fixed order: the sale handler, the base setup, the parts that read
 * ProductInfo, then the sale purchase callback. Subclasses supply the reward kind and the label,
 * so one routine serves them, while ticket packs replace the label with rows cloned from a
 * template. A card may be set up again on refresh, so the callback is rebound and the ticket rows
 * are built behind a flag.
 */
#include "ui/screens/shop/ShopCurrencyPack.h"

#include "data/service/DataManager.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "engine/reflect/Template.h"
#include "services/AnalyticsManager.h"
#include "ui/screens/currency/TicketSystem.h"
#include "ui/screens/PurchaseManager.h"

void ShopCurrencyPack::SetupData() {
  if (weekendSaleHandler()) weekendSaleHandler()->ApplyWeekendSale();
  StoreItem::SetupData();
  if (ProductInfo)
    if (eng::Text* amount = AmountText())
      for (const RewardItem& r : ProductInfo->Rewards)
        if (r.RewardType == AmountKind()) {
          // The first reward of the card's own kind wins; later ones of the same kind are not
          // added to it.
          amount->SetText(eng::TextFormat::Integer(r.Quantity, "N0"));
          break;
        }
  WriteSaleRate();
  RegisterPurchaseCallback();
}

// The callback is bound through StoreItem, but the call is virtual, so a purchase reaches the
// override in this class.
void ShopCurrencyPack::RegisterPurchaseCallback() {
  const IAPProduct* sale = UnboughtSaleProductShown(true);
  if (!sale) return;
  if (PurchaseManager* pm = PurchaseManager::Existing()) {
    // Once per card, however often the card refreshes.
    pm->UnRegisterActionRewardIAPComplete(sale->ProductID, static_cast<StoreItem*>(this),
                                          &StoreItem::OnWeekendSalePurchaseComplete);
    pm->RegisterActionRewardIAPComplete(sale->ProductID, static_cast<StoreItem*>(this),
                                        &StoreItem::OnWeekendSalePurchaseComplete);
  }
}

void ShopCurrencyPack::OnWeekendSalePurchaseComplete() {
  if (weekendSaleHandler()) weekendSaleHandler()->HandleWeekendSalePurchase();
}

void ShopCurrencyPack::OnDestroy() {
  if (ProductInfo)
    if (PurchaseManager* pm = PurchaseManager::Existing())
      pm->UnRegisterActionRewardIAPComplete(ProductInfo->ProductID, static_cast<StoreItem*>(this),
                                            &StoreItem::OnWeekendSalePurchaseComplete);
  StoreItem::OnDestroy();
  if (weekendSaleHandler()) weekendSaleHandler()->Unsubscribe();
}

// ---------------------------------------------------------------- ticket packs

void ShopTicketRewardItem::Setup(const AssetAddress& icon, std::int32_t quantity) {
  if (ticketIcon && icon.IsSet()) ticketIcon->SetSprite(icon.Address);
  if (quantityTxt) quantityTxt->SetText(eng::TextFormat::Integer(quantity, "N0"));
}

// Goes straight to the StoreItem setup, skipping the parent's version, because a ticket pack has
// no single amount label to fill.
void ShopTicketPack::SetupData() {
  if (weekendSaleHandler()) weekendSaleHandler()->ApplyWeekendSale();
  StoreItem::SetupData();
  SpawnTicketDisplays();
  UpdateSaleRate();
  RegisterPurchaseCallback();
}

void ShopTicketPack::UpdateSaleRate() { WriteSaleRate(); }

void ShopTicketPack::SpawnTicketDisplays() {
  if (rowsSpawned || !ProductInfo || !ticketRewardItemTemplate || !ticketRewardContainer) return;
  TicketSystem* tickets = TicketSystem::Instance();
  activeRowCount = 0;
  for (const RewardItem& r : ProductInfo->Rewards) {
    if (r.RewardType != RewardType::Ticket) continue;
    const auto config = tickets ? tickets->GetConfig(static_cast<TicketType>(r.ItemId)) : nullptr;
    if (!config) continue;
    // Skipped rewards do not advance the index, so rows stay contiguous: gems, ticket A, ticket B
    // gives A row 0 and B row 1.
    ShopTicketRewardItem* row = GetOrCreateItem(static_cast<std::size_t>(activeRowCount));
    if (!row) continue;
    row->Setup(config->Icon, r.Quantity);
    // The clone comes from a row kept inactive, so it stays hidden until switched on here.
    row->gameObject()->SetActive(true);
    ++activeRowCount;
  }
  rowsSpawned = true;
}

// Expects an index no greater than the row count: a smaller one reuses a row, an equal one appends
// a new row at that position.
ShopTicketRewardItem* ShopTicketPack::GetOrCreateItem(std::size_t index) {
  if (index < ticketRows.size()) return ticketRows[index].Get();
  ShopTicketRewardItem* row = eng::Instantiate(ticketRewardItemTemplate.Get(), ticketRewardContainer.Get()).Get();
  if (row) ticketRows.emplace_back(row);
  return row;
}

void ShopTicketPack::OnDestroy() {
  ShopCurrencyPack::OnDestroy();
  for (auto& row : ticketRows)
    if (row) eng::Object::Destroy(row->gameObject());
  ticketRows.clear();
}
