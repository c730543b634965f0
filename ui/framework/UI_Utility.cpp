/*
 * Switches canvas groups through their alpha and input flags, and tells stretched rectangles from
 * fixed ones by comparing their anchors with a float tolerance.
 */
#include "ui/framework/UI_Utility.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void UI_Utility::SetActive(eng::CanvasGroup* canvasGroup, bool active) {
  canvasGroup->SetAlpha(active ? 1.f : 0.f);
  canvasGroup->SetBlocksRaycasts(active);
  canvasGroup->SetInteractable(active);
}

bool UI_Utility::Approximately(float a, float b) {
  const float scale = 0.000001f * std::max(std::fabs(a), std::fabs(b));
  // The tiny floor lets two zeros compare equal, since the test is strict. For 1000 and 1000.0005
  // the limit is about 0.001, so they match.
  return std::fabs(b - a) < std::max(scale, std::numeric_limits<float>::denorm_min() * 8.f);
}

bool UI_Utility::IsStretchWidth(const eng::RectTransform* rectTransform) {
  return !Approximately(rectTransform->anchorMin().x, rectTransform->anchorMax().x);
}

bool UI_Utility::IsStretchHeight(const eng::RectTransform* rectTransform) {
  return !Approximately(rectTransform->anchorMin().y, rectTransform->anchorMax().y);
}
