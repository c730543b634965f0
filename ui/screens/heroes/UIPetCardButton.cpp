/*
 * Shows or hides its own object by comparing the stored end time of the extra slot with the
 * current UTC time. Awake makes the first judgement, and two bus events repeat it.
 */
#include "ui/screens/heroes/UIPetCardButton.h"

#include "data/service/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "framework/services/DateTimeHelper.h"
#include "framework/shell/GameEventBus.h"
#include "ui/framework/LayerManager.h"

void UIPetCardButton::Awake() {
  // A button set through the field table wins; otherwise the one on this object is used.
  if (!_button) _button = gameObject()->GetComponent<eng::Button>();
  if (_button) clickHandle_ = _button->onClick.AddListener(this, [this] { OnClick(); });
  GameEventBus::OnPetSlotCountdownCompleted.Add(this, &UIPetCardButton::Refresh);
  GameEventBus::OnBuyPetSlotPass.Add(this, &UIPetCardButton::Refresh);
  // This may switch the object off, but the subscriptions last until OnDestroy, so a later
  // purchase can bring the badge back.
  Refresh();
}

void UIPetCardButton::OnDestroy() {
  if (_button && clickHandle_) _button->onClick.RemoveListener(clickHandle_);
  clickHandle_ = 0;
  GameEventBus::OnPetSlotCountdownCompleted.Remove(this, &UIPetCardButton::Refresh);
  GameEventBus::OnBuyPetSlotPass.Remove(this, &UIPetCardButton::Refresh);
}

void UIPetCardButton::Refresh() {
  // Read directly: asking DataManager whether the slot runs would raise the countdown's end
  // again, which calls this back.
  const auto& player = DataManager::PlayerData;
  const std::string* stored = player && player->PetData && player->PetData->OfferPetSlotEndTime
                                  ? &*player->PetData->OfferPetSlotEndTime
                                  : nullptr;
  // The comparison is strict, so the badge is already gone at the exact end time.
  gameObject()->SetActive(DateTimeHelper::ToDefaultDateTime(stored) > eng::UtcNow());
}

void UIPetCardButton::OnClick() {
  if (LayerManager* layers = LayerManager::Instance()) layers->ShowPopupOfferPetSlot();
}
