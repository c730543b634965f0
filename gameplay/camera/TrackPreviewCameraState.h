#pragma once
// Flies the camera along the road before a run, from the finish back toward the start, on a
// linear tween; with waypoints it stays and moves between them, and angles and fields of view
// are interpolated between the waypoints that set their own.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "gameplay/camera/CameraState.h"
#include "gameplay/camera/TrackPreviewWaypoint.h"

class TrackPreviewCameraState : public CameraState {
 public:
  static constexpr const char* TypeName = "TrackPreviewCameraState";
  eng::Ref<eng::Transform> startPoint;
  eng::Ref<eng::Transform> endPoint;
  float OffsetBegin = 100.f;
  float OffsetEnd = 100.f;
  float previewSpeed = 0.2f;  // previews per second without waypoints
  eng::Ease previewEase = eng::Ease::Linear;
  eng::Vector3 offsetFromPath{0.f, 5.f, -3.f};
  bool useRotationOffset = false;
  eng::Vector3 rotationOffset{0.f, 0.f, 0.f};
  bool useFOVTransition = false;
  float fovStart = 60.f;
  float fovEnd = 60.f;
  eng::Ease fovEase = eng::Ease::Linear;
  std::vector<TrackPreviewWaypoint> waypoints;

  float elapsedTime = 0.f;
  float progress = 0.f;
  bool isRunning = false;
  float originalFOV = 60.f;
  eng::Tween motionHandle;

  TrackPreviewCameraState() { CameraStateName = ::CameraStateName::TrackPreview; }
  static void Fields(eng::FieldTable<TrackPreviewCameraState>& t) {
    t.Base<CameraState>();
    ENG_FIELD_LIST(t, OffsetBegin, OffsetEnd, previewSpeed, previewEase, offsetFromPath, useRotationOffset,
                   rotationOffset, useFOVTransition, fovStart, fovEnd, fovEase, waypoints);
  }

  void OnEnter(CameraFollow& follow, TransitionMode mode) override;
  void OnUpdate(CameraFollow&) override {}
  void OnExit(CameraFollow& follow) override;
  eng::Vector3 GetTargetPosition(CameraFollow& follow) override;

  float PreviewDuration() const;
  bool IsComplete() const { return progress >= 1.f; }
  void ResetProgress() {
    isRunning = false;
    elapsedTime = 0.f;
    progress = 0.f;
  }

  struct SegmentInfo {
    int index = 0;
    float t = 0.f;
    bool staying = false;
  };
  SegmentInfo GetSegmentInfo(float p) const;
  // The path's two ends: S beside the start point, E beside the end point.
  eng::Vector3 PathStart() const;
  eng::Vector3 PathEnd() const;
  eng::Vector3 CalculateCameraPosition(float p, const eng::Vector3& s, const eng::Vector3& e) const;
  eng::Vector3 InterpolatePosition(float p, const eng::Vector3& s, const eng::Vector3& e) const;
  eng::Quaternion CalculateCameraRotation(float p) const;
  float CalculateFOV(float p) const;
  eng::Quaternion RotationAtWaypoint(int k) const;
  float FieldOfViewAtWaypoint(int k) const;
  float GetTimeAtWaypointStay(int k) const;

 private:
  // The nearest waypoints before and after k that set their own value (-1 when none).
  void NearestCustom(int k, bool TrackPreviewWaypoint::*custom, int& before, int& after) const;
  eng::Vector3 WaypointPosition(const TrackPreviewWaypoint& w, const eng::Vector3& s, const eng::Vector3& e) const;
  eng::Vector3 TurnedByStart(const eng::Vector3& v) const;
};
