/*
 * Turns the object in its local space by speed times frame time.
 */
#include "gameplay/items/SawRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SawRotate::Update() {
  if (!isRotating) return;
  const float degrees = rotateSpeed * eng::Time::deltaTime();
  // A near-zero axis cannot be normalized, so z stands in.
  const eng::Vector3 axis = glm::length(rotateAxis) > 1e-6f ? glm::normalize(rotateAxis) : eng::Vector3(0.f, 0.f, 1.f);
  transform()->SetLocalRotation(transform()->localRotation() * glm::angleAxis(glm::radians(degrees), axis));
}
