/*
 * Checks the geometry made by code: the built-in shapes, a mesh filled by hand, and the strip a
 * line renderer builds. Shapes go through one table that tests validity, size and, for closed
 * convex ones, that triangles are wound to face outwards. The later tests use the headless world
 * to see how a renderer's bounds follow its transform and how a line's width, texture and colours
 * reach the vertices.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "support/HeadlessWorld.h"

namespace {

using namespace eng;

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A row holds a function rather than a mesh, so the shape is built inside the loop under the trace
// that names it; size is the full extent, not half of it.
struct PrimitiveCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vector3 size;
  bool closedConvex;  // every face looks away from the centre
};

TEST(Primitives, BoundsAndOutwardWindingTable) {
  const PrimitiveCase cases[] = {
      {"box", [] { return Primitives::Box({2, 4, 6}); }, {2, 4, 6}, true},
      {"sphere", [] { return Primitives::Sphere(1.5f); }, {3, 3, 3}, true},
      {"cylinder", [] { return Primitives::Cylinder(0.5f, 2.f); }, {1, 2, 1}, true},
      {"capsule", [] { return Primitives::Capsule(0.5f, 3.f); }, {1, 3, 1}, true},
      {"plane", [] { return Primitives::Plane(14.f, 350.f); }, {14, 0, 350}, false},
      {"quad", [] { return Primitives::Quad(2.f, 1.f); }, {2, 1, 0}, false},
      {"ring", [] { return Primitives::Ring(1.f, 2.f); }, {4, 0, 4}, false},
      {"drum", [] { return Primitives::WheelDrum(1.f, 2.f); }, {2, 2.16f, 2.16f}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    std::string why;
    EXPECT_TRUE(m->IsValid(&why)) << why;
    // Looser than the default 1e-4, since a round shape made of flat facets need not reach its
    // exact extent on each axis.
    ExpectNear(m->bounds().size(), c.size, 2e-2f);
    // A flat shape's centre lies in its own plane, so the outward test below would give zero and
    // say nothing.
    if (!c.closedConvex) continue;
    Vector3 centre = m->bounds().center;
    for (std::size_t i = 0; i < m->triangles.size(); i += 3) {
      const auto& a = m->vertices[static_cast<std::size_t>(m->triangles[i])];
      const auto& b = m->vertices[static_cast<std::size_t>(m->triangles[i + 1])];
      const auto& d = m->vertices[static_cast<std::size_t>(m->triangles[i + 2])];
      Vector3 n = glm::cross(b - a, d - a);
      if (glm::length(n) < 1e-7f) continue;  // pole slivers
      // From the centre of a convex shape to a triangle's centroid is always outwards, so a
      // positive dot product means the winding agrees. On the 2 x 4 x 6 box, the face at x = 1 has
      // its normal along +x and centroids at x = 1.
      ASSERT_GT(glm::dot(n, (a + b + d) / 3.f - centre), 0.f) << "triangle " << i / 3 << " faces inwards";
    }
  }
  // Faces the camera: a quad's front looks along -z, a plane's up.
  auto q = Primitives::Quad();
  // Normals are worked out again from the triangles, so the check covers the winding and not
  // normals stored by the primitive.
  q->RecalculateNormals();
  ExpectNear(q->normals[0], Vec3::back);
  auto p = Primitives::Plane();
  p->RecalculateNormals();
  ExpectNear(p->normals[0], Vec3::up);
}

TEST(MeshBuiltByCode, BoundsFollowVerticesAndBadIndicesAreReported) {
  Mesh m("ribbon");
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 5}, {1, 0.5f, 5}};
  m.triangles = {0, 2, 1, 1, 2, 3};
  m.RecalculateBounds();
  ExpectNear(m.bounds().min(), {0, 0, 0});
  ExpectNear(m.bounds().max(), {1, 0.5f, 5});
  EXPECT_TRUE(m.IsValid());
  // Three indices are added to keep the count a multiple of three; only the 9 is wrong, as the
  // mesh has four vertices.
  m.triangles.push_back(9);
  m.triangles.push_back(0);
  m.triangles.push_back(1);
  std::string why;
  EXPECT_FALSE(m.IsValid(&why));
  EXPECT_EQ(why, "triangle index out of range");
  m.Clear();
  EXPECT_TRUE(m.vertices.empty());
  // Clear resets the bounds as well, with no RecalculateBounds call.
  EXPECT_EQ(m.bounds().size(), Vector3(0.f));
}

class RendererBoundsTest : public testing_support::HeadlessWorld {};

TEST_F(RendererBoundsTest, WorldBoundsFollowTheTransform) {
  GameObject* go = GameObject::Create("Pillar");
  go->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box({1, 2, 1}));
  MeshRenderer* r = go->AddComponent<MeshRenderer>();
  go->transform()->SetPosition({3, 1, 10});
  go->transform()->SetLocalScale({2, 1, 1});
  ExpectNear(r->bounds().center, {3, 1, 10});
  ExpectNear(r->bounds().size(), {2, 2, 1});
  // A quarter turn about y swaps the x and z extents.
  go->transform()->SetEulerAngles({0, 90, 0});
  ExpectNear(r->bounds().size(), {1, 2, 2});

  // A renderer without a filter has an empty box at its position.
  MeshRenderer* bare = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
  EXPECT_EQ(bare->bounds().size(), Vector3(0.f));
}

TEST_F(RendererBoundsTest, LineStripFacesTheViewAndTilesItsTexture) {
  LineRenderer* line = GameObject::Create("Beam")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}});
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = Color::white();
  line->endColor = Color::clear();
  line->textureMode = LineTextureMode::Tile;
  Mesh m;
  line->BuildMesh(Vec3::down, m);  // seen from above
  // Three points give two vertices each, and the two segments between them take two triangles
  // each: 6 vertices, 12 indices.
  ASSERT_EQ(m.vertices.size(), 6u);
  ASSERT_EQ(m.triangles.size(), 12u);
  // The line runs along z and the view along y, so the strip is widened along x; vertices 0 and 1
  // are the two sides of the first point.
  EXPECT_NEAR(std::abs(m.vertices[0].x - m.vertices[1].x), 0.5f, 1e-5f);
  EXPECT_NEAR(m.vertices[0].y, 0.f, 1e-5f);
  EXPECT_NEAR(m.uv[4].x, 8.f, 1e-4f);  // 4 units at width 0.5: eight repeats
  EXPECT_EQ(m.colors[5], Color::clear());
  // The bounds add half the width on every side: 4 + 2 x 0.25 = 4.5 along the line, and 0.5 across
  // it on both axes.
  ExpectNear(line->bounds().size(), {0.5f, 0.5f, 4.5f});
}

}  // namespace
