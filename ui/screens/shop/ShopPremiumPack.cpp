/*
 * Runs the shop's renewable premium card, the texts that explain what the premium products give,
 * an object tied to the heart system, and a popup that closes once its packs are bought. Products
 * are looked up by category through GameEventBus, and the texts are rebuilt from the product's
 * reward list when the shop opens. Listeners on the shop event, the event bus and PurchaseManager
 * are taken off with the same object and method they were added with, so a new registration needs
 * its matching removal. On the card, the order is StoreItem::Awake, then InitData, then SetupData.
 */
#include "ui/screens/shop/ShopPremiumPack.h"

#include <algorithm>
#include <chrono>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/Template.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/currency/HeartSystem.h"
#include "ui/screens/currency/TicketSystem.h"
#include "ui/screens/shop/UIShopLayer.h"

namespace {

// The bus entry is tested before Ask, so a lookup without a provider yields null. Callers treat
// null as nothing to show or bind.
const IAPProduct* Product(IAPCategory c) {
  return GameEventBus::GetIAPProductByCategory ? GameEventBus::GetIAPProductByCategory.Ask(c) : nullptr;
}
std::string Quantity(std::int32_t q) { return std::to_string(q); }

}  // namespace

// ---------------------------------------------------------------- premium card

void ShopPremiumPack::Fields(eng::FieldTable<ShopPremiumPack>& t) {
  t.Base<ProductBundleBase>();
  ENG_FIELD_LIST(t, activeDurationInDays);
}

void ShopPremiumPack::Awake() {
  // The card's set-up runs inside InitData, after the requirement test: a card hidden for a
  // bought requirement binds nothing.
  deferSetup_ = true;
  // StoreItem::Awake calls the virtual SetupData, which returns at once while the flag is up. The
  // rest of it still runs: originalCategory, which InitData needs, the sale handler, the button
  // and the language and store listeners.
  StoreItem::Awake();
  deferSetup_ = false;
  InitData();
}

void ShopPremiumPack::OnDestroy() {
  if (weekendSaleHandler()) weekendSaleHandler()->Unsubscribe();
  UnregisterEvent();
  ProductBundleBase::OnDestroy();
}

// The flag _isInitData is set only at the end, so a card hidden for a bought requirement is tested
// again on the next call. One owned product out of the required set is enough to hide the card:
// with two required and one bought, it is hidden.
void ShopPremiumPack::InitData() {
  if (_isInitData) return;
  ProductIDRequiredExtend.clear();
  // A category that has no product adds no id, so it can't hide the card.
  for (IAPCategory c : productRequired)
    if (const IAPProduct* p = Product(c)) ProductIDRequiredExtend.insert(p->ProductID);
  if (!productRequired.empty() && DataManager::HasPurchaseAny(ProductIDRequiredExtend)) {
    gameObject()->SetActive(false);
    return;
  }
  SetupData();
  // The card's own product is found by originalCategory because category may already be the sale
  // one after SetupData. A sale product gets its own binding in RegisterPurchaseCallback. The
  // method is virtual, so the base-class pointer still reaches this class's
  // ActionRewardIAPComplete.
  if (const IAPProduct* own = Product(originalCategory))
    if (PurchaseManager* pm = PurchaseManager::Existing())
      pm->RegisterActionRewardIAPComplete(own->ProductID, static_cast<ProductBundleBase*>(this),
                                          &ProductBundleBase::ActionRewardIAPComplete);
  UIShopLayer::OnShowLayerAsync.Register(static_cast<ProductBundleBase*>(this), &ProductBundleBase::OnShopInit);
  gameObject()->SetActive(true);
  _isInitData = true;
}

void ShopPremiumPack::SetupData() {
  if (deferSetup_) return;
  // The sale handler comes first because it may change category, and StoreItem::SetupData looks up
  // ProductInfo by that category. The sale rate and the purchase callback both read ProductInfo,
  // so they have to follow.
  if (weekendSaleHandler()) weekendSaleHandler()->ApplyWeekendSale();
  StoreItem::SetupData();
  WriteSaleRate();
  RegisterPurchaseCallback();
}

