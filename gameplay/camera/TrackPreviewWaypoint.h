#pragma once
// One stop of the track preview: where along the path (0 at the end point, 1 at the start
// point), how long the camera stays and how long it takes to move on, and optionally its own
// angle and field of view.
#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldTable.h"
#include "engine/tween/Ease.h"

struct TrackPreviewWaypoint {
  float pathProgress = 0.5f;
  eng::Vector3 positionOffset{0.f, 0.f, 0.f};
  bool useCustomRotation = false;
  eng::Vector3 rotation{0.f, 0.f, 0.f};
  bool useCustomFOV = false;
  float fieldOfView = 60.f;
  eng::Ease transitionEase = eng::Ease::OutQuad;
  float stayDuration = 0.f;
  float moveDuration = 1.f;

  static void Fields(eng::FieldTable<TrackPreviewWaypoint>& t) {
    ENG_FIELD_LIST(t, pathProgress, positionOffset, useCustomRotation, rotation, useCustomFOV, fieldOfView,
                   transitionEase, stayDuration, moveDuration);
  }
  eng::Quaternion GetCameraRotation() const;
  float GetFieldOfView() const { return useCustomFOV ? fieldOfView : 60.f; }
};
