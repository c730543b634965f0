/*
 * Drives the main menu's offer buttons: a shared base gathers product ids, listens for menu, click
 * and purchase events, and hides the button once its products are bought. Derived items replace
 * the display rule, the product set or the click action. Awake collects the ids before it
 * registers them for purchase callbacks. From then on, menu initialisation and finished purchases
 * lead back to CheckCanDisplay, and the era button can also change its product while running.
 */
#include "ui/screens/shop/offers/MMOfferPackItem.h"

#include <cmath>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/screens/menu/UIMainMenuLayer.h"
#include "ui/screens/shop/offers/OfferChainPackHelper.h"
#include "ui/screens/shop/offers/Offer1P1PackWeekendSaleHelper.h"
#include "ui/screens/shop/offers/OfferPackManager.h"
#include "ui/screens/shop/offers/OfferPopupParts.h"
#include "ui/screens/shop/offers/OfferProgress.h"

// ---- base

void MMOfferPackItem::Fields(eng::FieldTable<MMOfferPackItem>& t) {
  ENG_FIELD_LIST(t, iapCategory, button, iapCategoryRequiredExtend);
}

void MMOfferPackItem::OnValidate() {
  if (!button) button = gameObject()->GetComponent<eng::Button>();
}

bool MMOfferPackItem::Shown() const { return gameObject()->activeSelf(); }

void MMOfferPackItem::SetShown(bool shown) { gameObject()->SetActive(shown); }

// InitDataOrigin has to come before RegisterProducts, which walks the ids it collects.
void MMOfferPackItem::Awake() {
  OnValidate();
  InitDataOrigin();
  UIMainMenuLayer::OnLayerInit.Register(this, &MMOfferPackItem::OnMainMenuInit);
  if (button) clickHandle_ = button->onClick.AddListener(this, [this] { OnButtonClick(); });
  RegisterProducts();
  GameEventBus::OnOfferPackOpened.Add(this, &MMOfferPackItem::SetupOfferPackData);
}

// Can be called again after the id set changes: an id already in registeredIds_ is skipped. With
// no purchase manager nothing is recorded, so a later call can still register.
void MMOfferPackItem::RegisterProducts() {
  PurchaseManager* pm = PurchaseManager::Existing();
  if (!pm) return;
  for (const std::string& id : ProductIDRequired)
    if (registeredIds_.insert(id).second) pm->RegisterActionRewardIAPComplete(id, this, &MMOfferPackItem::ActionRewardIAPComplete);
}

// Walks the ids that were really registered, not ProductIDRequired, which may have changed since.
void MMOfferPackItem::UnregisterProducts() {
  if (PurchaseManager* pm = PurchaseManager::Existing())
    for (const std::string& id : registeredIds_) pm->UnRegisterActionRewardIAPComplete(id, this, &MMOfferPackItem::ActionRewardIAPComplete);
  registeredIds_.clear();
}

void MMOfferPackItem::OnDestroy() {
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &MMOfferPackItem::OnMainMenuInit);
  if (button && clickHandle_) button->onClick.RemoveListener(clickHandle_);
  clickHandle_ = 0;
  UnregisterProducts();
  GameEventBus::OnOfferPackOpened.Remove(this, &MMOfferPackItem::SetupOfferPackData);
}

void MMOfferPackItem::InitDataOrigin() {
  ProductInfo = OfferPopupParts::ProductOf(iapCategory);
  if (ProductInfo) ProductIDRequired.insert(ProductInfo->ProductID);
  for (IAPCategory extra : iapCategoryRequiredExtend)
    if (const IAPProduct* p = OfferPopupParts::ProductOf(extra)) ProductIDRequired.insert(p->ProductID);
}

// This base version hides the button but does not show it again; several derived items set the
// state both ways.
bool MMOfferPackItem::CheckCanDisplay() {
  if (DataManager::HasPurchaseAll(ProductIDRequired)) {
    SetShown(false);
    return false;
  }
  return true;
}

void MMOfferPackItem::OnMainMenuInit() { CheckCanDisplay(); }

