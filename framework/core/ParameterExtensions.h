/*
 * Turns animation names into integer hashes once, at program start, so that code driving an
 * Animator need not hash the strings again. Beside them stands a list pairing a direction with a
 * float, and the two enums give names to directions and small integers.
 */
#pragma once
// Fixed animation-name hashes and the explosion-death thresholds.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"

enum class EDirection { Forward = 0, Left = 1, Right = 2, Backward = 3 };
enum class EInteger { Zero = 0, One, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten };

struct ParameterExtensions {
  static inline const std::int32_t ANIM_HASH_Idle = eng::Animator::StringToHash("Idle");
  static inline const std::int32_t ANIM_HASH_Walk = eng::Animator::StringToHash("Walk");
  static inline const std::int32_t ANIM_HASH_Run = eng::Animator::StringToHash("Run");
  static inline const std::int32_t ANIM_HASH_Roar = eng::Animator::StringToHash("Roar");
  static inline const std::int32_t ANIM_HASH_TurnLeft = eng::Animator::StringToHash("TurnLeft");
  static inline const std::int32_t ANIM_HASH_TurnRight = eng::Animator::StringToHash("TurnRight");
  static inline const std::int32_t ANIM_HASH_Pain = eng::Animator::StringToHash("Pain");
  static inline const std::int32_t ANIM_HASH_Dead = eng::Animator::StringToHash("Dead");
  // The floats rise from 3 to 7 and Backward occurs twice (3 and 7), so this has to stay a list of
  // pairs: a map keyed by direction would lose one entry.
  static inline const std::vector<std::pair<EDirection, float>> ANIM_THRESHOLD_DeadByExplosions{
      {EDirection::Backward, 3.f}, {EDirection::Left, 4.f}, {EDirection::Forward, 5.f}, {EDirection::Right, 6.f},
      {EDirection::Backward, 7.f}};
};
