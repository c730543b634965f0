/*
 * Runs a two-part offer whose free half opens once the paid half is bought. InitLayer picks the
 * normal or the sale product, then Setup finds its id, wires the buttons and the completion
 * handler, and fills the price and cells. HadPurchase1P1Pack in the player data carries the
 * progress: a purchase leads to 1, which opens the free button, and claiming moves it to 2.
 * SetButtonState redraws the buttons from that value, so it has to run after the value changes.
 */
#include "ui/screens/shop/offers/UIPopup1P1OfferPack.h"

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"

void UIPopup1P1OfferPack::Fields(eng::FieldTable<UIPopup1P1OfferPack>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, iapCategory, saleIapCategory, freeButton, lockImage, freeButtonImage, unlockSprite, paidButton,
                 priceText, closeButton, dimBtn, saleTagObject, saleTagText, paidItems, freeItems, offer1P1ConfigSO,
                 iapProductSO);
}

void UIPopup1P1OfferPack::Awake() {
  if (!offer1P1ConfigSO) offer1P1ConfigSO = eng::World::Current().Service<ConfigService>().FirstLoaded<Offer1P1ConfigSO>();
  if (!iapProductSO) iapProductSO = eng::World::Current().Service<ConfigService>().FirstLoaded<IAPProductSO>();
}

void UIPopup1P1OfferPack::InitLayer(bool isFromButton, Action close) {
  const bool noEnergy = DataManager::PlayerData && DataManager::PlayerData->CurrentEnergy == 0;
  // The sale needs an automatic opening with energy at 0, and one such opening uses it up. At the
  // first, the count goes from 0 to 1 and the sale category is taken; at the second the test fails
  // and the normal category is used. Openings from the button leave the count alone. Without
  // player data, energy does not count as empty.
  if (!isFromButton && noEnergy && autoShowCount < 1) {
    ++autoShowCount;
    isSaleShown = saleIapCategory != IAPCategory::None;
    shownCategory = isSaleShown ? saleIapCategory : iapCategory;
  } else {
    isSaleShown = false;
    shownCategory = iapCategory;
  }
  if (saleTagObject) saleTagObject->SetActive(isSaleShown);
  onClose = std::move(close);
  Setup();
}

void UIPopup1P1OfferPack::Unwire() {
  // Each handle is kept with the button it came from, so removal does not depend on the button
  // fields still holding the same objects.
  for (auto& [button, handle] : handles_)
    if (button && handle) button->onClick.RemoveListener(handle);
  handles_.clear();
}

void UIPopup1P1OfferPack::Wire() {
  // The layer is kept for the session and set up at every showing: one set of listeners and
  // one completion handler at a time, or every purchase would run all the earlier ones.
  Unwire();
  auto bind = [this](const eng::Ref<eng::Button>& b, void (UIPopup1P1OfferPack::*m)()) {
    if (b) handles_.emplace_back(b, b->onClick.AddListener(this, [this, m] { (this->*m)(); }));
  };
  bind(paidButton, &UIPopup1P1OfferPack::OnClickPaid);
  bind(closeButton, &UIPopup1P1OfferPack::OnClickClose);
  bind(dimBtn, &UIPopup1P1OfferPack::OnClickClose);
  bind(freeButton, &UIPopup1P1OfferPack::OnClickFree);
  if (PurchaseManager* pm = PurchaseManager::Existing()) {
    // The old id is needed to take the handler off: productId may already name another product,
    // such as the normal one after a sale showing.
    if (!registeredId_.empty()) pm->UnRegisterActionRewardIAPComplete(registeredId_, this, &UIPopup1P1OfferPack::OnPurchaseComplete);
    registeredId_.clear();
    if (!productId.empty()) {
      pm->RegisterActionRewardIAPComplete(productId, this, &UIPopup1P1OfferPack::OnPurchaseComplete);
      registeredId_ = productId;
    }
  }
}