// Runs after a registered product is bought. The override hook is reached just when the button may
// still be displayed, for example when one of two required products is bought.
void MMOfferPackItem::ActionRewardIAPComplete() {
  if (CheckCanDisplay()) ActionRewardIAPCompleteOverride();
}

// ---- the era's bundle

IAPCategory MMAgeOfferPackItem::CurrentEraCategory() {
  // Builds the enumerator name from the saved level: timeline 2, era 3 gives "TimeLine2_Era3". A
  // name the enum lacks gives None, which SetupEraOffer turns into a hidden button.
  const auto& player = DataManager::PlayerData;
  if (!player || !player->LevelSaveData) return IAPCategory::None;
  const std::string name = "TimeLine" + std::to_string(player->LevelSaveData->TimeLineId) + "_Era" +
                           std::to_string(player->LevelSaveData->EraId);
  return eng::EnumTableOf<IAPCategory>().Parse(name).value_or(IAPCategory::None);
}

void MMAgeOfferPackItem::SetupEraOffer() {
  const IAPCategory era = CurrentEraCategory();
  if (era == IAPCategory::None) {
    SetShown(false);
    return;
  }
  iapCategory = era;
  OfferPackManager* offers = OfferPackManager::Existing();
  SetShown(offers && offers->CanShowPackBundle(era));
}

void MMAgeOfferPackItem::Awake() {
  // Sets iapCategory before the base Awake, whose InitDataOrigin looks the product up by that
  // category.
  SetupEraOffer();
  MMOfferPackItem::Awake();
  // A second subscription of its own, as the base's: the button follows the chain's pack.
  GameEventBus::OnOfferPackOpened.Add(this, [this](IAPCategory c) { SetupOfferPackData(c); });
  GameEventBus::OnOfferPackClosed.Add(this, [this] { SetupEraOffer(); });
}

void MMAgeOfferPackItem::OnMainMenuInit() {
  MMOfferPackItem::OnMainMenuInit();
  // Runs last, so the era's offer rule has the final say over the visibility the base has just
  // set.
  SetupEraOffer();
}

// Points the button at another pack. The old callbacks are dropped so that buying the former
// product no longer reaches this button. Afterwards the id set holds this category's product
// alone, without the extra required categories. Repeating the call with the same category ends in
// the same state.
void MMAgeOfferPackItem::SetupOfferPackData(IAPCategory category) {
  iapCategory = category;
  ProductInfo = OfferPopupParts::ProductOf(category);
  UnregisterProducts();
  ProductIDRequired.clear();
  if (ProductInfo) ProductIDRequired.insert(ProductInfo->ProductID);
  RegisterProducts();
  OfferPackManager* offers = OfferPackManager::Existing();
  SetShown(offers && offers->CanShowPackBundle(category));
}

void MMAgeOfferPackItem::OnButtonClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupOfferPack(iapCategory, nullptr, nullptr);
}

// ---- bundles

void MMPackBundleBase::SetupStarterPackData() {
  // MMOfferManager calls this on menu initialisation. A bundle whose product was not found has an
  // empty id set, which counts as fully bought, so it is hidden as well.
  OfferPackManager* offers = OfferPackManager::Existing();
  // A bought bundle stays hidden even where its offer rule would let it show.
  SetShown(offers && offers->CanShowPackBundle(iapCategory) && !DataManager::HasPurchaseAll(ProductIDRequired));
}

void MMStarterPackItem::OnButtonClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupStarterPack(nullptr, nullptr);
}

// ---- 1+1

void MMOffer1P1Pack::Fields(eng::FieldTable<MMOffer1P1Pack>& t) {
  t.Base<MMOfferPackItem>();
  ENG_FIELD_LIST(t, offer1P1ConfigSO);
}

void MMOffer1P1Pack::Awake() {
  // Loaded before the base Awake subscribes to events, since the display check needs the
  // configuration.
  if (!offer1P1ConfigSO) offer1P1ConfigSO = eng::World::Current().Service<ConfigService>().FirstLoaded<Offer1P1ConfigSO>();
  MMOfferPackItem::Awake();
  GameEventBus::On1P1PackFreeClaimed.Add(this, [this] { CheckCanDisplay(); });
}

