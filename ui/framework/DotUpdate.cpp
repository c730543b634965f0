/*
 * Adds up frame time and, when due, writes dotCount_ dots before advancing it, so after a write
 * dotCount() is one ahead of the text.
 */
#include "ui/framework/DotUpdate.h"

#include <string>

#include "engine/core/Time.h"

void DotUpdate::Update() {
  if (const eng::CanvasGroup* g = canvasGroup.Get(); g && g->alpha() == 0.f) return;
  eng::Text* text = loadingDot.Get();
  if (!text) return;
  elapsed_ += eng::Time::deltaTime();
  if (elapsed_ < duration) return;
  elapsed_ = 0.f;
  if (dotCount_ > 3) dotCount_ = 0;
  text->SetText(std::string(static_cast<std::size_t>(dotCount_), '.'));
  ++dotCount_;
}
