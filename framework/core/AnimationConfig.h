#pragma once
// A designer-made set of animation states with its default speed, cross-fade time and blend.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/reflect/FieldTable.h"

namespace eng {
class Animator;
}

enum class AnimationMode { Random = 0, Sequential = 1, Specific = 2 };

struct AnimationState {
  int AnimHash = 0;
  int AnimIndex = 0;
  bool IsFirstPlay = true;
};

class AnimationConfig {
 public:
  std::vector<std::int32_t> animHashes;
  float speed = 1.f;
  float crossFadeTime = 0.25f;
  float blendCoefficient = 0.95f;

  static void Fields(eng::FieldTable<AnimationConfig>& t) {
    ENG_FIELD_LIST(t, animHashes, speed, crossFadeTime, blendCoefficient);
  }

  const std::vector<std::int32_t>& AnimHashes() const { return animHashes; }
  void SetAnimHashes(std::vector<std::int32_t> v) { animHashes = std::move(v); }
  float Speed() const { return speed; }
  void SetSpeed(float v) { speed = v; }
  float CrossFadeTime() const { return crossFadeTime; }
  void SetCrossFadeTime(float v) { crossFadeTime = v; }
  float BlendCoefficient() const { return blendCoefficient; }
  void SetBlendCoefficient(float v) { blendCoefficient = v; }
  bool IsValid() const { return !animHashes.empty(); }
  bool IsInitialized() const { return isInitialized; }

  // Learns the clip lengths of the animator's controller by clip-name hash (first clip of a
  // name wins). Without a controller the config stays uninitialised.
  void Initialize(const eng::Animator* animator);
  // The stored clip length; 1 when not initialised or unknown.
  float GetDuration(std::int32_t hash) const;
  int GetRandomIndex() const;

 private:
  std::unordered_map<std::int32_t, float> clipDurations;
  bool isInitialized = false;
};
