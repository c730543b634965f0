/*
 * Turns the safe area, trimmed by the cutouts, into anchors that are fractions of the screen, and
 * gives them to each listed panel with zero offsets. AdjustedSafeArea does the trimming from its
 * arguments alone, while Apply feeds it the live screen values.
 */
#include "ui/framework/SafeAreaUIAdjuster.h"

#include <algorithm>

#include "engine/platform/Screen.h"

eng::Rect SafeAreaUIAdjuster::AdjustedSafeArea(const eng::Rect& safeArea, const std::vector<eng::Rect>& cutouts,
                                               float screenW, float screenH) {
  eng::Rect safe = safeArea;
  for (const eng::Rect& c : cutouts) {
    if (c.width < 10.f || c.height < 10.f) continue;
    // On a screen 2400 high with a full-height safe area, a cutout at y 2300 and 100 high touches
    // the top, so the height becomes 2300. The min keeps a safe area that already ends lower.
    if (c.y + c.height >= screenH - 1.f) {
      safe.height = std::min(safe.y + safe.height, c.y) - safe.y;
    } else if (c.y <= 1.f) {
      const float y = std::max(safe.y, c.y + c.height);
      // The top edge must stay put while the bottom rises, so the height is worked out from the
      // old y before y is replaced.
      safe.height = safe.y + safe.height - y;
      safe.y = y;
    } else if (c.x <= 1.f) {
      const float x = std::max(safe.x, c.x + c.width);
      safe.width = safe.x + safe.width - x;
      safe.x = x;
    } else if (c.x + c.width >= screenW - 1.f) {
      safe.width = std::min(safe.x + safe.width, c.x) - safe.x;
    }
  }
  return safe;
}

void SafeAreaUIAdjuster::Apply() {
  if (rectPanelSafes.empty()) return;
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  // A minimised window: no shape to fit to.
  if (w <= 0.f || h <= 0.f) return;
  const eng::Rect safe = AdjustedSafeArea(eng::Screen::safeArea(), eng::Screen::cutouts(), w, h);
  const float top = (safe.y + safe.height) / h;
  for (const eng::Ref<eng::RectTransform>& r : rectPanelSafes) {
    eng::RectTransform* panel = r.Get();
    if (!panel) continue;
    const eng::Vector2 min(safe.x / w, top < 1.f ? panel->anchorMin().y : safe.y / h);
    // With top at 0.9 the upper anchor is 0.5 + 0.45 = 0.95, half the inset of 0.1.
    const eng::Vector2 max((safe.x + safe.width) / w, top < 1.f ? 0.5f + 0.5f * top : top);
    panel->SetAnchors(min, max);
    panel->SetOffsetMin(eng::Vector2(0.f));
    panel->SetOffsetMax(eng::Vector2(0.f));
    panel->SetAnchoredPosition(eng::Vector2(0.f));
  }
}
