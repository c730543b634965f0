#pragma once
// The hero-shop tutorial's three steps: the hero shop's unlock flight into the hero tab, a hand
// on the hero tab, and (once the squad screen's detail display exists) a hand on its upgrade
// button.
#include <optional>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "ui/screens/endgame/TutorialStepBase.h"

namespace eng {
class Animator;
class Canvas;
class RectTransform;
}  // namespace eng
class UnlockFunctionAnim;

class UIHeroTut_Step1 : public TutorialStepBase {
 public:
  eng::Ref<UnlockFunctionAnim> unlockFunctionAnim;
  static void Fields(eng::FieldTable<UIHeroTut_Step1>& t) {
    t.Base<TutorialStepBase>();
    ENG_FIELD_LIST(t, unlockFunctionAnim);
  }
  void OnShow() override;
  void OnClose() override {}
};

// A step with a pointing hand.
class UIHeroTutHandStep : public TutorialStepBase {
 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::RectTransform> handRect;
  eng::Ref<eng::Canvas> handCanvas;
  static void Fields(eng::FieldTable<UIHeroTutHandStep>& t) {
    t.Base<TutorialStepBase>();
    ENG_FIELD_LIST(t, animator, handRect, handCanvas);
  }

 protected:
  // The hand on `target`'s world position plus `offset`, its canvas above the dim layer.
  void PointAt(const eng::RectTransform* target, eng::Vector3 offset);
  void PutHandAway();
};

class UIHeroTut_Step2 : public UIHeroTutHandStep {
 public:
  static constexpr float kOffsetX = -82.f, kOffsetY = 40.f;
  static void Fields(eng::FieldTable<UIHeroTut_Step2>& t) { t.Base<UIHeroTutHandStep>(); }
  void OnShow() override;
  void OnClose() override;
};

class UIHeroTut_Step3 : public UIHeroTutHandStep {
 public:
  static constexpr float kOffsetX = 155.f, kOffsetY = -52.f;
  static void Fields(eng::FieldTable<UIHeroTut_Step3>& t) { t.Base<UIHeroTutHandStep>(); }
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override;

 private:
  eng::Task<void> ShowWhenReady(eng::CancellationToken token);
  std::optional<eng::CancellationTokenSource> waiting_;
};
