/*
 * Drives a camera flight from the end of a path to its start. OnEnter starts one linear tween
 * whose value, 0 to 1, is the share of the preview's time; each step derives position, rotation
 * and field of view from it. With waypoints, GetSegmentInfo first turns that share into a stop or
 * a move between two stops, and the values are blended from there. OnExit stops the tween and
 * clears the progress.
 */
#include "gameplay/camera/TrackPreviewCameraState.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/VectorMath.h"
#include "framework/core/EaseHelper.h"
#include "gameplay/camera/CameraFollow.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

eng::Quaternion TrackPreviewWaypoint::GetCameraRotation() const {
  return useCustomRotation ? eng::Quat::Euler(rotation) : eng::kIdentityRotation;
}

float TrackPreviewCameraState::PreviewDuration() const {
  // Speed 0.2 gives 5 seconds. The floor of 0.001 prevents a division by zero and limits the
  // flight to about 1000 seconds.
  if (waypoints.empty()) return 1.f / std::max(previewSpeed, 0.001f);
  float total = 0.f;
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    total += waypoints[i].stayDuration;
    // Nothing moves on after the last stop.
    if (i + 1 < waypoints.size()) total += waypoints[i].moveDuration;
  }
  return total;
}

// Both ends are pulled inward along the points' own forward directions. With a start at z 0, an
// end at z 1000, both facing +z, and offsets of 100, the path spans z 100 to 900.
eng::Vector3 TrackPreviewCameraState::PathStart() const {
  const eng::Transform* s = startPoint.Get();
  return s ? s->localPosition() + s->forward() * OffsetBegin : eng::Vec3::zero;
}

eng::Vector3 TrackPreviewCameraState::PathEnd() const {
  const eng::Transform* e = endPoint.Get();
  return e ? e->localPosition() - e->forward() * OffsetEnd : eng::Vec3::zero;
}

void TrackPreviewCameraState::OnEnter(CameraFollow& follow, TransitionMode) {
  if (!startPoint || !endPoint) return;
  // A second entry must stop the earlier tween first, or both would write the same camera and
  // progress.
  motionHandle.Kill();
  isRunning = true;
  elapsedTime = 0.f;
  progress = 0.f;
  eng::Camera* cam = follow.GetCamera();
  if (cam == nullptr) return;
  eng::Vector3 p = cam->transform()->position();
  p.x = 0.f;
  cam->transform()->SetPosition(p);
  // Saved before the tween starts to overwrite it, so that OnExit can put it back.
  originalFOV = cam->fieldOfView;
  const float d = PreviewDuration();
  if (d <= 0.f) {
    isRunning = false;
    return;
  }
  const eng::Vector3 s = PathStart();
  const eng::Vector3 e = PathEnd();
  // The tween can outlive the camera, so it holds a reference that it checks at each step instead
  // of the bare pointer. The path ends are copied, so moving the start or end point later does not
  // shift a flight under way.
  eng::Ref<eng::Camera> camera(cam);
  motionHandle = eng::Tween::FromTo<float>(&follow, 0.f, 1.f, d, [this, camera, d, s, e](float v) {
                   progress = v;
                   elapsedTime = d * v;
                   eng::Camera* c = camera.Get();
                   if (c == nullptr) return;
                   c->transform()->SetPosition(CalculateCameraPosition(v, s, e));
                   c->transform()->SetRotation(CalculateCameraRotation(v));
                   c->fieldOfView = CalculateFOV(v);
                 })
                     .SetEase(eng::Ease::Linear)
                     .OnComplete([this] { isRunning = false; });
}

void TrackPreviewCameraState::OnExit(CameraFollow& follow) {
  // The tween goes first: it captures this state and would otherwise write progress again after
  // the reset.
  motionHandle.Kill();
  ResetProgress();
  if (eng::Camera* cam = follow.GetCamera(); cam && useFOVTransition) cam->fieldOfView = originalFOV;
}

eng::Vector3 TrackPreviewCameraState::GetTargetPosition(CameraFollow& follow) {
  // Without both points there is no path, so the base class answers with the current pose.
  if (!startPoint || !endPoint) return CameraState::GetTargetPosition(follow);
  return CalculateCameraPosition(EaseHelper::Evaluate(Clamp01(progress), previewEase), PathStart(), PathEnd());
}

