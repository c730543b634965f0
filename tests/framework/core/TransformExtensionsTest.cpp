/*
 * Exercises the helpers for transforms, vectors, cameras, number lists, quaternions and scene
 * objects. Objects are built in a headless world, and the expected positions, angles and extents
 * are chosen so that they can be worked out by hand. Many cases sit right on a limit, such as a
 * distance equal to the range or an angle equal to half the cone. Null arguments are checked where
 * a helper rejects them.
 */
#include "framework/core/TransformExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "framework/core/CameraExtensions.h"
#include "framework/core/MathExtension.h"
#include "framework/core/QuaternionConversionExtensions.h"
#include "framework/core/SceneObjectExtensions.h"
#include "framework/core/Vector3Extensions.h"
#include "support/HeadlessWorld.h"

namespace {

using TransformExtensionsTest = testing_support::HeadlessWorld;
class Marker : public eng::Component {};

eng::GameObject* Make(const char* name, eng::GameObject* parent = nullptr) {
  // A null parent places the object at the top of the scene.
  return eng::GameObject::Create(name, parent ? parent->transform() : nullptr);
}

TEST_F(TransformExtensionsTest, ChildSearchesAreDepthFirstPreOrder) {
  auto* root = Make("Model");
  auto* body = Make("Body", root);
  Make("WeaponHolder", body);
  auto* bar = Make("Bar", body);
  auto* deep = Make("the progress fill", bar);
  // The search finishes everything under Body before it reaches this object, so the nested Bar is
  // found first although it lies deeper.
  auto* second = Make("Bar", root);  // a later direct child with the same name
  // The name is matched as a substring and the last argument ignores case: "Progress" is found in
  // "the progress fill" only when it is true.
  EXPECT_EQ(TransformExtensions::FindChildContains(root->transform(), "Progress", true), deep->transform());
  EXPECT_EQ(TransformExtensions::FindChildContains(root->transform(), "Progress", false), nullptr);
  EXPECT_EQ(TransformExtensions::FindChildDirectly(root->transform(), "Bar"), bar->transform());
  EXPECT_NE(TransformExtensions::FindChildDirectly(root->transform(), "Bar"), second->transform());
  EXPECT_EQ(TransformExtensions::FindChildDirectly(root->transform(), "WeaponHolder")->parent(), body->transform());
  std::vector<std::string> order;
  TransformExtensions::ForEveryChild(root->transform(), [&](eng::Transform* t) { order.push_back(t->gameObject()->name()); });
  // Only direct children are visited, from last to first, an order that stays valid if the action
  // removes the child it is given.
  EXPECT_EQ(order, (std::vector<std::string>{"Bar", "Body"}));
  TransformExtensions::DisableChildren(root->transform());
  EXPECT_FALSE(body->activeSelf());
  // The pointers to the children made above dangle after this call; only root may still be used.
  TransformExtensions::DestroyChildrenImmediate(root->transform());
  EXPECT_EQ(root->transform()->childCount(), 0);
  EXPECT_THROW(TransformExtensions::FindChildDirectly(nullptr, "x"), std::invalid_argument);
}

TEST_F(TransformExtensionsTest, RangeConeAndLookAtKeepsTheAxis) {
  auto* src = Make("Src");
  auto* dst = Make("Dst");
  dst->transform()->SetPosition({0, 10, 0});  // straight above: in range for any angle and distance
  EXPECT_TRUE(TransformExtensions::InRangeOf(src->transform(), dst->transform(), 0.f, 0.f));
  dst->transform()->SetPosition({1, 0, 1});  // 45 degrees off forward
  // The angle is the full width of the cone: 90 reaches 45 degrees to each side and just includes
  // the target, while 80 reaches only 40. The distance is about 1.41, so a range of 1 fails at any
  // angle.
  EXPECT_TRUE(TransformExtensions::InRangeOf(src->transform(), dst->transform(), 2.f, 90.f));
  EXPECT_FALSE(TransformExtensions::InRangeOf(src->transform(), dst->transform(), 2.f, 80.f));
  EXPECT_FALSE(TransformExtensions::InRangeOf(src->transform(), dst->transform(), 1.f, 180.f));
  src->transform()->SetPosition({0, 5, 0});
  TransformExtensions::LookAtByY(src->transform(), eng::Vector3(0, 100, 10));
  // The target is 95 units higher, but its height is ignored, so the object turns without tilting.
  EXPECT_NEAR(src->transform()->forward().y, 0.f, 1e-5);
  // Gives Reset a scale to undo, besides the position set above.
  TransformExtensions::SetLocalScale(src->transform(), 2.f);
  TransformExtensions::Reset(src->transform());
  EXPECT_EQ(src->transform()->position(), eng::Vec3::zero);
  EXPECT_EQ(src->transform()->localScale(), eng::Vec3::one);
}

TEST_F(TransformExtensionsTest, VectorAndSmallHelpers) {
  // A zero divisor leaves its component as it was: 6 stays 6 instead of becoming infinite.
  EXPECT_EQ(Vector3Extensions::ComponentDivide({4, 6, 8}, {2, 0, 4}), eng::Vector3(2, 6, 2));
  // An empty optional keeps the old component; here only y is replaced.
  EXPECT_EQ(Vector3Extensions::With({1, 2, 3}, std::nullopt, 9.f), eng::Vector3(1, 9, 3));
  EXPECT_EQ(Vector3Extensions::Add({1, 2, 3}, 0, 0, 1), eng::Vector3(1, 2, 4));
  // The second component becomes z, which places a flat point on the ground plane.
  EXPECT_EQ(Vector3Extensions::ToVector3({1, 2}), eng::Vector3(1, 0, 2));
  // The distance is exactly 5 and the limit is inclusive.
  EXPECT_TRUE(Vector3Extensions::InRangeOf({0, 0, 0}, {3, 4, 0}, 5.f));
  EXPECT_FALSE(Vector3Extensions::InRangeOf({0, 0, 0}, {3, 4, 0}, 4.99f));
  eng::Random::InitState(11);
  for (int i = 0; i < 200; ++i) {
    const eng::Vector3 p = Vector3Extensions::RandomPointInAnnulus({1, 7, 1}, 2.f, 3.f);
    // The ring lies flat around (1, 1) in x and z, so the radius leaves out y, which must keep the
    // centre's 7. The small margins allow for float rounding.
    const float r = glm::length(eng::Vector2(p.x - 1, p.z - 1));
    EXPECT_GE(r, 2.f - 1e-4f);
    EXPECT_LE(r, 3.f + 1e-4f);
    EXPECT_EQ(p.y, 7.f);
  }
  std::vector<double> empty, some{3, -1, 8};
  EXPECT_EQ(MathExtension::Min(&empty), 0);
  EXPECT_EQ(MathExtension::Min(&some), -1);
  EXPECT_EQ(MathExtension::Max(&some), 8);
  // The engine's constructor takes w first, so 0.5 must arrive in W and 0.1 in X.
  auto q = QuaternionConversionExtensions::ToMathQuaternion(eng::Quaternion(0.5f, 0.1f, 0.2f, 0.3f));
  EXPECT_EQ(q.W, 0.5f);
  EXPECT_EQ(q.X, 0.1f);
  EXPECT_EQ(QuaternionConversionExtensions::ToEngineQuaternion(q), eng::Quaternion(0.5f, 0.1f, 0.2f, 0.3f));
  auto* go = Make("G");
  auto* m = SceneObjectExtensions::GetOrAdd<Marker>(go);
  EXPECT_NE(m, nullptr);
  EXPECT_EQ(SceneObjectExtensions::GetOrAdd<Marker>(go), m);
  EXPECT_TRUE(SceneObjectExtensions::IsValid(go));
  eng::Object::Destroy(go);
  // There is no Step after Destroy, so the object must count as invalid as soon as its destruction
  // is requested.
  EXPECT_FALSE(SceneObjectExtensions::IsValid(go));
  EXPECT_FALSE(SceneObjectExtensions::IsValid(nullptr));
}

TEST_F(TransformExtensionsTest, ViewportExtentsAtTheNearPlaneWithMargin) {
  eng::Camera* cam = Make("Camera")->AddComponent<eng::Camera>();
  struct Case {
    float fov, nearClip, aspect;
    std::optional<eng::Vector2> margin;
    eng::Vector2 expected;
  };
  // Half the view height at the near plane is the near distance times the tangent of half the
  // field of view: 0.3 * tan(30°), about 0.173.
  const float h60 = 0.3f * std::tan(30.f * eng::Mathf::Deg2Rad);
  // For 90 degrees, near 1 and aspect 2, the half height is tan(45°) = 1 and the half width 2; the
  // default margin makes them 2.2 and 1.2. In the third case near 2 gives 1 and 2, and the margin
  // (1, -0.5) turns them into 2 and 1.5, so a negative margin shrinks the extent.
  for (const Case& c : std::vector<Case>{
           {90.f, 1.f, 2.f, std::nullopt, {2.2f, 1.2f}},  // no margin given: 0.2 on both extents
           {90.f, 1.f, 2.f, eng::Vector2(0, 0), {2.f, 1.f}},
           {90.f, 2.f, 0.5f, eng::Vector2(1, -0.5f), {2.f, 1.5f}},
           {60.f, 0.3f, 9.f / 16.f, std::nullopt, {h60 * 9.f / 16.f + 0.2f, h60 + 0.2f}},
       }) {
    cam->fieldOfView = c.fov;
    cam->nearClipPlane = c.nearClip;
    cam->SetAspect(c.aspect);
    const eng::Vector2 e = CameraExtensions::GetViewportExtentsWithMargin(cam, c.margin);
    EXPECT_NEAR(e.x, c.expected.x, 1e-5f) << c.fov << " " << c.nearClip;
    EXPECT_NEAR(e.y, c.expected.y, 1e-5f) << c.fov << " " << c.nearClip;
  }
  // Without an explicit aspect the camera's pixel rectangle gives it.
  cam->ResetAspect();
  // 1000 / 500 gives aspect 2, hence the same 2.2 as in the first case. The aspect set in the loop
  // has to be reset first, or it would still apply.
  cam->SetScreenSize(1000, 500);
  cam->fieldOfView = 90.f;
  cam->nearClipPlane = 1.f;
  EXPECT_NEAR(CameraExtensions::GetViewportExtentsWithMargin(cam).x, 2.2f, 1e-5f);
  EXPECT_THROW(CameraExtensions::GetViewportExtentsWithMargin(nullptr), std::invalid_argument);
}

}  // namespace
