#pragma once
// Fades a view's group opacity in or out on game time (it stands still while the game is
// paused). The start value is set at once, so a view already fully visible drops to 0 first.
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Ease.h"
#include "ui/framework/views/IUITransition.h"

class FadeTransition : public IUITransition {
 public:
  float duration = 0.3f;
  eng::Ease easeType = eng::Ease::OutQuad;

  float Duration() const override { return duration; }
  eng::Task<void> PlayAsync(UIView* targetView, bool isEnter, eng::CancellationToken ct) override;

  static void Fields(eng::FieldTable<FadeTransition>& t) { ENG_FIELD_LIST(t, duration, easeType); }
};
