/*
 * Turns the target by speed times frame time while playing: at 90 degrees a second, a 0.02 second
 * frame adds 1.8 degrees.
 */
#include "ui/framework/SimpleUIRotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void SimpleUIRotator::Start() {
  if (!targetUI) targetUI = dynamic_cast<eng::RectTransform*>(transform());
  if (rotateOnStart) Play();
}

void SimpleUIRotator::Update() {
  eng::RectTransform* target = targetUI.Get();
  if (!isRotating_ || !target) return;
  target->Rotate(eng::Vector3(0.f, 0.f, rotationSpeed * eng::Time::deltaTime()));
}
