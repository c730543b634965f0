/*
 * Left clicks and submits both end in Press, which runs the configured calls before the code
 * listeners.
 */
#include "engine/ui/widgets/Button.h"

namespace eng {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A configured call may destroy this button, so onClick is touched only while it still exists.
  Ref<Component> alive(this);
  onClickCalls.Invoke();
  if (alive) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace eng
