#pragma once
// The state set an Animator plays: clips, named states (each playing one clip at a speed),
// the default state, parameters and transitions (on a trigger or at an exit time).
//
// JSON form (assets or tests):
//   { "clips": [ {"name": "Run", "length": 0.8, "loop": true,
//                 "events": [ {"time": 0.2, "function": "OnAnimNotify", "string": "Step", "int": 0} ],
//                 "curves": [ {"path": "Body", "property": "localPosition.y", "keys": [[0, 0], [0.4, 0.2], [0.8, 0]]} ]} ],
//     "states": [ {"name": "Run", "clip": "Run", "speed": 1} ],
//     "defaultState": "Run",
//     "parameters": [ {"name": "Jump", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 0} ],
//     "transitions": [ {"from": "Run", "to": "Jump", "trigger": "Jump", "duration": 0.1},
//                      {"from": "Jump", "to": "Run", "exitTime": 1.0, "duration": 0.2} ] }
// "from" may be "*" (any state).
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

// The properties a curve may drive (AnimationCurve lists them).
bool IsAnimatableProperty(std::string_view property);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.f;
};

struct AnimatorStateDef {
  std::string name;
  std::string clip;  // empty: a state with no motion
  float speed = 1.f;
};

struct AnimatorTransition {
  std::string from;     // "*" for any state
  std::string to;
  std::string trigger;  // empty: exit-time only
  float exitTime = -1;  // normalised time at which it fires; below 0: no exit time
  float duration = 0.f; // fixed seconds of cross-fade
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorStateDef> states;
  std::string defaultState;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;

  const AnimationClip* FindClip(const std::string& clipName) const;
  const AnimatorStateDef* FindState(std::int32_t nameHash) const;

  // Null with an error text when the JSON is malformed or names unknown clips or states.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, std::string& error);
};

}  // namespace eng
