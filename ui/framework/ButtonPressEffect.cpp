/*
 * Recolours the listed graphics on pointer down and up, but only while the selectable and this
 * component's own flag both allow it. The flag is read from the selectable at Awake; later changes
 * come through SetInteractable, which repaints at once.
 */
#include "ui/framework/ButtonPressEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void ButtonPressEffect::Awake() {
  if (eng::Selectable* s = selectable.Get()) isInteractable_ = s->interactable();
}

// The selectable itself is left unchanged, so one that is disabled still blocks press painting
// after a call with true.
void ButtonPressEffect::SetInteractable(bool interactable) {
  isInteractable_ = interactable;
  Paint(!interactable);
}

bool ButtonPressEffect::CanPaint() const {
  const eng::Selectable* s = selectable.Get();
  return s != nullptr && s->IsInteractable() && isInteractable_;
}

void ButtonPressEffect::OnPointerDown(eng::PointerEventData&) {
  if (CanPaint()) Paint(true);
}

void ButtonPressEffect::OnPointerUp(eng::PointerEventData&) {
  if (CanPaint()) Paint(false);
}

void ButtonPressEffect::Paint(bool pressed) {
  for (const ClickEffectImage& e : effectImages)
    if (eng::Graphic* g = e.Image.Get()) g->SetColor(pressed ? e.PressColor : e.NormalColor);
}

void ButtonPressEffect::QuickSetup() {
  if (!selectable) selectable = gameObject()->GetComponent<eng::Selectable>();
  // Entries edited by hand are lost here; without a selectable, both colours of each new entry are
  // white.
  effectImages.clear();
  eng::Color normal = eng::Color::white(), press = eng::Color::white();
  if (eng::Selectable* s = selectable.Get()) {
    normal = s->colors.normalColor;
    press = s->colors.pressedColor;
  }
  for (eng::Image* g : gameObject()->GetComponentsInChildren<eng::Image>(true))
    effectImages.push_back(ClickEffectImage{eng::Ref<eng::Graphic>(g), normal, press});
}
