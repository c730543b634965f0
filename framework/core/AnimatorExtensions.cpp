#include "framework/core/AnimatorExtensions.h"

#include <stdexcept>

namespace {
const eng::Animator& Need(const eng::Animator* a) {
  if (a == nullptr) throw std::invalid_argument("animator");
  return *a;
}
}  // namespace

std::vector<const eng::AnimationClip*> AnimatorExtensions::GetAllAnimationClips(const eng::Animator* animator) {
  std::vector<const eng::AnimationClip*> out;
  const auto& c = Need(animator).runtimeAnimatorController();
  if (c)
    for (auto& clip : c->clips) out.push_back(&clip);
  return out;
}

std::pair<bool, const eng::AnimationClip*> AnimatorExtensions::HasAndGetAnimationClip(const eng::Animator* animator,
                                                                                      std::int32_t hash) {
  for (const auto* clip : GetAllAnimationClips(animator))
    if (clip && eng::Animator::StringToHash(clip->name) == hash) return {true, clip};
  return {false, nullptr};
}

bool AnimatorExtensions::HasAnimationClip(const eng::Animator* a, std::int32_t hash) { return HasAndGetAnimationClip(a, hash).first; }
const eng::AnimationClip* AnimatorExtensions::GetAnimationClip(const eng::Animator* a, std::int32_t hash) {
  return HasAndGetAnimationClip(a, hash).second;
}
float AnimatorExtensions::GetAnimationClipLength(const eng::Animator* a, std::int32_t hash) {
  const auto* clip = GetAnimationClip(a, hash);
  return clip ? clip->length : 0.f;
}
bool AnimatorExtensions::IsPlayingAnimation(const eng::Animator* a, std::int32_t hash) {
  return Need(a).GetCurrentAnimatorStateInfo(0).shortNameHash == hash;
}
const eng::AnimationClip* AnimatorExtensions::GetCurrentAnimationClip(const eng::Animator* a) {
  auto infos = Need(a).GetCurrentAnimatorClipInfo(0);
  if (infos.empty()) throw std::out_of_range("no current clip");
  return infos.front().clip;
}
float AnimatorExtensions::GetCurrentAnimationLength(const eng::Animator* a) { return Need(a).GetCurrentAnimatorStateInfo(0).length; }
float AnimatorExtensions::GetCurrentAnimationNormalizedTime(const eng::Animator* a) {
  return Need(a).GetCurrentAnimatorStateInfo(0).normalizedTime;
}
