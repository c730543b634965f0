#pragma once
// A simple smoothing follower for scene objects: critically damped movement toward an offset
// from the target and an eased turn to look at it, each axis lockable.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"

class FollowTarget : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  eng::Vector3 positionOffset{0.f, 5.f, -10.f};
  bool useLocalPosition = false;
  float moveSmoothTime = 0.12f;
  bool lockPosX = false;
  bool lockPosY = false;
  bool lockPosZ = false;
  eng::Vector3 rotationOffset{0.f, 0.f, 0.f};
  float rotateSpeed = 10.f;
  bool lockRotX = false;
  bool lockRotY = false;
  bool lockRotZ = false;
  eng::Vector3 moveVelocity{0.f, 0.f, 0.f};

  static void Fields(eng::FieldTable<FollowTarget>& t) {
    ENG_FIELD_LIST(t, target, positionOffset, useLocalPosition, moveSmoothTime, lockPosX, lockPosY, lockPosZ,
                   rotationOffset, rotateSpeed, lockRotX, lockRotY, lockRotZ);
  }

  void Start() override;
  void LateUpdate() override;
};
