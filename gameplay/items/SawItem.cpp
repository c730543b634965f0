/*
 * Plays the saw's hit sound ahead of the base collision handling, and slides a saw along x by
 * frame time.
 */
#include "gameplay/items/SawItem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/shell/SoundManager.h"

void SawItem::HandleWheelCollision() {
  if (hitByWheelSfx != AudioClipName::None)
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(hitByWheelSfx);
  ItemUnit::HandleWheelCollision();
}

void SawMove::Start() {
  origin = transform()->position();
  moveDirection = startMovingRight ? 1.f : -1.f;
}

void SawMove::Update() { Step(eng::Time::deltaTime()); }

void SawMove::Step(float dt) {
  eng::Transform* t = transform();
  eng::Vector3 p = t->position();
  p.x += moveDirection * moveSpeed * dt;
  t->SetPosition(p);
  const float d = p.x - origin.x;
  // The direction is set by side, not flipped, so a saw still out of range after a long frame
  // keeps heading back.
  if (d >= moveDistance)
    moveDirection = -1.f;
  else if (d <= -moveDistance)
    moveDirection = 1.f;
}
