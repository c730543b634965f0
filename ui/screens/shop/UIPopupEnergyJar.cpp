/*
 * Shows the energy jar's fill and sells its contents once it is full. InitData redraws the popup
 * at each opening and binds a completion callback to the product's ID; the buy button only
 * announces the purchase, and that callback later closes the popup. boundProductId_ remembers what
 * is bound, so a new opening or the end of the popup can release exactly that.
 */
#include "ui/screens/shop/UIPopupEnergyJar.h"

#include <algorithm>

#include "data/service/DataManager.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/TextFormat.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/PurchaseManager.h"

void UIPopupEnergyJar::Fields(eng::FieldTable<UIPopupEnergyJar>& t) {
  t.Base<LayerBase>();
  ENG_FIELD_LIST(t, iapCategory, slider, fullDescriptionTxt, needMoreTxt, receiveNowTxt, buyButton, priceText,
                 currentValueText, maxEnergyText, maxEnergyObject, dim);
}

void UIPopupEnergyJar::Start() {
  if (buyButton) {
    // The button keeps a single listener: whatever was attached before goes, so one press sends
    // one purchase.
    buyButton->onClick.RemoveAllListeners();
    buyHandle_ = buyButton->onClick.AddListener(this, [this] { OnBuyButtonClicked(); });
  }
}

void UIPopupEnergyJar::OnDestroy() {
  if (buyButton) buyButton->onClick.RemoveAllListeners();
  buyHandle_ = 0;
  Unbind();

}

// Works from the stored ID because InitData has already replaced jarProduct when it calls this. An
// empty ID means nothing is bound, so a repeated call does nothing.
void UIPopupEnergyJar::Unbind() {
  if (boundProductId_.empty()) return;
  if (PurchaseManager* pm = PurchaseManager::Existing())
    pm->UnRegisterActionRewardIAPComplete(boundProductId_, this, &UIPopupEnergyJar::ActionRewardIAPComplete);
  boundProductId_.clear();
}

void UIPopupEnergyJar::InitData() {
  LayerBase::InitData();
  jarProduct = GameEventBus::GetIAPProductByCategory.Ask(iapCategory);
  int count = DataManager::GetEnergyJarCount();
  int max = count;
  if (jarProduct) {
    // The popup lives for the session and is set up at every opening: one binding, however
    // often that happens.
    Unbind();
    if (PurchaseManager* pm = PurchaseManager::Existing()) {
      pm->RegisterActionRewardIAPComplete(jarProduct->ProductID, this, &UIPopupEnergyJar::ActionRewardIAPComplete);
      boundProductId_ = jarProduct->ProductID;
    }
    max = jarProduct->Rewards.empty() ? 0 : jarProduct->Rewards.front().Quantity;
    if (slider) slider->SetMaxValue(static_cast<float>(max));
    // A stored count above the jar's size is cut to it, so 120 in a jar of 100 reads 100/100 and
    // counts as full; 37 reads 37/100, and the missing 63 goes into the text below.
    count = std::min(count, max);
    if (currentValueText) currentValueText->SetText(eng::TextFormat::Composite("{0}/{1}", {count, max}));
    if (buyButton) buyButton->SetInteractable(count == max);
    if (dim) dim->gameObject()->SetActive(count != max);
  }
  if (priceText && GameEventBus::GetProductPriceByProductCategory)
    priceText->SetText(GameEventBus::GetProductPriceByProductCategory.Ask(iapCategory));
  if (slider) slider->SetValueWithoutNotify(static_cast<float>(count));
  const bool full = count >= max;
  if (!full && needMoreTxt)
    needMoreTxt->SetText(TextUtility::GetI2Format("com.tarvo.dova.leth.energy.jar.des1", {max - count}));
  if (full && fullDescriptionTxt) fullDescriptionTxt->SetText(TextUtility::GetI2("com.tarvo.dova.leth.energy.jar.des2"));
  if (needMoreTxt) needMoreTxt->gameObject()->SetActive(!full);
  if (fullDescriptionTxt) fullDescriptionTxt->gameObject()->SetActive(full);
  if (receiveNowTxt) receiveNowTxt->gameObject()->SetActive(full);
  if (slider) slider->gameObject()->SetActive(!full);
  if (full && maxEnergyText) maxEnergyText->SetText(std::to_string(max));
  if (maxEnergyObject) maxEnergyObject->SetActive(full);
}

void UIPopupEnergyJar::OnBuyButtonClicked() {
  if (jarProduct) GameEventBus::OnBuyProduct.Invoke(jarProduct->ProductID);
}

void UIPopupEnergyJar::ActionRewardIAPComplete() {
  LayerManager* layers = LayerManager::Existing();
  // The binding outlasts a closing of the popup, so a reward can arrive while it is not showing;
  // closing the last group then would shut some other layer.
  if (!layers || !layers->GetShowingLayerTypes().count(LayerType::PopupEnergyJar)) return;
  layers->CloseLastLayerGroup();
  eng::StartTask(this, OnPurchaseComplete()).Forget();
}

eng::Task<void> UIPopupEnergyJar::OnPurchaseComplete() {
  eng::PlayerPrefs::SetInt(DataManager::HadShowEnergyJarPopupThisSessionKey, 0);
  auto nextFrame = eng::Yield();
  // The second group closes a frame after the first, so the two closings do not fall in the same
  // frame.
  co_await nextFrame;
  if (LayerManager* layers = LayerManager::Existing()) layers->CloseLastLayerGroup();
}
