#pragma once
// Queries of an animator's clips and current state (layer 0). A null animator is a caller
// error (std::invalid_argument).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"

class AnimatorExtensions {
 public:
  static std::vector<const eng::AnimationClip*> GetAllAnimationClips(const eng::Animator* animator);
  static bool HasAnimationClip(const eng::Animator* animator, std::int32_t hash);
  static std::pair<bool, const eng::AnimationClip*> HasAndGetAnimationClip(const eng::Animator* animator, std::int32_t hash);
  static const eng::AnimationClip* GetAnimationClip(const eng::Animator* animator, std::int32_t hash);
  static float GetAnimationClipLength(const eng::Animator* animator, std::int32_t hash);
  static bool IsPlayingAnimation(const eng::Animator* animator, std::int32_t hash);
  // Throws std::out_of_range when there is no current clip entry.
  static const eng::AnimationClip* GetCurrentAnimationClip(const eng::Animator* animator);
  static float GetCurrentAnimationLength(const eng::Animator* animator);
  static float GetCurrentAnimationNormalizedTime(const eng::Animator* animator);
};
