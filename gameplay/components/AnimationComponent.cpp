/*
 * Looks up the animation set for a kind, starts its first clip and, if a callback was given, hands
 * it to a timed task that runs independently of the clip.
 */
#include "gameplay/components/AnimationComponent.h"

#include "engine/anim/Animator.h"
#include "engine/async/StartTask.h"
#include "gameplay/components/ActionAfterWait.h"

AnimationComponent::AnimationComponent() : s_HASH_MultiplierSpeed(eng::Animator::StringToHash("AnimMultiplierSpeed")) {}

void AnimationComponent::PlayAnimation(AnimationType animationType, float waitForAction,
                                       std::function<void()> onComplete) {
  // A kind with no entry or a null set plays nothing, yet the completion below is still scheduled.
  if (std::shared_ptr<Animation>* set = animations.TryGet(animationType))
    if (*set) (*set)->PlaySpecific(0);
  if (!onComplete) return;
  // Bound to this component: its destruction during the wait skips the completion.
  eng::StartTask(this, ActionAfterWait(waitForAction, std::move(onComplete)));
}

void AnimationComponent::UpdateAnimator(AnimationType type, eng::Animator* newAnimator) {
  if (std::shared_ptr<Animation>* set = animations.TryGet(type))
    if (*set) (*set)->SetAnimator(newAnimator);
}