void ShopPremiumPack::RegisterPurchaseCallback() {
  // Unlike the currency cards, in every sale mode; once, however often the card refreshes.
  const IAPProduct* sale = UnboughtSaleProductShown(false);
  PurchaseManager* pm = PurchaseManager::Existing();
  // With no unbought sale product on the card, an earlier binding is left as it is;
  // UnregisterEvent releases it.
  if (!sale || !pm) return;
  // A language change or a store report brings the card through here again, so the previous id is
  // released before the new one is bound. Without this, one purchase could call the reward method
  // several times.
  if (!boundSaleId_.empty())
    pm->UnRegisterActionRewardIAPComplete(boundSaleId_, static_cast<ProductBundleBase*>(this),
                                          &ProductBundleBase::ActionRewardIAPComplete);
  pm->RegisterActionRewardIAPComplete(sale->ProductID, static_cast<ProductBundleBase*>(this),
                                      &ProductBundleBase::ActionRewardIAPComplete);
  boundSaleId_ = sale->ProductID;
}

void ShopPremiumPack::ActionRewardIAPComplete() {
  // The pack stays in the shop so premium energy can be renewed.
  if (weekendSaleHandler()) weekendSaleHandler()->HandleWeekendSalePurchase();
}

// Undoes InitData and RegisterPurchaseCallback. The two products need separate removals: the
// card's own is found again from originalCategory, the sale one by the id saved in boundSaleId_.
// Clearing _isInitData lets a later InitData bind afresh.
void ShopPremiumPack::UnregisterEvent() {
  _isInitData = false;
  PurchaseManager* pm = PurchaseManager::Existing();
  if (pm)
    if (const IAPProduct* own = Product(originalCategory))
      pm->UnRegisterActionRewardIAPComplete(own->ProductID, static_cast<ProductBundleBase*>(this),
                                            &ProductBundleBase::ActionRewardIAPComplete);
  UIShopLayer::OnShowLayerAsync.UnRegister(static_cast<ProductBundleBase*>(this), &ProductBundleBase::OnShopInit);
  if (pm && !boundSaleId_.empty())
    pm->UnRegisterActionRewardIAPComplete(boundSaleId_, static_cast<ProductBundleBase*>(this),
                                          &ProductBundleBase::ActionRewardIAPComplete);
  boundSaleId_.clear();
}

// ---------------------------------------------------------------- detail views

void EnergyPremiumContent::Fields(eng::FieldTable<EnergyPremiumContent>& t) {
  ENG_FIELD_LIST(t, category, content1, content2, content3, activeStateText, renewObject);
}

void EnergyPremiumContent::Awake() {
  // SetupContent runs on both events, so the countdown and the renew object also follow a change
  // of premium energy that happens while the shop is already open.
  UIShopLayer::OnShowLayerAsync.Register(this, &EnergyPremiumContent::SetupContent);
  GameEventBus::OnChangePremiumEnergyState.Add(this, &EnergyPremiumContent::SetupContent);
}

void EnergyPremiumContent::OnDestroy() {
  UIShopLayer::OnShowLayerAsync.UnRegister(this, &EnergyPremiumContent::SetupContent);
  GameEventBus::OnChangePremiumEnergyState.Remove(this, &EnergyPremiumContent::SetupContent);
}

