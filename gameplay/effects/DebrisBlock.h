#pragma once
// One small block thrown out of a broken object: it falls under its own gravity, bounces once
// on the road (|x| <= 7, y = 0), rests where it lands the second time, keeps falling when it
// is off the road, and switches itself off when its lifetime ends (which gives it back to the
// simple pool).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldTable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

class DebrisBlock : public eng::Component {
 public:
  static constexpr float kRoadHalfWidth = 7.f;

  eng::Ref<eng::MeshRenderer> meshRenderer;
  eng::Vector3 initialVelocity{0.f};
  eng::Vector3 angularVelocity{0.f};  // degrees per second
  float gravity = 20.f;
  float bounceDamping = 0.5f;
  float lifetime = 0.f;
  eng::Vector3 startPosition{0.f};
  bool hasBounced = false;

  static void Fields(eng::FieldTable<DebrisBlock>& t) {
    ENG_FIELD_LIST(t, meshRenderer, initialVelocity, angularVelocity, gravity, bounceDamping, lifetime, startPosition,
                   hasBounced);
  }
  bool WantsUpdate() const override { return false; }
  void OnDisable() override { motion_.Kill(); }

  // Starts the flight from where the block stands now.
  void Initialize(const eng::Vector3& velocity, float life);
  // One step of the flight (the running motion calls it every frame).
  void Step(float dt);

  const eng::Vector3& velocity() const { return velocity_; }
  bool IsFlying() const { return motion_.IsActive(); }

 private:
  eng::Vector3 position_{0.f};
  eng::Vector3 velocity_{0.f};
  eng::Tween motion_;
};
