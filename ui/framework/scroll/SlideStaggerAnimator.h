#pragma once
// Slide-and-fade tweens for the views of a recycling list, staggered by each view's place
// among those animated together: in from the right when the list fills, out to the left
// and back in when its data changes, up from below when a view scrolls into range.
// Every play first cancels what the view was doing; a cancelled tween never completes.
#include <array>
#include <utility>
#include <vector>

#include "engine/reflect/FieldTable.h"
#include "engine/reflect/ModuleRegistry.h"
#include "engine/tween/Tween.h"
#include "ui/framework/scroll/ScrollLayoutTypes.h"

namespace eng {
class CanvasGroup;
}

template <>
struct ModuleKindName<IScrollItemAnimator> {
  static constexpr const char* value = "item animator";
};

class SlideStaggerAnimator : public IScrollItemAnimator {
 public:
  SlideStaggerAnimator() { _activeMotions.reserve(50); }

  float duration = 0.5f;
  float staggerDelay = 0.05f;
  float offsetX = 200.f;
  eng::Ease easeIn = eng::Ease::OutBack;
  eng::Ease easeOut = eng::Ease::InExpo;

  void PlaySetupAnimation(eng::RectTransform* item, eng::Vector2 targetPos, int visualIndex,
                          Callback onComplete) override;
  void PlayUpdateOutAnimation(eng::RectTransform* item, eng::Vector2 currentPos, int visualIndex,
                              Callback onComplete) override;
  void PlayUpdateInAnimation(eng::RectTransform* item, eng::Vector2 targetPos, int visualIndex,
                             Callback onComplete) override;
  void PlayAppearOnScrollAnimation(eng::RectTransform* item, eng::Vector2 targetPos) override;
  void CancelAnimation(eng::RectTransform* item) override;
  void ResetState(eng::RectTransform* item) override;

  static eng::CanvasGroup* GetOrAddCanvasGroup(eng::RectTransform* item);
  // Views with a group of tweens on record (finished ones stay until cancelled or replaced).
  int TrackedCount() const { return static_cast<int>(_activeMotions.size()); }

  static void Fields(eng::FieldTable<SlideStaggerAnimator>& t) {
    ENG_FIELD_LIST(t, duration, staggerDelay, offsetX, easeIn, easeOut);
  }
  static void Register();

 private:
  using Group = std::array<eng::Tween, 2>;
  void Store(eng::RectTransform* item, Group group);
  // A flat list reused as views come and go, so a fling allocates nothing here.
  std::vector<std::pair<int, Group>> _activeMotions;
};
