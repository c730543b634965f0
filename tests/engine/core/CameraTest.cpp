/*
 * Checks how a camera converts between world, viewport and screen space, and which cameras the
 * engine lists as usable. The conversion tests place a camera and compare its answers with
 * hand-worked values, with rays through the same points or with its own matrices. The listing
 * tests switch cameras and their objects on and off and look at main() and the order of the list.
 * The last one makes random changes to a hierarchy and holds the list against a full search after
 * each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/QuaternionMath.h"
#include "support/HeadlessWorld.h"
#include "support/VectorExpect.h"

using namespace eng;

namespace {
// Camera maths goes through tangents and inverses: a looser tolerance.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) { testing_support::ExpectNear(a, b, eps); }
}  // namespace

namespace {

class CameraTest : public testing_support::HeadlessWorld {
 protected:
  Camera* MakeCamera(const char* name = "Camera", const char* tag = "MainCamera") {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    return go->AddComponent<Camera>();
  }
};


}  // namespace

TEST_F(CameraTest, WorldToScreenWithDepth) {
  Camera* cam = MakeCamera();
  cam->fieldOfView = 90.f;  // half height = depth
  cam->SetScreenSize(1000, 500);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
  struct Case {
    Vector3 world, screen;
  };
  // With a half height equal to the depth and an aspect of 2, the view at depth 10 reaches 20
  // units to each side and 10 up and down. So x = 20 lands on the right edge at 1000, and y = 5
  // gives 250 + 0.5 * 250 = 375. The rows run both ways, which works only because the screen point
  // keeps its depth in z.
  for (const Case& c : std::vector<Case>{{{0, 0, 10}, {500, 250, 10}},
                                         {{20, 0, 10}, {1000, 250, 10}},
                                         {{-20, -10, 10}, {0, 0, 10}},
                                         {{0, 5, 10}, {500, 375, 10}},
                                         {{0, 0, -4}, {500, 250, -4}}}) {  // behind: negative depth
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  }
  ExpectNear(cam->WorldToViewportPoint({20, 10, 10}), {1, 1, 10});
  ExpectNear(cam->ScreenToViewportPoint({250, 125, 3}), {0.25f, 0.25f, 3});
  ExpectNear(cam->ViewportToScreenPoint({0.25f, 0.25f, 3}), {250, 125, 3});
  EXPECT_EQ(cam->pixelWidth(), 1000);
  EXPECT_EQ(cam->pixelHeight(), 500);
}

TEST_F(CameraTest, PlacedCameraRoundTripsAndRaysPassThroughThePoint) {
  Camera* cam = MakeCamera();
  cam->transform()->SetPosition({0, 5, -10});
  cam->transform()->LookAt(Vector3(0.f));
  // The camera looks straight at the origin, which therefore sits in the centre of the view at the
  // full distance: sqrt(5 * 5 + 10 * 10) = sqrt(125).
  ExpectNear(cam->WorldToViewportPoint(Vector3(0.f)), {0.5f, 0.5f, std::sqrt(125.f)});

  for (const Vector3& p : std::vector<Vector3>{{1, 2, 3}, {-4, 0, 8}, {0.5f, -1, -2}, {7, 7, 20}}) {
    const Vector3 s = cam->WorldToScreenPoint(p);
    ExpectNear(cam->ScreenToWorldPoint(s), p);
    const Ray ray = cam->ScreenPointToRay(s);
    // The ray starts on the near plane and passes through the point.
    EXPECT_NEAR(glm::dot(ray.origin - cam->transform()->position(), cam->transform()->forward()), cam->nearClipPlane, 1e-4f);
    // Projecting p onto the ray gives the point of the line nearest to p, which equals p only if
    // the line runs through it. This counts on ray.direction having unit length.
    const float t = glm::dot(p - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(t), p);
  }
  const Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(centre.direction, cam->transform()->forward(), 1e-5f);
}

TEST_F(CameraTest, AgreesWithItsMatrices) {
  Camera* cam = MakeCamera();
  cam->transform()->SetPosition({3, 1, -6});
  cam->transform()->SetRotation(Quat::Euler(10, 25, 5));
  cam->fieldOfView = 50.f;
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    for (const Vector3& p : std::vector<Vector3>{{0, 0, 0}, {2, 3, 4}, {-1, 1, 10}}) {
      const glm::vec4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * glm::vec4(p, 1.f);
      // The perspective divide; in the orthographic pass w is 1 and it changes nothing. The result
      // runs from -1 to 1 where viewport coordinates run from 0 to 1, hence the (ndc + 1) * 0.5
      // below.
      const Vector3 ndc = Vector3(clip) / clip.w;
      const Vector3 v = cam->WorldToViewportPoint(p);
      EXPECT_NEAR(v.x, (ndc.x + 1.f) * 0.5f, 1e-4f);
      EXPECT_NEAR(v.y, (ndc.y + 1.f) * 0.5f, 1e-4f);
    }
  }
}

TEST_F(CameraTest, OrthographicAndSplitScreen) {
  Camera* cam = MakeCamera();
  cam->SetScreenSize(1000, 500);
  cam->orthographic = true;
  cam->orthographicSize = 5.f;
  // orthographicSize is half the height, so the view is 10 high and, at aspect 2, 20 wide: x = 0.5
  // + 3 / 20 = 0.65 and y = 0.5 + 2 / 10 = 0.7, whatever the depth.
  ExpectNear(cam->WorldToViewportPoint({3, 2, 7}), {0.65f, 0.7f, 7});
  ExpectNear(cam->ViewportToWorldPoint({0.65f, 0.7f, 7}), {3, 2, 7});
  ExpectNear(cam->ViewportPointToRay({0.2f, 0.9f, 0}).direction, Vec3::forward);

  cam->orthographic = false;
  // Half of 1000 pixels by all of 500 is a square, so the aspect drops to 1. Screen points stay
  // relative to the whole screen, which puts the view's centre at 500 + 250 = 750.
  cam->rect = Rect(0.5f, 0.f, 0.5f, 1.f);  // right half
  EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
  EXPECT_EQ(cam->pixelWidth(), 500);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {750, 250, 10});
  cam->SetAspect(3.f);
  EXPECT_FLOAT_EQ(cam->aspect(), 3.f);
  // Spans -0.5 to 0.5, of which only 0 to 0.5 is on the screen: 500 of 1000 pixels.
  cam->rect = Rect(-0.5f, 0.f, 1.f, 1.f);  // clipped to the screen
  EXPECT_EQ(cam->pixelWidth(), 500);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // An untagged camera stays out of main() yet still appears in allCameras() below.
  Camera* untagged = MakeCamera("ui", "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("first");
  Camera* second = MakeCamera("second");
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first}));
  // The buffer form clears what the caller's buffer held and lists the same cameras.
  std::vector<Camera*> buffer{second, second, second};
  Camera::AllCameras(buffer);
  EXPECT_EQ(buffer, (std::vector<Camera*>{untagged, first}));
}

namespace {
// What a walk of every object finds: the usable cameras in hierarchy order.
std::vector<Camera*> UsableByWalk() {
  std::vector<Camera*> out;
  for (Camera* c : FindObjectsByType<Camera>()) {
    bool usable = c->isActiveAndEnabled() && !c->IsDestroying();
    // A camera with an ancestor waiting to be destroyed is already unusable, although it still
    // exists until the frame ends, so the flag is looked up all the way to the root.
    for (const GameObject* g = c->gameObject(); g && usable; g = g->ParentObject()) usable = !g->IsDestroying();
    if (usable) out.push_back(c);
  }
  return out;
}
}  // namespace

// The camera list is kept from the cameras themselves, not from a walk of every object: over
// random trees in two scenes and the objects kept across loads, with objects switched on and
// off, moved, reordered, destroyed and given cameras, it stays the walk's list in the walk's order.
TEST_F(CameraTest, AllCamerasListsWhatAWalkOfEveryObjectFindsInItsOrder) {
  // The fixed seed makes a failing step repeatable with the same standard library.
  std::mt19937 rng(20261231);
  std::vector<Ref<GameObject>> objects;  // handles: destroyed objects go at the frame's end
  auto pick = [&]() -> GameObject* {
    std::vector<GameObject*> alive;
    for (const auto& r : objects)
      if (GameObject* g = r.Get(); g && !g->IsDestroying()) alive.push_back(g);
    if (alive.empty()) return nullptr;
    return alive[std::uniform_int_distribution<std::size_t>(0, alive.size() - 1)(rng)];
  };
  SceneManager::RegisterScene("CameraOrderExtra", [&](Scene&) {
    for (int i = 0; i < 6; ++i) {
      GameObject* g = GameObject::Create("extra");
      if (i % 2 == 0) g->AddComponent<Camera>();
      objects.emplace_back(g);
    }
  });
  for (int i = 0; i < 12; ++i) objects.emplace_back(GameObject::Create("first"));
  ASSERT_NE(SceneManager::LoadScene("CameraOrderExtra", LoadSceneMode::Additive), nullptr);
  std::size_t most = 0;  // the order is only tested while several cameras are usable at once
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    GameObject* a = pick();
    GameObject* b = pick();
    if (a == nullptr) break;
    switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
      case 0: a->AddComponent<Camera>(); break;
      case 1: a->SetActive(!a->activeSelf()); break;
      case 2:
        if (auto* c = a->GetComponent<Camera>()) c->SetEnabled(!c->enabled());
        break;
      case 3:
        // Under another object, never under itself or its own subtree.
        if (b && b != a) {
          bool under = false;
          // Climbs from b towards the root; meeting a on the way means b lies in a's subtree, and
          // the move would close a loop.
          for (const GameObject* g = b; g && !under; g = g->ParentObject()) under = g == a;
          if (!under) a->transform()->SetParent(b->transform());
        }
        break;
      case 4: a->transform()->SetParent(nullptr); break;
      case 5: a->transform()->SetSiblingIndex(std::uniform_int_distribution<int>(0, 4)(rng)); break;
      case 6:
        if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) Object::Destroy(a);
        break;
      case 7:
        if (auto* c = a->GetComponent<Camera>(); c && std::uniform_int_distribution<int>(0, 2)(rng) == 0) Object::Destroy(c);
        break;
      case 8:
        if (a->ParentObject() == nullptr && std::uniform_int_distribution<int>(0, 5)(rng) == 0) DontDestroyOnLoad(a);
        break;
      default: objects.emplace_back(GameObject::Create("more")); break;
    }
    // Compared before the frame ends, so cameras whose destruction is only pending must already be
    // missing from the list.
    ASSERT_EQ(Camera::allCameras(), UsableByWalk());
    most = std::max(most, UsableByWalk().size());
    if (step % 7 == 0) {
      Step();
      ASSERT_EQ(Camera::allCameras(), UsableByWalk());
    }
  }
  EXPECT_GE(most, 4u);
}
