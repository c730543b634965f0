#pragma once
// A camera as data and maths (no renderer needed): its pose is its Transform (looking along
// +z), with field of view, aspect, clip planes and a pixel size. Converts between world,
// viewport (0..1, origin bottom-left) and screen pixels, and casts rays through the screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/physics/Ray.h"

namespace eng {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  // Every camera is known to the World it was made in, so a search for cameras need not walk
  // every object.
  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  bool WantsUpdate() const override { return false; }

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  static std::vector<Camera*> allCameras();
  // The same into `out` (cleared first), for per-frame callers that keep the buffer.
  static void AllCameras(std::vector<Camera*>& out);

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view height in world units
  float depth = 0.f;
  std::int32_t cullingMask = -1;
  // What the renderer clears before this camera draws (cameras draw in depth order).
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  // The part of the screen it draws to, in viewport units.
  Rect rect{0.f, 0.f, 1.f, 1.f};

  // Width over height: set explicitly, or else that of the pixel rectangle.
  float aspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0.f; }

  // The screen the camera draws on (the backend or a test sets it).
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  // z of a result is the distance in front of the camera along its forward axis (negative
  // behind it); z of an argument is that distance for the point wanted.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point, away from the camera.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // For renderers: world to camera space (no scale) and the projection of this camera.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

 private:
  float aspect_ = 0.f;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
};

}  // namespace eng