void EnergyPremiumContent::SetupContent() {
  // The lookup is repeated on each call until it finds a product, which is then kept. An opening
  // before the catalogue has the product leaves the texts alone, and a later one fills them.
  if (!cachedProduct) cachedProduct = Product(category);
  // Rewards are read by position: the first is the energy amount, the second is shown as a full
  // count such as 30/30, the third as minutes. With fewer than three the indexing below would run
  // past the end, so nothing is written.
  if (!cachedProduct || cachedProduct->Rewards.size() < 3) return;
  const auto& r = cachedProduct->Rewards;
  if (content1)
    content1->SetText(TextUtility::GetI2("shop_preenergy_detail_1") + " " + Quantity(r[0].Quantity) + " <sprite name=\"energy\">");
  if (content2) content2->SetText(eng::TextFormat::Composite("{0}/{1}", {r[1].Quantity, r[1].Quantity}));
  if (content3) content3->SetText(eng::TextFormat::Composite("{0}m", {r[2].Quantity}));
  const bool active = DataManager::IsPremiumEnergyActive();
  if (activeStateText) {
    if (active) {
      const auto& state = DataManager::PlayerData->PremiumEnergyActiveData;
      const UtcDateTime end = DateTimeHelper::ToDefaultDateTime(state ? &*state->EndTimeString : nullptr);
      const auto left = end - UtcDateTime(eng::UtcNow());
      // Whole days left, rounded down: 71 hours give 71 / 24 = 2, and 23 hours give 0. An end time
      // already past gives a negative count, for example -30 / 24 = -1, which max turns into 0.
      const long long days = std::max<long long>(0, std::chrono::duration_cast<std::chrono::hours>(left).count() / 24);
      activeStateText->SetText(TextUtility::GetI2Format("shop_preenergy_countdown", {days}));
    } else {
      activeStateText->SetText(TextUtility::GetI2Format("shop_preenergy_active_duration", {30}));
    }
  }
  if (renewObject) renewObject->SetActive(active);
}

void GemPremiumContent::Fields(eng::FieldTable<GemPremiumContent>& t) {
  ENG_FIELD_LIST(t, content1, content2, content3);
}

void GemPremiumContent::Awake() { UIShopLayer::OnShowLayerAsync.Register(this, &GemPremiumContent::SetupContent); }

void GemPremiumContent::OnDestroy() { UIShopLayer::OnShowLayerAsync.UnRegister(this, &GemPremiumContent::SetupContent); }

void GemPremiumContent::SetupContent() {
  const IAPProduct* p = Product(IAPCategory::GemPremium);
  // The gem rewards are used in reverse order: the third feeds content1, the second content2 and
  // the first content3. Reordering them in the catalogue would put the amounts into the wrong
  // sentences. A list shorter than three leaves the texts unchanged.
  if (!p || p->Rewards.size() < 3) return;
  const auto& r = p->Rewards;
  if (content1)
    content1->SetText(TextUtility::GetI2("shop_preenergy_detail_1") + " " + Quantity(r[2].Quantity) + " <sprite name=\"gem\">");
  if (content2) content2->SetText(TextUtility::GetI2Format("shop_pregem_detail_1", {r[1].Quantity}));
  if (content3) content3->SetText(TextUtility::GetI2Format("shop_pregem_detail_2", {r[0].Quantity}));
}

void MaxDailyTicketContent::Fields(eng::FieldTable<MaxDailyTicketContent>& t) {
  ENG_FIELD_LIST(t, oldTicketNumText, oldTicketIcon, newTicketNumText, newTicketIcon);
}

void MaxDailyTicketContent::SetUpData(std::int32_t oldCap, std::int32_t newCap, const AssetAddress* icon) {
  if (oldTicketNumText) oldTicketNumText->SetText(std::to_string(oldCap));
  if (newTicketNumText) newTicketNumText->SetText(std::to_string(newCap));
  for (eng::Image* image : {oldTicketIcon.Get(), newTicketIcon.Get()})
    if (image) {
      // The sprite is cleared when there is no icon, when its address is not set or when SetSprite
      // reports failure, so a refilled row doesn't keep an earlier picture. Evaluation stops at
      // the first condition that holds, which keeps a null icon from being dereferenced.
      if (!icon || !icon->IsSet() || !image->SetSprite(icon->Address)) image->SetSprite(std::shared_ptr<eng::Sprite>());
    }
}

