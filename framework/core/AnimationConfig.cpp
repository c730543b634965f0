/*
 * Learns clip lengths from an animator's controller and answers duration and random-index queries
 * for the set.
 */
#include "framework/core/AnimationConfig.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

void AnimationConfig::Initialize(const eng::Animator* animator) {
  // The lengths are learned once; the flag is set last, so a call that found no controller can be
  // repeated.
  if (isInitialized || animator == nullptr) return;
  clipDurations.clear();
  clipDurations.reserve(animHashes.size());
  const auto& controller = animator->runtimeAnimatorController();
  if (!controller) return;
  for (const auto& clip : controller->clips) clipDurations.try_emplace(eng::Animator::StringToHash(clip.name), clip.length);
  isInitialized = true;
}

float AnimationConfig::GetDuration(std::int32_t hash) const {
  if (!isInitialized) return 1.f;
  auto it = clipDurations.find(hash);
  return it == clipDurations.end() ? 1.f : it->second;
}

// Needs a non-empty set, because the result directly indexes animHashes.
int AnimationConfig::GetRandomIndex() const { return eng::Random::Range(0, static_cast<int>(animHashes.size())); }
