// One screen point, three ways: a world point projected by the camera, a UI marker placed on
// that point and drawn by the UI renderer, and a tap on it through the input system. All
// three must agree, for an overlay canvas scaled to a smaller reference and for a canvas in
// front of the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/input/InputSimulator.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/RectUtility.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace eng;

class Clicks : public Component, public IPointerClickHandler {
 public:
  int count = 0;
  bool WantsUpdate() const override { return false; }
  void OnPointerClick(PointerEventData&) override { ++count; }
};

class ScreenRoundTripTest : public testing_support::UiFixture {};

TEST_F(ScreenRoundTripTest, CameraCanvasAndInputAgreeOnOneScreenPoint) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  Camera* cam = camGo->AddComponent<Camera>();
  camGo->transform()->SetPosition({0.f, 12.f, -14.f});
  camGo->transform()->SetEulerAngles({35.f, 0.f, 0.f});
  auto& rs = RenderSystem::Current();
  Step();  // the render step gives the camera the target size

  // The overlay scaled to a 720 x 1280 reference (1.5 pixels a unit); the second canvas sits in
  // front of the camera.
  canvas->gameObject()->AddComponent<CanvasScaler>()->referenceResolution = {720.f, 1280.f};
  Canvas* inFront = MakeCanvas("InFront", 5);
  inFront->SetRenderMode(RenderMode::ScreenSpaceCamera);
  inFront->worldCamera = Ref<Camera>(cam);
  inFront->planeDistance = 10.f;
  Step();  // the canvases are fitted to the screen and scaled

  struct Target {
    Canvas* canvas;
    GameObject* marker;
  };
  std::vector<Target> targets;
  for (Canvas* c : {canvas, inFront}) {
    GameObject* m = Box(c->name() + "/Marker", c, {0, 0}, {24, 24});
    m->AddComponent<Clicks>();
    m->SetActive(false);
    targets.push_back({c, m});
  }

  const Vector3 points[] = {{0.f, 0.f, 20.f}, {-5.f, 0.f, 40.f}, {6.f, 1.f, 10.f}, {2.f, 3.f, 60.f}};
  for (const Target& t : targets) {
    t.marker->SetActive(true);
    for (const Vector3& p : points) {
      SCOPED_TRACE(t.canvas->name() + " at " + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
                   std::to_string(p.z));
      const Vector3 s3 = cam->WorldToScreenPoint(p);
      const Vector2 s(s3.x, s3.y);
      ASSERT_GT(s.x, 0.f);
      ASSERT_LT(s.x, 1080.f);

      // The ray back through that pixel passes through the world point.
      const Ray ray = cam->ScreenPointToRay(s3);
      const Vector3 along = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
      EXPECT_LT(glm::length(along - p), 1e-3f * glm::length(p - ray.origin));

      // The marker placed on the point is drawn centred on it.
      Vector2 local;
      ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(Rect(t.canvas), s,
                                                                           t.canvas->eventCamera(), local));
      Rect(t.marker)->SetAnchoredPosition(local);
      Step();
      const auto& v = rs.ui().vertices();
      ASSERT_EQ(v.size(), 4u);
      float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
      for (const UiVertex& q : v) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
      }
      EXPECT_NEAR((x0 + x1) * 0.5f, s.x, 0.05f);
      EXPECT_NEAR((y0 + y1) * 0.5f, s.y, 0.05f);
      if (t.canvas == canvas) {
        EXPECT_NEAR(x1 - x0, 24.f * 1.5f, 0.05f);  // canvas units in pixels
      }

      // A tap there lands on the marker.
      EXPECT_EQ(TopAt(s), t.marker->name());
      const int before = t.marker->GetComponent<Clicks>()->count;
      InputSimulator::TapAt(s);
      Step(2);
      EXPECT_EQ(t.marker->GetComponent<Clicks>()->count, before + 1);
    }
    t.marker->SetActive(false);
  }
}

}  // namespace