// Offsets are given in the start point's axes, so they turn along with it. Without a start point
// they are used unturned.
eng::Vector3 TrackPreviewCameraState::TurnedByStart(const eng::Vector3& v) const {
  const eng::Transform* s = startPoint.Get();
  return s ? s->rotation() * v : v;
}

eng::Vector3 TrackPreviewCameraState::CalculateCameraPosition(float p, const eng::Vector3& s,
                                                              const eng::Vector3& e) const {
  if (!waypoints.empty()) return InterpolatePosition(p, s, e);
  // p runs from the end to the start: with e at z 900, s at z 100 and p 0.25, the point on the
  // path is z 700, before the offset is added.
  return e + Clamp01(p) * (s - e) + TurnedByStart(offsetFromPath);
}

// Walks the timeline stay, move, stay, and so on. With two stops, stays of 1 and 0.5 and a first
// move of 2, the total is 3.5; p 0.5 is time 1.75, which is past the first stay and 0.75 into the
// move, giving index 0 and t 0.375.
TrackPreviewCameraState::SegmentInfo TrackPreviewCameraState::GetSegmentInfo(float p) const {
  if (waypoints.empty()) return {0, p, false};
  const float time = PreviewDuration() * p;
  float sum = 0.f;
  const int last = static_cast<int>(waypoints.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    sum += waypoints[static_cast<std::size_t>(i)].stayDuration;
    if (time < sum) return {i, 0.f, true};
    if (i < last) {
      const float before = sum;
      const float move = waypoints[static_cast<std::size_t>(i)].moveDuration;
      sum += move;
      // A move of zero length never gets divided by: sum has not grown, and time was already not
      // below it.
      if (time < sum) return {i, (time - before) / move, false};
    }
  }
  // Reached at p = 1, when time equals the total. Callers check for the last index before they
  // read a next waypoint.
  return {last, 1.f, false};
}

eng::Vector3 TrackPreviewCameraState::WaypointPosition(const TrackPreviewWaypoint& w, const eng::Vector3& s,
                                                       const eng::Vector3& e) const {
  // Progress 0 is the end side and 1 the start side. The waypoint's own offset is used here, and
  // offsetFromPath plays no part.
  return eng::Vec3::Lerp(e, s, Clamp01(w.pathProgress)) + TurnedByStart(w.positionOffset);
}

eng::Vector3 TrackPreviewCameraState::InterpolatePosition(float p, const eng::Vector3& s, const eng::Vector3& e) const {
  if (waypoints.size() == 1) return WaypointPosition(waypoints.front(), s, e);
  const SegmentInfo info = GetSegmentInfo(p);
  const int last = static_cast<int>(waypoints.size()) - 1;
  const auto& here = waypoints[static_cast<std::size_t>(info.index)];
  if (!info.staying && info.index < last) {
    const auto& next = waypoints[static_cast<std::size_t>(info.index + 1)];
    // The easing belongs to the waypoint being approached. The clamp keeps an overshooting curve
    // from carrying the camera past either stop.
    const float k = Clamp01(EaseHelper::Evaluate(info.t, next.transitionEase));
    return eng::Vec3::LerpUnclamped(WaypointPosition(here, s, e), WaypointPosition(next, s, e), k);
  }
  return WaypointPosition(here, s, e);
}

// Both outputs must come in as -1, since each loop runs only while its result is still negative.
void TrackPreviewCameraState::NearestCustom(int k, bool TrackPreviewWaypoint::*custom, int& before, int& after) const {
  for (int i = k - 1; i >= 0 && before < 0; --i)
    if (waypoints[static_cast<std::size_t>(i)].*custom) before = i;
  for (int j = k + 1; j < static_cast<int>(waypoints.size()) && after < 0; ++j)
    if (waypoints[static_cast<std::size_t>(j)].*custom) after = j;
}

