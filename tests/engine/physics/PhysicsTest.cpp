/*
 * Checks ray casts against box, sphere and capsule colliders, first on single colliders and then
 * through the scene-wide queries. Make places an object in the headless world and attaches one
 * collider, and the expected points, normals and distances follow from its position, scale and
 * size. The scene tests add order by distance, layer masks, enabled and active state, and
 * triggers. SceneQueriesFindTheNearestQueryableCollider changes the same two objects step by step,
 * so its checks depend on the state left by the ones before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/QuaternionMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "support/HeadlessWorld.h"
#include "support/VectorExpect.h"

using namespace eng;
using testing_support::ExpectNear;

namespace {

class PhysicsTest : public testing_support::HeadlessWorld {
 protected:
  // Scale goes to the transform and not to the collider, so the shapes keep their own default
  // sizes and the tests see the scaling applied on the way to world space.
  template <typename T>
  T* Make(const char* name, const Vector3& position, const Vector3& scale = Vector3(1.f),
          const Quaternion& rotation = kIdentityRotation) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetRotation(rotation);
    return go->AddComponent<T>();
  }
};


}  // namespace

TEST_F(PhysicsTest, EachShapeReportsPointNormalAndDistance) {
  // A default box is one unit wide, so its near face lies at 5 - 0.5 = 4.5.
  auto* box = Make<BoxCollider>("box", {0, 0, 5});
  // The quarter turn about y lays the doubled side along z: the box spans z 4 to 6 and x 9.5 to
  // 10.5.
  auto* turned = Make<BoxCollider>("turned", {10, 0, 5}, {2, 1, 1}, Quat::Euler(0, 90, 0));  // long along world z
  auto* ball = Make<SphereCollider>("ball", {20, 0, 10}, Vector3(3.f));                       // radius 1.5
  auto* pill = Make<CapsuleCollider>("pill", {30, 0, 10});
  // The height includes both caps, so 4 reaches from y -2 to 2. With radius 0.5 the straight side
  // ends at 1.5, the height at which the side ray below arrives.
  pill->height = 4.f;
  auto* lying = Make<CapsuleCollider>("lying", {40, 0, 10});
  lying->height = 4.f;
  // Along x the same height spans 38 to 42, so the ray from x 50 meets the cap after 8 units.
  lying->direction = CapsuleCollider::Axis::X;

  struct Case {
    Collider* target;
    Vector3 origin, direction, point, normal;
    float distance;
  };
  const std::vector<Case> cases = {
      {box, {0, 0, 0}, {0, 0, 1}, {0, 0, 4.5f}, {0, 0, -1}, 4.5f},
      {box, {0, 5, 5}, {0, -1, 0}, {0, 0.5f, 5}, {0, 1, 0}, 4.5f},
      {turned, {10, 0, 0}, {0, 0, 1}, {10, 0, 4}, {0, 0, -1}, 4.f},
      {turned, {13, 0, 5}, {-1, 0, 0}, {10.5f, 0, 5}, {1, 0, 0}, 2.5f},
      {ball, {20, 0, 0}, {0, 0, 1}, {20, 0, 8.5f}, {0, 0, -1}, 8.5f},
      {pill, {30, 1.5f, 0}, {0, 0, 1}, {30, 1.5f, 9.5f}, {0, 0, -1}, 9.5f},   // side
      {pill, {30, 10, 10}, {0, -1, 0}, {30, 2, 10}, {0, 1, 0}, 8.f},          // top cap
      {lying, {50, 0, 10}, {-1, 0, 0}, {42, 0, 10}, {1, 0, 0}, 8.f},          // end cap along x
      {lying, {41, 5, 10}, {0, -1, 0}, {41, 0.5f, 10}, {0, 1, 0}, 4.5f},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(c.target->Raycast(Ray(c.origin, c.direction), hit)) << c.target->gameObject()->name();
    ExpectNear(hit.point, c.point);
    ExpectNear(hit.normal, c.normal);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_EQ(hit.collider, c.target);
    EXPECT_EQ(hit.transform(), c.target->transform());
  }
}

TEST_F(PhysicsTest, MissesRangeLimitsAndRaysFromInside) {
  auto* box = Make<BoxCollider>("box", {0, 0, 5});
  auto* ball = Make<SphereCollider>("ball", {0, 0, 20});
  auto* pill = Make<CapsuleCollider>("pill", {0, 0, 40});
  RaycastHit hit;
  for (Collider* c : std::vector<Collider*>{box, ball, pill}) {
    // Rays are placed relative to the centre so that one set of numbers fits the three shapes.
    // Each reaches 0.5 along x and z, so an offset of 3 passes clear, and from 10 units back the
    // surface is 9.5 away, beyond the limit of 5.
    const Vector3 at = c->transform()->position();
    EXPECT_FALSE(c->Raycast(Ray(at + Vector3(0, 0, -10), {0, 0, -1}), hit)) << "pointing away";
    EXPECT_FALSE(c->Raycast(Ray(at + Vector3(3, 0, -10), {0, 0, 1}), hit)) << "passing beside";
    EXPECT_FALSE(c->Raycast(Ray(at + Vector3(0, 0, -10), {0, 0, 1}), hit, 5.f)) << "too short";
    EXPECT_FALSE(c->Raycast(Ray(at, {0, 0, 1}), hit)) << "starting inside";
    // A zero vector has no direction to normalise, so it has to count as a miss.
    EXPECT_FALSE(c->Raycast(Ray(at + Vector3(0, 0, -10), {0, 0, 0}), hit)) << "no direction";
  }
}

TEST_F(PhysicsTest, WorldBoundsFollowTheTransform) {
  // Turned by 45 degrees, a half side of 0.5 reaches 0.5 * (cos 45 + sin 45) = 0.707 along x and
  // z, which is the square root of 0.5. The y extent is untouched by a turn about y.
  auto* box = Make<BoxCollider>("box", {1, 2, 3}, Vector3(1.f), Quat::Euler(0, 45, 0));
  const Bounds b = box->bounds();
  ExpectNear(b.center, {1, 2, 3});
  ExpectNear(b.extents, {std::sqrt(0.5f), 0.5f, std::sqrt(0.5f)});

  auto* offset = Make<BoxCollider>("offset", {0, 0, 0}, {2, 2, 2});
  // Centre and size are local values, so the scale of 2 applies to both: the centre moves from 1
  // to 2 and the size 1, 2, 3 becomes 2, 4, 6.
  offset->center = {1, 0, 0};
  offset->size = {1, 2, 3};
  ExpectNear(offset->bounds().center, {2, 0, 0});
  ExpectNear(offset->bounds().size(), {2, 4, 6});

  // Radius 0.5 times the scale 4 gives 2 on each axis; a sphere stays a sphere under uneven scale.
  auto* ball = Make<SphereCollider>("ball", {0, 5, 0}, {1, 4, 2});
  ExpectNear(ball->bounds().extents, Vector3(2.f));  // the largest scale wins

  auto* pill = Make<CapsuleCollider>("pill", {0, 0, 0});
  pill->radius = 0.5f;
  pill->height = 3.f;
  ExpectNear(pill->bounds().extents, {0.5f, 1.5f, 0.5f});
  pill->height = 0.2f;  // shorter than its diameter: a sphere
  ExpectNear(pill->bounds().extents, Vector3(0.5f));
}

TEST_F(PhysicsTest, SceneQueriesFindTheNearestQueryableCollider) {
  auto* near = Make<BoxCollider>("near", {0, 0, 5});
  auto* far = Make<SphereCollider>("far", {0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit));
  EXPECT_EQ(hit.collider, near);

  // Hits are expected nearest first: the box face at 4.5, then the ball at 9.5.
  const std::vector<RaycastHit> all = Physics::RaycastAll(Ray(Vector3(0.f), Vec3::forward));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, near);
  EXPECT_EQ(all[1].collider, far);

  // Layers.
  near->gameObject()->layer = 8;
  // The mask clears bit 8 and keeps the rest, so the nearer box is passed over.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit, 100.f, ~(1 << 8)));
  EXPECT_EQ(hit.collider, far);
  near->gameObject()->layer = Physics::kIgnoreRaycastLayer;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit));
  EXPECT_EQ(hit.collider, far) << "the default mask skips Ignore Raycast";
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit, 100.f, Physics::AllLayers));
  EXPECT_EQ(hit.collider, near);
  // Back on a layer the default mask includes. Otherwise the checks that follow would skip the box
  // for its layer, whatever its enabled or active state.
  near->gameObject()->layer = 0;

  // Disabled components, inactive objects and (when switched off) triggers are not hit.
  near->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit));
  EXPECT_EQ(hit.collider, far);
  near->SetEnabled(true);
  near->gameObject()->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit));
  EXPECT_EQ(hit.collider, far);
  near->gameObject()->SetActive(true);
  near->isTrigger = true;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit));
  EXPECT_EQ(hit.collider, near);
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit));
  EXPECT_EQ(hit.collider, far);
  // Switched on again before the next check because the box is still a trigger. With the switch
  // off it would be skipped for that reason, and not because the ray starts inside it.
  Physics::SetQueriesHitTriggers(true);

  // A ray that starts inside one collider goes on to the next.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 5), Vec3::forward, hit));
  EXPECT_EQ(hit.collider, far);

  // The ball has to leave the queries at once, with no frame stepped in between. The box cannot be
  // hit from its own centre, so nothing is left.
  Object::DestroyImmediate(far->gameObject());
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 5), Vec3::forward, hit));
}

// The wall spans z 4.5 to 5.5. A segment that ends exactly on the face counts as blocked, and one
// without length never does.
TEST_F(PhysicsTest, LinecastSeesOnlyWhatLiesBetweenTheEnds) {
  Make<BoxCollider>("wall", {0, 0, 5});
  RaycastHit hit;
  struct Case {
    Vector3 start, end;
    bool blocked;
  };
  for (const Case& c : std::vector<Case>{{{0, 0, 0}, {0, 0, 10}, true},
                                         {{0, 0, 0}, {0, 0, 4}, false},    // stops short
                                         {{0, 0, 0}, {0, 0, 4.5f}, true},  // reaches the face
                                         {{0, 0, 10}, {0, 0, 0}, true},    // from the other side
                                         {{2, 0, 0}, {2, 0, 10}, false},
                                         {{0, 0, 0}, {0, 0, 0}, false}}) {
    EXPECT_EQ(Physics::Linecast(c.start, c.end, hit), c.blocked) << c.start.z << " -> " << c.end.z;
  }
  // Distance is measured from the first argument: from z 10 the back face at 5.5 is 4.5 away.
  ASSERT_TRUE(Physics::Linecast({0, 0, 10}, {0, 0, 0}, hit));
  ExpectNear(hit.point, {0, 0, 5.5f});
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}
