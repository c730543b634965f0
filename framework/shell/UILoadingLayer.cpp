/*
 * Publishes the live layer through two static hooks, so start-up code can report progress or an
 * error without holding the layer. Awake fills the hooks and wires the retry button; OnDestroy
 * empties them.
 */
#include "framework/shell/UILoadingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/SliderValidator.h"

void UILoadingLayer::Awake() {
  // The lambdas hold a Ref, so a copy of a hook called after destruction finds null and does
  // nothing.
  eng::Ref<UILoadingLayer> self(this);
  SetProgress = [self](float v) {
    if (UILoadingLayer* l = self.Get()) l->SetProgressValue(v);
  };
  ShowError = [self](std::string message, std::function<void()> retry) {
    if (UILoadingLayer* l = self.Get()) l->ShowErrorPanel(std::move(message), std::move(retry));
  };
  if (eng::Button* b = retryButton.Get()) {
    b->onClick.AddListener([self] {
      UILoadingLayer* l = self.Get();
      if (l == nullptr) return;
      if (eng::GameObject* panel = l->errorPanel.Get()) panel->SetActive(false);
      // Moved out before the call, because the retry may fail again and store a new callback
      // through ShowErrorPanel.
      std::function<void()> retry = std::move(l->retry_);
      l->retry_ = nullptr;
      if (retry) retry();
    });
  }
  if (eng::GameObject* panel = errorPanel.Get()) panel->SetActive(false);
}

void UILoadingLayer::OnDestroy() {
  // Calling an empty std::function throws, so callers must test the hook first.
  SetProgress = nullptr;
  ShowError = nullptr;
}

void UILoadingLayer::SetProgressValue(float v) {
  SliderValidator* slider = progressSlider.Get();
  if (slider == nullptr) return;
  if (v == 0.f) {
    slider->SetValue(0.f);
  } else {
    slider->SetValueSmooth(v, kSmoothSeconds);
  }
}

void UILoadingLayer::ShowErrorPanel(std::string message, std::function<void()> retry) {
  retry_ = std::move(retry);
  if (eng::Text* t = errorText.Get()) t->SetText(std::move(message));
  if (eng::GameObject* panel = errorPanel.Get()) panel->SetActive(true);
}

bool UILoadingLayer::ErrorShown() const {
  const eng::GameObject* panel = errorPanel.Get();
  return panel != nullptr && panel->activeSelf();
}
