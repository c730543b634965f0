/*
 * Moves a block without a physics engine: Initialize resets the state and starts a timer whose
 * updates call Step until the lifetime ends. Step keeps its own position and velocity and
 * overwrites the transform's position with the result.
 */
#include "gameplay/effects/DebrisBlock.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void DebrisBlock::Initialize(const eng::Vector3& velocity, float life) {
  initialVelocity = velocity;
  lifetime = life;
  hasBounced = false;
  startPosition = transform()->position();
  position_ = startPosition;
  velocity_ = initialVelocity;
  // A timer left from an earlier flight must not step this one or switch the block off early.
  motion_.Kill();
  angularVelocity = eng::Vector3(eng::Random::Range(-360.f, 360.f), eng::Random::Range(-360.f, 360.f),
                                 eng::Random::Range(-360.f, 360.f));
  motion_ = eng::Tween::Timer(this, lifetime)
                .OnUpdate([this] { Step(eng::Time::deltaTime()); })
                .OnComplete([this] {
                  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
                });
}

void DebrisBlock::Step(float dt) {
  velocity_.y -= gravity * dt;
  position_.x += velocity_.x * dt;
  position_.y += velocity_.y * dt;
  position_.z += velocity_.z * dt;
  if (position_.y <= 0.f && position_.x >= -kRoadHalfWidth && position_.x <= kRoadHalfWidth) {
    if (hasBounced) {
      // Gravity pulls a resting block below 0 again on each step, so this branch keeps stopping
      // it.
      velocity_ = eng::Vector3(0.f);
    } else {
      velocity_.x *= bounceDamping;
      // The sign is dropped so that the block goes up: landing at -8 with damping 0.5 gives 4.
      velocity_.y = std::fabs(velocity_.y) * bounceDamping;
      velocity_.z *= bounceDamping;
      hasBounced = true;
    }
    position_.y = 0.f;
  }
  eng::Transform* t = transform();
  t->SetPosition(position_);
  if (position_.y > 0.f) t->Rotate(angularVelocity * dt);
}
