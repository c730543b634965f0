#pragma once
// A named clip of an animated model: its length, whether it loops, the events placed on it
// (each with a receiving function name, a text and an integer) and keyframe curves that move
// its object or children (position, rotation, scale, active flag, a material property).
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

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
};

// One animated value. `path` names the target below the animator's object ("" for itself,
// "Ring/Slot" for a grandchild); `property` is "localPosition.x" (y, z), "localEulerAngles.z"
// (x, y), "localScale.y" (x, z), "active", or "material._Name" (a float of the target's
// renderer, set through its property block so no material is copied).
struct AnimationCurve {
  std::string path;
  std::string property;
  std::vector<Keyframe> keys;  // sorted by time; values between keys blend linearly
  float Evaluate(float t) const;
};

struct AnimationClip {
  std::string name;
  float length = 1.f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<AnimationCurve> curves;
};

}  // namespace eng
