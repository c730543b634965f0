/*
 * Reduces interactability, press, hover and selection to one state and shows it on the target
 * graphic. Handlers and setters change a flag and call EvaluateAndTransition, which asks
 * currentSelectionState for the winner and passes it to DoStateTransition. Selection itself
 * belongs to the EventSystem: Select only requests it, and hasSelection_ follows through OnSelect
 * and OnDeselect. Disabling the component clears the pointer and selection flags and undoes the
 * visuals.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Image.h"

namespace eng {

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  // Set before the deselection, so a transition run during it already sees Disabled.
  interactable_ = on;
  if (!on) {
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && gameObject() && CanvasGroup::EffectiveInteractable(gameObject());
}

// The order of the tests is the priority. A widget pressed under the pointer shows Pressed, and
// after release Selected rather than Highlighted, because selection outranks hover.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  // The alreadySelecting check avoids starting a selection change from inside another one.
  if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable()) Select();
  // Recorded even when not interactable: the state stays Disabled, but turns to Pressed if
  // interaction is allowed while the button is still held.
  isPointerDown_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  isPointerDown_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition(false);
}

// A graphic assigned beforehand wins; otherwise the one on the same object is used.
void Selectable::Awake() {
  if (!targetGraphic.Get()) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

// The look is restored by hand for every transition type, since EvaluateAndTransition does nothing
// on an inactive component. Clearing the flags keeps an old press or hover from showing when it is
// enabled again.
void Selectable::OnDisable() {
  isPointerDown_ = false;
  isPointerInside_ = false;
  hasSelection_ = false;
  if (Graphic* g = targetGraphic.Get()) g->SetTint(Color::white());
  if (auto* swap = dynamic_cast<ISpriteSwapTarget*>(targetGraphic.Get())) swap->SetOverrideSprite("");
  if (auto* image = dynamic_cast<Image*>(targetGraphic.Get()); image && swapped_) image->SetSprite(ownSprite_);
  swapped_ = false;
}

void Selectable::EvaluateAndTransition(bool instant) {
  // Changes made while inactive are not lost: OnEnable evaluates the flags again and applies the
  // state without a fade.
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  switch (transition) {
    case Transition::ColorTint: {
      Color c = colors.normalColor;
      switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
      }
      g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.f : colors.fadeDuration, true, true);
      break;
    }
    case Transition::SpriteSwap: {
      // A graphic with its own override slot is preferred, as its own sprite stays untouched. A
      // plain Image has its sprite replaced, so SwapImageSprite must remember the original.
      auto* swap = dynamic_cast<ISpriteSwapTarget*>(g);
      if (!swap) {
        if (auto* image = dynamic_cast<Image*>(g)) SwapImageSprite(*image, state);
        break;
      }
      switch (state) {
        case SelectionState::Normal: swap->SetOverrideSprite(""); break;
        case SelectionState::Highlighted: swap->SetOverrideSprite(spriteState.highlightedSprite); break;
        case SelectionState::Pressed: swap->SetOverrideSprite(spriteState.pressedSprite); break;
        case SelectionState::Selected: swap->SetOverrideSprite(spriteState.selectedSprite); break;
        case SelectionState::Disabled: swap->SetOverrideSprite(spriteState.disabledSprite); break;
      }
      break;
    }
    case Transition::None: break;
  }
}

void Selectable::SwapImageSprite(Image& image, SelectionState state) {
  const std::string* name = nullptr;
  switch (state) {
    case SelectionState::Highlighted: name = &spriteState.highlightedSprite; break;
    case SelectionState::Pressed: name = &spriteState.pressedSprite; break;
    case SelectionState::Selected: name = &spriteState.selectedSprite; break;
    case SelectionState::Disabled: name = &spriteState.disabledSprite; break;
    case SelectionState::Normal: break;
  }
  // Normal, and a state without a sprite name, both go back to the image's own sprite.
  if (!name || name->empty()) {
    if (swapped_) image.SetSprite(ownSprite_);
    swapped_ = false;
    return;
  }
  // Saved only on the first swap. Going from Highlighted to Pressed, the image already holds the
  // highlighted sprite, and saving that would lose the original.
  if (!swapped_) ownSprite_ = image.sprite();
  // A failed load leaves swapped_ as it was, so an earlier swap is still undone later.
  if (image.SetSprite(*name)) swapped_ = true;
}

void Selectable::Fields(FieldTable<Selectable>& t) {
  // Bound to the member itself, so a write through the table does not run the deselection in
  // SetInteractable.
  t.Field("interactable", &Selectable::interactable_);
  t.Field("transition", &Selectable::transition);
  t.Field("colors", &Selectable::colors);
  t.Field("spriteState", &Selectable::spriteState);
  t.Field("targetGraphic", &Selectable::targetGraphic);
}

}  // namespace eng
