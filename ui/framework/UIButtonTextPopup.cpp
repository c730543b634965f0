/*
 * Opens the tooltip with this button's transform as its owner, which is how a repeated tap is
 * recognised.
 */
#include "ui/framework/UIButtonTextPopup.h"

#include "engine/core/GameObject.h"

void UIButtonTextPopup::OnButtonClicked() {
  UITextPopup* popup = textPopup.Get();
  if (!popup) return;
  if (gameObject()->activeInHierarchy() && popup->gameObject()->activeSelf() && popup->CurrentOwner() == transform())
    return;
  popup->Show(textKey, transform());
}