eng::Quaternion TrackPreviewCameraState::RotationAtWaypoint(int k) const {
  const auto& w = waypoints[static_cast<std::size_t>(k)];
  if (w.useCustomRotation) return w.GetCameraRotation();
  int before = -1;
  int after = -1;
  NearestCustom(k, &TrackPreviewWaypoint::useCustomRotation, before, after);
  if (before >= 0 && after >= 0) {
    // Weighted by position in the list, not by time or distance: for k 2 between custom stops 1
    // and 4, f is 1/3. With a custom stop on one side only, its angle is used unchanged.
    const float f = static_cast<float>(k - before) / static_cast<float>(after - before);
    return eng::Quat::Slerp(waypoints[static_cast<std::size_t>(before)].GetCameraRotation(),
                            waypoints[static_cast<std::size_t>(after)].GetCameraRotation(), f);
  }
  if (after >= 0) return waypoints[static_cast<std::size_t>(after)].GetCameraRotation();
  if (before >= 0) return waypoints[static_cast<std::size_t>(before)].GetCameraRotation();
  return eng::kIdentityRotation;
}

// The field of view is filled in the same way as the rotation, with 60 when no waypoint sets one.
float TrackPreviewCameraState::FieldOfViewAtWaypoint(int k) const {
  const auto& w = waypoints[static_cast<std::size_t>(k)];
  if (w.useCustomFOV) return w.fieldOfView;
  int before = -1;
  int after = -1;
  NearestCustom(k, &TrackPreviewWaypoint::useCustomFOV, before, after);
  if (before >= 0 && after >= 0) {
    const float f = Clamp01(static_cast<float>(k - before) / static_cast<float>(after - before));
    return eng::Mathf::Lerp(waypoints[static_cast<std::size_t>(before)].fieldOfView,
                            waypoints[static_cast<std::size_t>(after)].fieldOfView, f);
  }
  if (after >= 0) return waypoints[static_cast<std::size_t>(after)].fieldOfView;
  if (before >= 0) return waypoints[static_cast<std::size_t>(before)].fieldOfView;
  return 60.f;
}

eng::Quaternion TrackPreviewCameraState::CalculateCameraRotation(float p) const {
  // A fixed angle overrides the waypoints for the whole flight.
  if (useRotationOffset) return eng::Quat::Euler(rotationOffset);
  if (waypoints.empty()) return eng::kIdentityRotation;
  const SegmentInfo info = GetSegmentInfo(p);
  const int last = static_cast<int>(waypoints.size()) - 1;
  if (info.staying || info.index >= last) return RotationAtWaypoint(info.index);
  const float k = EaseHelper::Evaluate(info.t, waypoints[static_cast<std::size_t>(info.index + 1)].transitionEase);
  return eng::Quat::Slerp(RotationAtWaypoint(info.index), RotationAtWaypoint(info.index + 1), k);
}

float TrackPreviewCameraState::CalculateFOV(float p) const {
  // The transition spans the whole preview and takes precedence over the waypoints' own fields of
  // view.
  if (useFOVTransition) return fovStart + (fovEnd - fovStart) * Clamp01(EaseHelper::Evaluate(p, fovEase));
  if (waypoints.empty()) return 60.f;
  const SegmentInfo info = GetSegmentInfo(p);
  const int last = static_cast<int>(waypoints.size()) - 1;
  if (info.staying || info.index >= last) return FieldOfViewAtWaypoint(info.index);
  const float k = Clamp01(EaseHelper::Evaluate(info.t, waypoints[static_cast<std::size_t>(info.index + 1)].transitionEase));
  return eng::Mathf::Lerp(FieldOfViewAtWaypoint(info.index), FieldOfViewAtWaypoint(info.index + 1), k);
}

// Adds up the stays and moves before stop k: with stays of 1 and 0.5 and moves of 2 and 1, stop 2
// begins at 4.5. The first stop begins at 0.
float TrackPreviewCameraState::GetTimeAtWaypointStay(int k) const {
  if (k < 1) return 0.f;
  float sum = 0.f;
  for (int i = 0; i < k && i < static_cast<int>(waypoints.size()); ++i)
    sum += waypoints[static_cast<std::size_t>(i)].stayDuration + waypoints[static_cast<std::size_t>(i)].moveDuration;
  return sum;
}
