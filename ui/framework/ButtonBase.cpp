#include "ui/framework/ButtonBase.h"

#include "engine/core/GameObject.h"

void ButtonBase::OnValidate() {
  if (!button) button = gameObject()->GetComponent<eng::Button>();
}

void ButtonBase::Awake() {
  // Buttons made in code never pass the loader's validation.
  OnValidate();
  if (!button) return;
  subscribed_ = button;
  clickHandle_ = button->onClick.AddListener(this, [this] { OnButtonClicked(); });
}

void ButtonBase::OnDestroy() {
  // The listener is owned by this component and would be skipped anyway; removing it keeps
  // a long-lived button's list short.
  if (eng::Button* b = subscribed_.Get()) b->onClick.RemoveListener(clickHandle_);
  clickHandle_ = 0;
}