void TicketPremiumContent::Fields(eng::FieldTable<TicketPremiumContent>& t) {
  ENG_FIELD_LIST(t, ticketPremiumContent, ticketPremiumContentRectTransform, maxDailyTicketContentTemplate,
                 coinGainWhenBuyText, oldCountDowntimeText, newCountDowntimeText);
}

// Refreshed with the shop, like the other detail views.
void TicketPremiumContent::Awake() { UIShopLayer::OnShowLayerAsync.Register(this, &TicketPremiumContent::SetupData); }

void TicketPremiumContent::OnDestroy() { UIShopLayer::OnShowLayerAsync.UnRegister(this, &TicketPremiumContent::SetupData); }

void TicketPremiumContent::SetupData() {
  const IAPProduct* p = Product(IAPCategory::TicketPremium);
  if (!p || p->Rewards.size() < 2) return;
  // Collects the ticket types touched by capacity or recharge rewards, each once and in reward
  // order. Capacity for type 1, recharge for type 1 and capacity for type 2 give {1, 2}, so two
  // rows.
  std::vector<TicketType> types;
  for (const RewardItem& r : p->Rewards)
    if (r.RewardType == RewardType::TicketCapacity || r.RewardType == RewardType::TicketRecharge) {
      const auto type = static_cast<TicketType>(r.ItemId);
      if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    }
  TicketSystem* tickets = TicketSystem::Instance();
  bool created = false;
  for (std::size_t index = 0; index < types.size(); ++index) {
    const TicketType type = types[index];
    TicketSaveData* save = tickets ? tickets->GetSaveData(type) : nullptr;
    // The current cap comes from the player's save, else from the ticket system's maximum, else it
    // is 0 when there is no ticket system.
    const std::int32_t oldCap = save ? save->MaxTicket : (tickets ? tickets->GetMaxQuantity(type) : 0);
    // A type with only a recharge reward keeps its cap, so its row shows the same number twice.
    // Otherwise the first capacity reward of the type is the new cap, taken as a total and not
    // added: an old cap of 5 and a reward of 10 show 5 and 10.
    std::int32_t newCap = oldCap;
    for (const RewardItem& r : p->Rewards)
      if (r.RewardType == RewardType::TicketCapacity && static_cast<TicketType>(r.ItemId) == type) {
        newCap = r.Quantity;
        break;
      }
    const auto config = tickets ? tickets->GetConfig(type) : nullptr;
    // Rows are matched to types by position, so a later opening refills the existing ones and only
    // a missing row is instantiated.
    MaxDailyTicketContent* row = index < ticketCapRows.size() ? ticketCapRows[index].Get() : nullptr;
    if (!row && maxDailyTicketContentTemplate && ticketPremiumContent) {
      row = eng::Instantiate(maxDailyTicketContentTemplate.Get(), ticketPremiumContent.Get()).Get();
      if (row) {
        // Index 1 places the new row right behind the container's first child.
        row->transform()->SetSiblingIndex(1);
        ticketCapRows.emplace_back(row);
        row->gameObject()->SetActive(true);
        created = true;
      }
    }
    if (row) row->SetUpData(oldCap, newCap, config ? &config->Icon : nullptr);
  }
  const auto token = std::find_if(p->Rewards.begin(), p->Rewards.end(),
                                  [](const RewardItem& r) { return r.RewardType == RewardType::ChallengeToken; });
  // Without a challenge token reward the text is emptied, so an old amount doesn't linger.
  if (coinGainWhenBuyText)
    coinGainWhenBuyText->SetText(token != p->Rewards.end() ? "+" + std::to_string(token->Quantity) : std::string());
  const auto recharge = std::find_if(p->Rewards.begin(), p->Rewards.end(),
                                     [](const RewardItem& r) { return r.RewardType == RewardType::TicketRecharge; });
  // Only the first recharge reward is shown; with none, both time texts keep what they had.
  if (recharge != p->Rewards.end()) {
    const auto type = static_cast<TicketType>(recharge->ItemId);
    TicketSaveData* save = tickets ? tickets->GetSaveData(type) : nullptr;
    const auto config = tickets ? tickets->GetConfig(type) : nullptr;
    // The time in force now is the saved one if it is at least 1, else the configured one, else
    // 60. A save holding 0 with a configured 45 shows 45m beside the reward's own minutes.
    const std::int32_t oldMinutes = save && save->TicketRecharge >= 1 ? save->TicketRecharge : config ? config->RecoverTime : 60;
    if (oldCountDowntimeText) oldCountDowntimeText->SetText(eng::TextFormat::Composite("{0}m", {oldMinutes}));
    if (newCountDowntimeText) newCountDowntimeText->SetText(eng::TextFormat::Composite("{0}m", {recharge->Quantity}));
  }
  // Only new rows force an immediate layout pass; a refill that changes just texts and sprites
  // doesn't ask for one.
  if (created && ticketPremiumContentRectTransform)
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(ticketPremiumContentRectTransform.Get());
}

