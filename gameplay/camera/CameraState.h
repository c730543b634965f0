#pragma once
// One state of the gameplay camera: where it wants the camera (position, rotation, field of
// view) and what it does to it every frame. States are shared assets (JSON files under
// assets/camera/, "$type" naming the kind), found by name and kept once per World, so every
// user of a name sees the same state and its run-time targets.
#include <memory>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/FieldTable.h"
#include "gameplay/camera/CameraTypes.h"

class CameraFollow;

class CameraState {
 public:
  virtual ~CameraState() = default;

  ::CameraStateName CameraStateName = ::CameraStateName::Waiting;
  float fieldOfView = 60.f;
  // The asset name it was loaded under (empty for a state made in code).
  std::string assetName;

  static void Fields(eng::FieldTable<CameraState>& t) { ENG_FIELD_LIST(t, CameraStateName, fieldOfView); }

  virtual void OnEnter(CameraFollow& follow, TransitionMode mode) = 0;
  virtual void OnUpdate(CameraFollow& follow) = 0;
  virtual void OnExit(CameraFollow& follow) = 0;
  // The current pose of the camera (of the follower without a camera).
  virtual eng::Vector3 GetTargetPosition(CameraFollow& follow);
  virtual eng::Quaternion GetTargetRotation(CameraFollow& follow);
  virtual float GetTargetFOV() { return fieldOfView; }

  // The state asset of that name in the current World, loading assets/camera/<name>.json the
  // first time; null with the reason in `error`.
  static std::shared_ptr<CameraState> Find(const std::string& name, std::string* error = nullptr);
  // Parses a state from JSON ({"$type": "StaticCameraState", ...}); throws eng::FieldError.
  static std::shared_ptr<CameraState> FromJson(const eng::OrderedJson& j, const std::string& source);
};

namespace eng {
// A state in a scene or template is named by its asset.
template <>
struct FieldCodec<std::shared_ptr<CameraState>> {
  template <typename J>
  static void Read(const J& j, std::shared_ptr<CameraState>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) ctx.Fail("expected the name of a camera state asset");
    std::string error;
    v = CameraState::Find(j.template get<std::string>(), &error);
    if (!v) ctx.Fail(error);
  }
  static OrderedJson Write(const std::shared_ptr<CameraState>& v, const WriteContext&) {
    return v ? OrderedJson(v->assetName) : OrderedJson(nullptr);
  }
  static void Copy(const std::shared_ptr<CameraState>& from, std::shared_ptr<CameraState>& to, const CopyContext&) {
    to = from;
  }
};
}  // namespace eng
