#pragma once
// Plays an entity's animations by kind (the first clip of that kind's set), then (when asked)
// calls back after a wait.
#include <functional>
#include <memory>

#include "engine/core/OrderedMap.h"
#include "framework/core/Animation.h"
#include "gameplay/components/AnimationSetCodec.h"
#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/IAnimator.h"

class AnimationComponent : public BaseComponent, public virtual IAnimator {
 public:
  AnimationComponent();

  std::int32_t s_HASH_MultiplierSpeed = 0;
  eng::OrderedMap<AnimationType, std::shared_ptr<Animation>> animations;

  static void Fields(eng::FieldTable<AnimationComponent>& t) {
    t.Base<BaseComponent>();
    ENG_FIELD_LIST(t, animations);
  }
  bool WantsUpdate() const override { return false; }

  void PlayAnimation(AnimationType animationType, float waitForAction, std::function<void()> onComplete) override;
  void UpdateAnimator(AnimationType type, eng::Animator* newAnimator);
  // Kept for callers; no animator parameter is written.
  void UpdateMultiplierSpeed(float amount) { (void)amount; }
};
