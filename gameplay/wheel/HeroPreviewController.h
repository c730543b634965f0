#pragma once
// The 3D hero model the hero shop shows behind its screen: plays the model's animations by
// name and, when the player picks the hero, a short attack with a scale pulse.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Tween.h"
#include "gameplay/components/AnimationType.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

class HeroPreviewController : public eng::Component {
 public:
  // The model's animator; the first one among the children when left empty.
  eng::Ref<eng::Animator> animator;
  // The object's own transform when left empty.
  eng::Ref<eng::Transform> modelRoot;
  float rotationSpeed = 30.f;
  bool rotateOnStart = false;

  static void Fields(eng::FieldTable<HeroPreviewController>& t);
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // Resets the trigger named after the type, then sets it.
  void PlayAnimation(AnimationType type);
  // Starts the attack and the scale pulse and returns at once.
  void PlayInteractionEffect();
  // The effect itself: ends when the pulse has ended (or was cancelled).
  eng::Task<void> PlayInteractionEffectAsync();

 private:
  void CancelMotions();
  eng::Tween motionA;
  eng::Tween motionB;
  eng::Vector3 basePosition{};
};