// Shares its rule with the automatic popup: the purchase state is reset if due and then read, and
// states 0 and 1 still show. A missing player record counts as state 0.
bool MMOffer1P1Pack::CheckCanDisplay() {
  Offer1P1PackWeekendSaleHelper::CheckAndResetPurchaseState();
  const int state = DataManager::PlayerData ? DataManager::PlayerData->HadPurchase1P1Pack : 0;
  const bool shown = Offer1P1PackWeekendSaleHelper::CanShow1P1OfferPack() && state <= 1 && offer1P1ConfigSO &&
                     OfferProgress::Reached(offer1P1ConfigSO->unlockTimeLine, offer1P1ConfigSO->unlockEra);
  SetShown(shown);
  return shown;
}

void MMOffer1P1Pack::OnButtonClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopup1P1OfferPack(true, nullptr, nullptr);
}

// ---- special offer

void MMOfferSpecialOfferPack::Fields(eng::FieldTable<MMOfferSpecialOfferPack>& t) {
  t.Base<MMOfferPackItem>();
  ENG_FIELD_LIST(t, specialOfferPackConfigSO, countdownText, countdownObject);
}

void MMOfferSpecialOfferPack::Awake() {
  if (!specialOfferPackConfigSO)
    specialOfferPackConfigSO = eng::World::Current().Service<ConfigService>().FirstLoaded<SpecialOfferPackConfigSO>();
  MMOfferPackItem::Awake();
  // Both listeners work outside the countdown loop: one rechecks the visibility, and the other
  // rewrites the text in the new language even after the loop has ended.
  GameEventBus::OnCheckSpecialOfferPackStatus.Add(this, [this] { CheckCanDisplay(); });
  GameEventBus::OnLanguageChangedEvent.Add(this, [this] { UpdateCountdownText(); });
}

void MMOfferSpecialOfferPack::OnDestroy() {
  // Clears the loop condition of RunCountdown before the base removes its subscriptions.
  isCountingDown = false;
  MMOfferPackItem::OnDestroy();
}

// Tests run from the strongest reason to hide down to the one case that shows the button. The
// offer time is initialised first, because the expiry and start tests below ask about it.
bool MMOfferSpecialOfferPack::CheckCanDisplay() {
  const SpecialOfferPackConfigSO* config = specialOfferPackConfigSO.get();
  if (!config) {
    SetShown(false);
    return false;
  }
  SpecialOfferPackHelper::InitializeOfferTime(config->offerDurationHours);
  const auto* record = DataManager::PlayerData ? DataManager::PlayerData->SpecialOfferPackData.get() : nullptr;
  // Expiry alone does not hide the button. It stays possible while the player has not yet seen the
  // expired offer or while the current step is free.
  if (SpecialOfferPackHelper::IsOfferExpired() && record && record->HasSeenOfferAfterExpired &&
      !SpecialOfferPackHelper::IsCurrentItemFree(&config->specialOfferPackConfigData)) {
    SetShown(false);
    isCountingDown = false;
    return false;
  }
  if (SpecialOfferPackHelper::HasOfferStarted() && OfferProgress::Reached(config->unlockTimeLine, config->unlockEra)) {
    if (SpecialOfferPackHelper::HasClaimedAllItems(static_cast<std::int32_t>(config->specialOfferPackConfigData.size()))) {
      SetShown(false);
      return false;
    }
    // Activated before the countdown starts, because the loop in RunCountdown runs just while the
    // object is active in the hierarchy.
    SetShown(true);
    // The flag keeps repeated display checks from starting a second loop beside the first.
    if (!isCountingDown) {
      isCountingDown = true;
      eng::StartTask(this, RunCountdown());
    }
    return true;
  }
  SetShown(false);
  return false;
}

// Shows the two largest useful units, rounded down: 90061 seconds gives "1d 1h", 3725 gives "1h
// 2m" and 65.9 gives "1m 5s". One second or less gives a localised text instead.
std::string MMOfferSpecialOfferPack::CountdownText(double seconds) {
  if (seconds <= 1.0) return TextUtility::GetI2("ui_popup_notify_title");
  const auto total = static_cast<std::int64_t>(std::floor(seconds));
  const std::int64_t days = total / 86400, hours = total % 86400 / 3600, minutes = total % 3600 / 60, secs = total % 60;
  if (days >= 1) return std::to_string(days) + "d " + std::to_string(hours) + "h";
  if (total >= 3600) return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
  return std::to_string(minutes) + "m " + std::to_string(secs) + "s";
}

