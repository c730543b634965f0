#pragma once
// An actor that travels straight ahead: speed and range from its move variable (the units'
// shared one when the template sets none), direction from where it faces.
#include <memory>

#include "gameplay/components/BaseComponent.h"
#include "gameplay/components/IMover.h"
#include "data/config/MoveVariable.h"

class MovementComponent : public BaseComponent, public virtual IMover {
 public:
  std::shared_ptr<::MoveVariable> moveVariable;

  static void Fields(eng::FieldTable<MovementComponent>& t);

  void Initialize() override;

  ComponentEvent<>& OnMovementComplete() override { return onMovementComplete_; }
  // Without a move variable anywhere the actor stands still.
  float Speed() const override { return moveVariable ? moveVariable->Speed : 0.f; }
  float MaxDistance() const override { return moveVariable ? moveVariable->MaxDistance : 0.f; }
  eng::Vector3 MoveDirection() const override { return CacheTransformOrOwn()->forward(); }
  void OnMovementFinished() override { onMovementComplete_.Invoke(); }

 private:
  ComponentEvent<> onMovementComplete_;
};
