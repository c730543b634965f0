/*
 * Keeps the jar button's visibility and its fill text in step with the game state. Each main menu
 * initialisation decides whether the button is offered and, until a product is found, looks for
 * one, copies it and registers for its purchase. The text is drawn from that copy, so it stays
 * untouched before then. Later redraws come from the end of the heart animation and, a frame late,
 * from a completed purchase.
 */
#include "ui/screens/menu/MMEnergyJarButton.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/config/ConfigHolder.h"
#include "data/service/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/async/StartTask.h"
#include "engine/async/Waits.h"
#include "framework/shell/GameEventBus.h"
#include "ui/screens/PurchaseManager.h"
#include "ui/framework/LayerManager.h"
#include "ui/screens/menu/UIMainMenuLayer.h"

void MMEnergyJarButton::Fields(eng::FieldTable<MMEnergyJarButton>& t) { ENG_FIELD_LIST(t, iapCategory, button, countText); }

void MMEnergyJarButton::OnValidate() {
  if (!button) button = gameObject()->GetComponent<eng::Button>();
}

void MMEnergyJarButton::Awake() {
  // Looks for a button on this object if none was assigned; it has to come before the click
  // listener is added below.
  OnValidate();
  UIMainMenuLayer::OnLayerInit.Register(this, &MMEnergyJarButton::OnMainMenuInit);
  if (button) clickHandle_ = button->onClick.AddListener(this, [this] { OnButtonClick(); });
  GameEventBus::GetEnergyJarButtonRectTransform.Add(this, &MMEnergyJarButton::GetEnergyJarButtonRectTransform);
  GameEventBus::OnConsumeHeartAnimCompleted.Add(this, &MMEnergyJarButton::UpdateText);
}

void MMEnergyJarButton::OnDestroy() {
  UIMainMenuLayer::OnLayerInit.UnRegister(this, &MMEnergyJarButton::OnMainMenuInit);
  if (button) button->onClick.RemoveListener(clickHandle_);
  GameEventBus::GetEnergyJarButtonRectTransform.Remove(this, &MMEnergyJarButton::GetEnergyJarButtonRectTransform);
  GameEventBus::OnConsumeHeartAnimCompleted.Remove(this, &MMEnergyJarButton::UpdateText);
  PurchaseManager* purchases = PurchaseManager::Existing();
  // The copied product's id is the key the callback was registered under; without a product there
  // was no registration to undo.
  if (energyJarProduct_ && purchases)
    purchases->UnRegisterActionRewardIAPComplete(energyJarProduct_->ProductID, this, &MMEnergyJarButton::ActionRewardIAPComplete);
}

void MMEnergyJarButton::OnMainMenuInit() {
  ConfigHolder* holder = ConfigHolder::Instance();
  // With no button assigned, this component's own object is shown or hidden instead.
  eng::GameObject* shown = button ? button->gameObject() : gameObject();
  LayerManager* layers = LayerManager::Instance();
  // Its popup must exist too: a button that opens nothing is not offered.
  if (!holder || !holder->IsUnlockFunction(FunctionLock::EnergyJar) || !layers ||
      !layers->CanShowLayer(LayerType::PopupEnergyJar)) {
    shown->SetActive(false);
    return;
  }
  shown->SetActive(true);
  // Once found, the product is kept, so later initialisations do not register the purchase
  // callback a second time.
  if (!energyJarProduct_) {
    if (const IAPProduct* found = GameEventBus::GetIAPProductByCategory.Ask(iapCategory)) {
      energyJarProduct_ = *found;
      if (PurchaseManager* purchases = PurchaseManager::Instance())
        purchases->RegisterActionRewardIAPComplete(found->ProductID, this, &MMEnergyJarButton::ActionRewardIAPComplete);
    }
  }
  UpdateText();
}

void MMEnergyJarButton::UpdateText() {
  if (!energyJarProduct_ || !countText) return;
  // No rewards means capacity 0. The count is capped for display: with a capacity of 20, a count
  // of 25 shows 20/20 and a count of 7 shows 7/20.
  const int capacity = energyJarProduct_->Rewards.empty() ? 0 : energyJarProduct_->Rewards.front().Quantity;
  countText->SetText(fmt::format("{0}/{1}", std::min(DataManager::GetEnergyJarCount(), capacity), capacity));
}

namespace {
eng::Task<void> UpdateNextFrame(eng::Ref<MMEnergyJarButton> button) {
  auto wait = eng::Yield();
  co_await wait;
  // The button may be destroyed during the wait, so the reference is resolved only now and a lost
  // button is skipped.
  if (MMEnergyJarButton* b = button.Get()) b->UpdateText();
}
}  // namespace

void MMEnergyJarButton::ActionRewardIAPComplete() { eng::StartTask(this, UpdateNextFrame(eng::Ref<MMEnergyJarButton>(this))); }

eng::RectTransform* MMEnergyJarButton::GetEnergyJarButtonRectTransform() {
  eng::GameObject* go = button ? button->gameObject() : gameObject();
  return dynamic_cast<eng::RectTransform*>(go->transform());
}

void MMEnergyJarButton::OnButtonClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupEnergyJar();
}