void UIPopup1P1OfferPack::Setup() {
  const IAPProduct* product =
      GameEventBus::GetIAPProductByCategory ? GameEventBus::GetIAPProductByCategory.Ask(shownCategory) : nullptr;
  if (product) productId = product->ProductID;
  // Has to follow the id lookup, since Wire registers the completion handler under productId.
  Wire();
  if (priceText)
    priceText->SetText(GameEventBus::GetProductPriceByProductCategory ? GameEventBus::GetProductPriceByProductCategory.Ask(shownCategory)
                                                                      : std::string());
  if (isSaleShown && saleTagText) {
    const std::string rate = product ? eng::TextFormat::Number(product->SaleRate, "N0", eng::Culture::EnUS()) : std::string();
    saleTagText->SetText(TextUtility::GetI2("sale") + " " + rate + "%");
  }
  const IAPProduct* entry = iapProductSO ? iapProductSO->GetIAPProductByCategory(shownCategory) : nullptr;
  // Cells past the end of the reward list are set to 0 rather than left with amounts from an
  // earlier showing.
  for (std::size_t i = 0; i < paidItems.size(); ++i)
    if (Offer1P1Item* cell = paidItems[i].Get())
      cell->SetUpItem(entry && i < entry->Rewards.size() ? entry->Rewards[i].Quantity : 0);
  const auto* free = offer1P1ConfigSO ? &offer1P1ConfigSO->FreeRewardItems : nullptr;
  for (std::size_t i = 0; i < freeItems.size(); ++i)
    if (Offer1P1Item* cell = freeItems[i].Get()) cell->SetUpItem(free && i < free->size() ? (*free)[i].Quantity : 0);
  SetButtonState();
}

void UIPopup1P1OfferPack::SetButtonState() {
  const int state = DataManager::PlayerData ? DataManager::PlayerData->HadPurchase1P1Pack : 0;
  // Value 1 means paid for and not yet claimed. At 0 and at 2 the free button is locked and the
  // paid one can be pressed; at 1 it is the reverse.
  const bool freeOpen = state == 1;
  if (freeButton) freeButton->SetInteractable(freeOpen);
  if (lockImage) lockImage->SetActive(!freeOpen);
  if (freeOpen && freeButtonImage && unlockSprite.IsSet()) freeButtonImage->SetSprite(unlockSprite.Address);
  if (paidButton) paidButton->SetInteractable(!freeOpen);
}

void UIPopup1P1OfferPack::OnClickPaid() {
  if (!productId.empty()) GameEventBus::OnBuyProduct.Invoke(productId);
}

void UIPopup1P1OfferPack::OnPurchaseComplete() {
  LayerManager* layers = LayerManager::Existing();
  // The handler stays registered while the layer is hidden, so a grant can arrive with the popup
  // closed. There is nothing to refresh then, and the next Setup redraws the buttons.
  if (!layers || layers->GetShowingLayerTypes().count(LayerType::Popup1P1OfferPack) == 0) return;
  if (freeButton) freeButton->SetInteractable(true);
  // The grant has marked the free half in its own save already; this covers a grant that
  // reached the screen some other way.
  if (DataManager::PlayerData && DataManager::PlayerData->HadPurchase1P1Pack == 0) DataManager::PlayerData->HadPurchase1P1Pack = 1;
  eng::StartTask(this, RefreshNextFrame());
}

eng::Task<void> UIPopup1P1OfferPack::RefreshNextFrame() {
  auto wait = eng::NextFrame();
  co_await wait;
  SetButtonState();
}

void UIPopup1P1OfferPack::OnClickFree() {
  if (!DataManager::PlayerData || DataManager::PlayerData->HadPurchase1P1Pack != 1) return;
  // Moved to 2 before the rewards are claimed: a second press finds the value is no longer 1 and
  // returns without claiming again.
  DataManager::PlayerData->HadPurchase1P1Pack = 2;
  GameEventBus::On1P1PackFreeClaimed.Invoke();
  std::vector<RewardItem> rewards = offer1P1ConfigSO ? offer1P1ConfigSO->FreeRewardItems : std::vector<RewardItem>{};
  DataManager::ClaimReward(rewards, [] {
    if (LayerManager* layers = LayerManager::Existing()) layers->CloseLastLayerGroup();
  });
  SetButtonState();
}

void UIPopup1P1OfferPack::OnClickClose() {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return;
  if (isSaleShown) {
    layers->ShowPopupLastChange(
        [] {
          if (LayerManager* m = LayerManager::Existing()) m->CloseLastLayerGroup();
        },
        nullptr);
    return;
  }
  layers->CloseLastLayerGroup();
}

void UIPopup1P1OfferPack::HideLayerAsync() {
  LayerBase::HideLayerAsync();
  // Taken out and cleared before the call, so the callback runs once per showing, and if it opens
  // this popup again the new callback is not wiped afterwards.
  Action close = std::move(onClose);
  onClose = nullptr;
  if (close) close();
}

void UIPopup1P1OfferPack::OnDestroy() {
  Unwire();
  if (!registeredId_.empty())
    if (PurchaseManager* pm = PurchaseManager::Existing())
      pm->UnRegisterActionRewardIAPComplete(registeredId_, this, &UIPopup1P1OfferPack::OnPurchaseComplete);
  registeredId_.clear();
}
