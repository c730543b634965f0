/*
 * Switches between selling the extra pet slot and showing the time it has left. Awake looks up the
 * product, binds the buttons and registers the completion handler; InitData compares the stored
 * end time with the clock and picks the state. While the slot runs, a countdown task writes the
 * remaining time, and its end calls InitData again, which then normally finds the slot over and
 * returns to the sale. countdownCancel holds a value exactly while a countdown counts as running.
 */
#include "ui/screens/shop/offers/UIPopupOfferPetSlot.h"

#include <functional>

#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/heroes/UIPetPreviewManager.h"

void UIPopupOfferPetSlot::Fields(eng::FieldTable<UIPopupOfferPetSlot>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, Category, activeTxt, cooldownTxt, priceText, purchaseButton, closeButtons, iapProductSO);
}

void UIPopupOfferPetSlot::Awake() {
  for (const auto& b : closeButtons)
    wiring_.Bind(b, this, [] {
      if (LayerManager* layers = LayerManager::Instance()) layers->CloseLastLayerGroup();
    });
  // The general product lookup comes first; the catalogue is searched only when that finds
  // nothing.
  const IAPProduct* product = OfferPopupParts::ProductOf(Category);
  if (!product)
    if (const IAPProductSO* catalogue = OfferPopupParts::Catalogue(iapProductSO)) product = catalogue->GetIAPProductByCategory(Category);
  productId = product ? product->ProductID : std::string();
  // Without a product nothing is sold here: the purchase button does nothing.
  if (productId.empty()) return;
  wiring_.Bind(purchaseButton, this, [this] { OnPurchase(); });
  wiring_.Register(productId, this, &UIPopupOfferPetSlot::OnPurchaseComplete);
}

void UIPopupOfferPetSlot::Start() {
  if (priceText) priceText->SetText(OfferPopupParts::PriceOf(Category));
}

std::string UIPopupOfferPetSlot::OfferLengthText() {
  // The plain "ui_day" term is "Day {0}" (the daily gift's day titles): the length has its own
  // term, so no "{0}" ever shows.
  return "<color=\"yellow\">" + TextUtility::GetI2Format("ui_offer_pet_slot_days", {kOfferDays}) + "</color>";
}

void UIPopupOfferPetSlot::InitData() {
  const auto& player = DataManager::PlayerData;
  // Points at the text inside the player's data, not at a copy, and is null when the player, the
  // pet data or the end time is missing.
  const std::string* stored = player && player->PetData && player->PetData->OfferPetSlotEndTime
                                  ? &*player->PetData->OfferPetSlotEndTime
                                  : nullptr;
  const UtcDateTime end = DateTimeHelper::ToDefaultDateTime(stored);
  // An end equal to the present moment already counts as over, so the offer is for sale again.
  if (end > eng::UtcNow()) {
    if (purchaseButton) purchaseButton->gameObject()->SetActive(false);
    StartCountdown(end);
    if (activeTxt) activeTxt->SetText(TextUtility::GetI2("battle_pass_time_remain"));
    return;
  }
  // A countdown left from an earlier call has to end first, or it could write its remaining time
  // over the offer's length.
  StopCountdown();
  if (purchaseButton) purchaseButton->gameObject()->SetActive(true);
  if (activeTxt) activeTxt->SetText(TextUtility::GetI2("ui_squad_pet_card_active"));
  if (cooldownTxt) cooldownTxt->SetText(OfferLengthText());
}

// Without a canvas group the popup counts as visible; with one, only an alpha of exactly 0 hides
// it.
bool UIPopupOfferPetSlot::Visible() const { return !canvasGroup || canvasGroup->alpha() != 0.f; }

void UIPopupOfferPetSlot::StartCountdown(UtcDateTime end) {
  // Cancels the previous countdown, so calling InitData repeatedly leaves one at most.
  StopCountdown();
  eng::CancellationTokenSource source;
  countdownCancel = source;
  const eng::CancellationToken token = source.Token();
  // The callbacks can run long after this call, so they hold a Ref and look the popup up each time
  // instead of capturing this.
  eng::Ref<UIPopupOfferPetSlot> self(this);
  std::function<void(const std::string&)> onText = [self](const std::string& text) {
    UIPopupOfferPetSlot* p = self.Get();
    if (p && p->cooldownTxt && p->Visible()) p->cooldownTxt->SetText(text);
  };
  std::function<void()> onEnd = [self, token] {
    // A cancelled countdown must not announce an end, nor reset the countdownCancel that may
    // already belong to its successor.
    if (token.IsCancellationRequested()) return;
    // Raised before the popup is looked up, so listeners hear of the end even if the popup is
    // gone.
    GameEventBus::OnPetSlotCountdownCompleted.Invoke();
    if (UIPopupOfferPetSlot* p = self.Get()) {
      // Cleared before InitData, whose StopCountdown would otherwise cancel the countdown that is
      // just finishing.
      p->countdownCancel.reset();
      p->InitData();
    }
  };
  eng::StartTask(this, DateTimeHelper::CountDownTask(end, std::move(onText), std::move(onEnd), token,
                                                     TimeDisplayFormat::DayHourMinute))
      .Forget();
}

void UIPopupOfferPetSlot::StopCountdown() {
  if (!countdownCancel) return;
  countdownCancel->Cancel();
  countdownCancel.reset();
}

void UIPopupOfferPetSlot::OnPurchase() {
  if (!productId.empty()) GameEventBus::OnBuyProduct.Invoke(productId);
}

void UIPopupOfferPetSlot::OnPurchaseComplete() {
  LayerManager* layers = LayerManager::Existing();
  // CloseLastLayerGroup closes whatever is on top, so it is called only when this popup is in that
  // group. The event and the preview update below follow in either case.
  if (layers && layers->GetLastGroupShowingLayerTypes().count(LayerType::PopupOfferPetSlot) != 0) layers->CloseLastLayerGroup();
  GameEventBus::OnBuyPetSlotPass.Invoke();
  if (UIPetPreviewManager* previews = UIPetPreviewManager::Existing()) previews->OnOpenNewPetSlot();
}

void UIPopupOfferPetSlot::OnDestroy() {
  StopCountdown();
  wiring_.UnbindButtons();
  wiring_.Unregister(this, &UIPopupOfferPetSlot::OnPurchaseComplete);
  LayerBase::OnDestroy();
}
