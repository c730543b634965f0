#pragma once
// A named clip of an animated model: its length, whether it loops, and the events placed on
// it (each with a receiving function name, a text and an integer).
#include <string>
#include <vector>

namespace eng {

struct AnimationEvent {
  float time = 0.f;              // seconds into the clip
  std::string functionName;      // which receiver method it is meant for ("OnAnimNotify")
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0.f;
};

struct AnimationClip {
  std::string name;
  float length = 1.f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
};

}  // namespace eng