// ---------------------------------------------------------------- hearts switch

void HeartRelativePack::Start() {
  UpdateUnlock();
  // UpdateUnlock has just set the active state, so an inactive object means the hearts are still
  // locked and have to be checked again when the shop opens.
  if (!gameObject()->activeSelf()) UIShopLayer::OnShowLayerAsync.Register(this, &HeartRelativePack::UpdateUnlock);
}

void HeartRelativePack::OnDestroy() { UIShopLayer::OnShowLayerAsync.UnRegister(this, &HeartRelativePack::UpdateUnlock); }

void HeartRelativePack::UpdateUnlock() {
  HeartSystem* hearts = HeartSystem::Existing();
  // A heart system that doesn't exist yet counts as locked.
  const bool unlocked = hearts && !hearts->IsLockHeartSystem();
  gameObject()->SetActive(unlocked);
  // Once the hearts are in play the object stays for good.
  if (unlocked) UIShopLayer::OnShowLayerAsync.UnRegister(this, &HeartRelativePack::UpdateUnlock);
}

// ---------------------------------------------------------------- premium offer popup

void UIPopupPremiumOfferPack::Fields(eng::FieldTable<UIPopupPremiumOfferPack>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, packRequirement);
}

void UIPopupPremiumOfferPack::Start() { packRequirement.Initialize(); }

void UIPopupPremiumOfferPack::OnDestroy() { Unbind(); }

void UIPopupPremiumOfferPack::InitData() {
  LayerBase::InitData();
  packRequirement.Initialize();
  // Registrations live from set-up to close: none are left from an earlier opening.
  Unbind();
  if (PurchaseManager* pm = PurchaseManager::Existing())
    for (const std::string& id : packRequirement.GetRequiredProductIds()) {
      pm->RegisterActionRewardIAPComplete(id, this, &UIPopupPremiumOfferPack::OnRequiredPackGranted);
      // The ids are copied, so Unbind releases what was registered here even if the requirement's
      // own list differs by then.
      bound_.push_back(id);
    }
}

void UIPopupPremiumOfferPack::CloseLayerAsync(bool force) {
  LayerBase::CloseLayerAsync(force);
  Unbind();
}

void UIPopupPremiumOfferPack::Unbind() {
  if (PurchaseManager* pm = PurchaseManager::Existing())
    for (const std::string& id : bound_) pm->UnRegisterActionRewardIAPComplete(id, this, &UIPopupPremiumOfferPack::OnRequiredPackGranted);
  bound_.clear();
}

void UIPopupPremiumOfferPack::OnRequiredPackGranted() {
  // Runs for each required pack that is granted: of two packs, the first purchase returns here and
  // the second closes the popup. The first test keeps an offer without requirements from counting
  // as fully bought.
  if (!packRequirement.HasRequirements() || packRequirement.HasUnpurchasedPacks()) return;
  if (LayerManager* layers = LayerManager::Existing()) layers->CloseLastLayerGroup();
}