void MMOfferSpecialOfferPack::UpdateCountdownText() {
  if (countdownText) countdownText->SetText(CountdownText(SpecialOfferPackHelper::GetRemainingTimeSeconds()));
  if (countdownObject && !countdownObject->activeSelf()) countdownObject->SetActive(true);
}

eng::Task<void> MMOfferSpecialOfferPack::RunCountdown() {
  while (isCountingDown && gameObject()->activeInHierarchy()) {
    // In the last second the text already shows the ended message while the loop waits one more
    // tick. Here the flag is cleared, so a later display check can start the loop again; it then
    // writes the ended text and stops at once.
    if (SpecialOfferPackHelper::GetRemainingTimeSeconds() <= 0) {
      isCountingDown = false;
      UpdateCountdownText();
      break;
    }
    UpdateCountdownText();
    auto tick = eng::Delay(1.f, true);
    co_await tick;
  }
}

void MMOfferSpecialOfferPack::OnButtonClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupSpecialOfferPack();
}

// ---- pet bundle

bool MMPetBundleButton::CheckCanDisplay() {
  // Uses the same purchase and unlock tests as the automatic pet offer, but not its once-only
  // flag, so the button remains after that popup has been shown. An empty id set hides it.
  ConfigHolder* holder = ConfigHolder::Instance();
  const bool shown = !DataManager::HasPurchaseAll(ProductIDRequired) && holder && holder->IsUnlockFunction(FunctionLock::Pet);
  SetShown(shown);
  return shown;
}

void MMPetBundleButton::OnButtonClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupPetOffer();
}

// ---- remove ads

void MMRemoveAdsItem::Fields(eng::FieldTable<MMRemoveAdsItem>& t) {
  t.Base<MMOfferPackItem>();
  ENG_FIELD_LIST(t, saleTag);
}

void MMRemoveAdsItem::InitDataOrigin() {
  MMOfferPackItem::InitDataOrigin();
  const IAPProduct* sale = OfferPopupParts::ProductOf(IAPCategory::RemoveAdsSale);
  // Adds the sale variant's id, so that buying it also triggers this button's purchase callback
  // once Awake registers the set.
  if (sale) ProductIDRequired.insert(sale->ProductID);
  if (saleTag) saleTag->SetActive(sale != nullptr && AnalyticsManager::IsWeekendSaleActive());
}

// Asks for the player's ad state instead of comparing product ids, because the regular product and
// the sale variant lead to the same result.
bool MMRemoveAdsItem::CheckCanDisplay() {
  const bool shown = !DataManager::HadRemoveImperativeAds();
  SetShown(shown);
  return shown;
}

void MMRemoveAdsItem::OnMainMenuInit() {
  CheckCanDisplay();
  // Runs after the display check and overrides it, so on menu initialisation the level rule
  // decides.
  ApplyLevelRule();
}

// Hides the button until the campaign reaches the remote starting point. A timeline of 0 or less,
// or missing save data, keeps it hidden.
void MMRemoveAdsItem::ApplyLevelRule() {
  const EraUnlockData from = AnalyticsManager::GetRemoteLevelShowInterAndroidAdsValue();
  const auto& player = DataManager::PlayerData;
  if (from.TimelineId <= 0 || !player || !player->LevelSaveData) {
    SetShown(false);
    return;
  }
  const auto& level = *player->LevelSaveData;
  // Compares the timeline first and the era only on a tie: with a start of timeline 2, era 3, the
  // position 2/2 is too early, while 2/3 and 3/1 both qualify.
  const bool reached = level.TimeLineIdDisplay > from.TimelineId ||
                       (level.TimeLineIdDisplay == from.TimelineId && level.EraId >= from.EraId);
  SetShown(reached && !DataManager::HadRemoveImperativeAds());
}

void MMRemoveAdsItem::OnButtonClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupRemoveAds();
}
