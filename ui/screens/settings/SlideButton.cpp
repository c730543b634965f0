#include "ui/screens/settings/SlideButton.h"

#include "engine/core/GameObject.h"
#include "framework/shell/GameEventBus.h"
#include "framework/shell/TextUtility.h"

bool SlideButton::GetState() const {
  // The state's component may be gone (destroyed before this one): read as off.
  return stateOwner_.Get() != nullptr && buttonState_ != nullptr && buttonState_->GetState();
}

void SlideButton::Start() {
  buttonState_ = gameObject()->GetComponent<IButtonState>();
  stateOwner_ = dynamic_cast<eng::Component*>(buttonState_);
  isOn_ = GetState();
  if (eng::Button* b = button.Get()) {
    subscribed_ = b;
    clickHandle_ = b->onClick.AddListener(this, [this] { OnToggle(); });
  }
  if (RectTransformStateHandle* knob = _rectTransformStateHandle.Get()) knob->SetupState(isOn_ ? 1 : 0);
  UpdateVisuals();
}

void SlideButton::OnToggle() {
  isOn_ = GetState();
  // The knob's tween belongs to its state handle, which stops it when it goes away.
  if (RectTransformStateHandle* knob = _rectTransformStateHandle.Get()) knob->SetupStateSmooth(isOn_ ? 1 : 0);
  UpdateVisuals();
}

void SlideButton::SetState(bool state, bool) {
  isOn_ = state;
  if (RectTransformStateHandle* knob = _rectTransformStateHandle.Get()) knob->SetupState(state ? 1 : 0);
  UpdateVisuals();
}

void SlideButton::UpdateVisuals() {
  const bool on = GetState();
  if (eng::Image* bg = backgroundImage.Get()) bg->SetColor(on ? onColor : offColor);
  if (eng::Text* t = statusText.Get()) t->SetText(TextUtility::GetI2(on ? "ui_setting_on" : "ui_setting_off"));
}

void SlideButton::OnEnable() {
  // Enabled again after a disable: one handler, not two.
  GameEventBus::OnLanguageChangedEvent.Remove(this, &SlideButton::UpdateVisuals);
  GameEventBus::OnLanguageChangedEvent.Add(this, &SlideButton::UpdateVisuals);
}

void SlideButton::OnDestroy() {
  GameEventBus::OnLanguageChangedEvent.Remove(this, &SlideButton::UpdateVisuals);
  if (eng::Button* b = subscribed_.Get()) b->onClick.RemoveListener(clickHandle_);
  clickHandle_ = 0;
}
