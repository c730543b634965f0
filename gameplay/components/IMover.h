#pragma once
// An actor that travels a straight line: the combat system moves it from these values and
// tells it when the distance is covered.
#include "engine/math/MathTypes.h"
#include "gameplay/components/ComponentEvent.h"
#include "gameplay/components/IComponent.h"

class IMover : public virtual IComponent {
 public:
  virtual ComponentEvent<>& OnMovementComplete() = 0;
  // Units per second.
  virtual float Speed() const = 0;
  // Not normalised: the combat system moves by MoveDirection * Speed per second.
  virtual eng::Vector3 MoveDirection() const = 0;
  virtual float MaxDistance() const = 0;
  virtual void OnMovementFinished() = 0;
};
