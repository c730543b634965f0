#include "ui/screens/menu/UIExtraCardButton.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/camera/CameraFollow.h"
#include "gameplay/camera/CameraManager.h"

namespace {
// A new card starts this far in front of the gameplay camera.
constexpr float kDepth = 10.f;
}  // namespace

void UIExtraCardButton::Awake() { RectTransform = dynamic_cast<eng::RectTransform*>(transform()); }

eng::Vector3 UIExtraCardButton::GetTransformPosition() {
  eng::RectTransform* rect = RectTransform.Get();
  if (rect == nullptr) return eng::Vec3::zero;
  const eng::Canvas* canvas = eng::Canvas::Of(rect->gameObject());
  CameraManager* cameras = CameraManager::Instance();
  CameraFollow* follow = cameras ? cameras->GetCameraFollow() : nullptr;
  const eng::Camera* gameplay = follow ? follow->MainCamera() : nullptr;
  if (canvas == nullptr || gameplay == nullptr) return eng::Vec3::zero;
  const eng::Canvas* root = canvas->rootCanvas();
  switch (root->renderMode()) {
    case eng::RenderMode::ScreenSpaceOverlay: {
      const eng::Vector3 p = rect->position();
      return gameplay->ScreenToWorldPoint(eng::Vector3(p.x, p.y, kDepth));
    }
    case eng::RenderMode::ScreenSpaceCamera: {
      const eng::Camera* cam = root->worldCamera.Get();
      if (cam == nullptr) cam = eng::Camera::main();
      if (cam == nullptr) return eng::Vec3::zero;
      const eng::Vector3 screen = cam->WorldToScreenPoint(rect->position());
      return gameplay->ScreenToWorldPoint(eng::Vector3(screen.x, screen.y, kDepth));
    }
    case eng::RenderMode::WorldSpace:
      return rect->position();
  }
  return eng::Vec3::zero;
}
