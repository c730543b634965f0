#pragma once
// A skeletal animator stand-in: plays the named states of its controller, cross-fades between
// them over fixed seconds, advances with the frame (scaled time x speed x state speed), keeps
// parameters and triggers, raises the events of the clips it plays on the components of its
// object that implement IAnimationEventReceiver, and drives their keyframe curves (blended
// during a cross-fade).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace eng {

template <typename T>
class FieldTable;

// The controller a template or a scene names ("controller": "UpgradeCard"): read from
// assets/anim/<name>.json once per World. A name that is no asset address, a missing file or a
// malformed controller fails the read of the file that names it.
struct AnimatorControllerAsset {
  std::string name;
  std::shared_ptr<const AnimatorController> controller;
};

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

struct AnimatorStateInfo {
  std::int32_t shortNameHash = 0;
  float length = 0.f;          // seconds of the state's clip at speed 1
  float normalizedTime = 0.f;  // cycles played (a looping clip passes 1, 2, ...)
  float speed = 1.f;
  bool loop = false;
  bool IsName(std::string_view name) const;
};

struct AnimatorClipInfo {
  const AnimationClip* clip = nullptr;
  float weight = 0.f;
};

class Animator : public Component {
 public:
  // The animation system's stable 32-bit hash of a name (CRC-32 of its UTF-8 bytes).
  static std::int32_t StringToHash(std::string_view name);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Set up with its animator when the animator wakes (unless code set one first).
  AnimatorControllerAsset controllerAsset;
  static void Fields(FieldTable<Animator>& t);
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }

  float speed = 1.f;

  void Play(std::string_view stateName, float normalizedTime = 0.f) { Play(StringToHash(stateName), normalizedTime); }
  void Play(std::int32_t stateHash, float normalizedTime = 0.f);
  // Cross-fade over fixed seconds; a zero duration switches at once.
  void CrossFadeInFixedTime(std::string_view stateName, float seconds) { CrossFadeInFixedTime(StringToHash(stateName), seconds); }
  void CrossFadeInFixedTime(std::int32_t stateHash, float seconds);
  bool HasState(int layer, std::int32_t stateHash) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const { return layer == 0 && next_.valid; }
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer = 0) const;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float v) { params_[std::string(name)] = v; }
  void SetInteger(std::string_view name, int v) { params_[std::string(name)] = static_cast<float>(v); }
  void SetBool(std::string_view name, bool v) { params_[std::string(name)] = v ? 1.f : 0.f; }
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0.f; }
  bool GetTrigger(std::string_view name) const;

  // Steps the animation by `seconds` of animation time (the frame calls it with the scaled delta).
  void Advance(float seconds);

  void Awake() override;
  void Update() override;

 private:
  struct Playing {
    bool valid = false;
    const AnimatorStateDef* state = nullptr;
    const AnimationClip* clip = nullptr;
    std::int32_t hash = 0;
    float time = 0.f;  // seconds into the state (already times speed)
  };
  // The controller named in data, unless one is set already.
  void SetUpNamedController();
  Playing Start(std::int32_t hash, float normalizedTime) const;
  AnimatorStateInfo Info(const Playing& p) const;
  void Step(Playing& p, float dt);
  void FireEvents(const Playing& p, float from, float to);
  void CheckTransitions();
  // Writes the curves of the playing clips (cross-fading between the two) to their targets.
  void ApplyCurves();
  struct Target;
  Target* FindTarget(const std::string& path);

  std::shared_ptr<const AnimatorController> controller_;
  Playing current_, next_;
  float fadeDuration_ = 0.f, fadeElapsed_ = 0.f;
  std::map<std::string, float, std::less<>> params_;
  std::map<std::string, bool, std::less<>> triggers_;
  // Each animated object's pose before any curve touched it: unanimated channels keep it.
  struct Target {
    Ref<Transform> transform;
    Vector3 position{0.f}, euler{0.f}, scale{1.f};
  };
  std::map<std::string, Target, std::less<>> targets_;
};

}  // namespace eng
