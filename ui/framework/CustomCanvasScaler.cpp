/*
 * Keeps the match in step with the screen: _currentScreenSize is the size last used, and Update
 * compares the live size with it.
 */
#include "ui/framework/CustomCanvasScaler.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

namespace {
eng::Vector2 ScreenSize() { return eng::Vector2(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())); }
}  // namespace

float CustomCanvasScaler::MatchFor(const eng::Vector2& screen, const eng::Vector2& reference) {
  // For a reference 1080 wide, 1080 x 2400 gives 0.5, 1200 x 2000 (ratio 0.6) gives 1 and 900 x
  // 2200 (about 0.41) gives 0.
  if (eng::Mathf::Approximately(screen.x, reference.x)) return 0.5f;
  // A zero height (a minimised window) counts as very wide.
  if (screen.y <= 0.f || screen.x / screen.y > 0.45f) return 1.f;
  return 0.f;
}

void CustomCanvasScaler::UpdateMatch() {
  _currentScreenSize = ScreenSize();
  matchWidthOrHeight = MatchFor(_currentScreenSize, referenceResolution);
}

void CustomCanvasScaler::Update() {
  const eng::Vector2 d = ScreenSize() - _currentScreenSize;
  if (d.x * d.x + d.y * d.y >= 1e-10f) UpdateMatch();
}
