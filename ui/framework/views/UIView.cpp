/*
 * Gives a view its life cycle: Initialize caches its components, EnterAsync and ExitAsync play a
 * transition around the input switches, and Sleep and WakeUp turn drawing and raycasts off and on.
 * Initialize has to come first, because the other steps skip components that were not cached.
 */
#include "ui/framework/views/UIView.h"

#include "engine/core/GameObject.h"

void UIView::Initialize() {
  if (isInitialized) return;
  canvas = gameObject()->GetComponent<eng::Canvas>();
  canvasGroup = gameObject()->GetComponent<eng::CanvasGroup>();
  rectTransform = dynamic_cast<eng::RectTransform*>(gameObject()->transform());
  if (rectTransform) {
    // Anchors at the corners with zero offsets make the view fill its parent, whatever the
    // parent's size.
    rectTransform->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rectTransform->SetOffsetMin({0.f, 0.f});
    rectTransform->SetOffsetMax({0.f, 0.f});
  }
  OnInitialize();
  isInitialized = true;
}

eng::Task<void> UIView::EnterAsync(std::shared_ptr<IUITransition> transition, bool playAnimation) {
  WakeUp();
  if (!playAnimation || !transition) {
    if (canvasGroup) canvasGroup->SetAlpha(1.f);
  } else {
    // Input stays off until the animation has ended, so a half-shown view cannot be operated.
    if (canvasGroup) canvasGroup->SetInteractable(false);
    eng::Task<void> play = transition->PlayAsync(this, true, DestroyCT());
    co_await play;
  }
  if (canvasGroup) canvasGroup->SetInteractable(true);
  OnDidEnter();
}

eng::Task<void> UIView::ExitAsync(std::shared_ptr<IUITransition> transition, bool playAnimation) {
  if (canvasGroup) canvasGroup->SetInteractable(false);
  if (!playAnimation || !transition) {
    if (canvasGroup) canvasGroup->SetAlpha(0.f);
  } else {
    eng::Task<void> play = transition->PlayAsync(this, false, DestroyCT());
    co_await play;
  }
  OnDidExit();
}

void UIView::Sleep() {
  if (canvas) canvas->SetEnabled(false);
  if (canvasGroup) {
    canvasGroup->SetBlocksRaycasts(false);
    canvasGroup->SetInteractable(false);
  }
}

void UIView::WakeUp() {
  if (canvas) canvas->SetEnabled(true);
  // Interactable is not restored here; EnterAsync does that when it finishes.
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(true);
}

void UIView::OnDestroy() { destroySource.Cancel(); }
