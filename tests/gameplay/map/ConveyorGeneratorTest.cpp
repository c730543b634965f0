// The belt strip's ribbon: at the component's x + offset whatever the points' x, texture v by
// distance along z, normals up, vertices relative to the component.
#include "gameplay/map/ConveyorGenerator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "gameplay/GameplayAssetsWorld.h"
#include "support/VectorExpect.h"

namespace {

class ConveyorGeneratorTest : public GameplayAssetsWorld {
 protected:
  void SetUp() override {
    GameplayAssetsWorld::SetUp();
    auto go = eng::GameObject::Create("Belt");
    go->transform()->SetPosition({2.f, 1.f, 10.f});
    belt = go->AddComponent<ConveyorGenerator>();
    belt->segmentDensity = 0.5f;
  }
  eng::Ref<ConveyorGenerator> belt;
};

TEST_F(ConveyorGeneratorTest, AStraightBeltIsTwoTrianglesWithVByDistance) {
  belt->BuildStraight(10.f);
  const eng::Mesh& m = *belt->mesh;
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 2, 1, 1, 2, 3}));
  // Relative to the component: centre line at offsetX, half the width to each side.
  testing_support::ExpectNear(m.vertices[0], {3.f - 0.75f, 0.f, 0.f});
  testing_support::ExpectNear(m.vertices[3], {3.f + 0.75f, 0.f, 10.f});
  EXPECT_EQ(m.uv[2], eng::Vector2(0.f, 5.f));
  EXPECT_EQ(m.uv[3], eng::Vector2(1.f, 5.f));
  for (const auto& n : m.normals) EXPECT_EQ(n, eng::Vec3::up);
  EXPECT_EQ(belt->meshFilter->sharedMesh(), belt->mesh);
  EXPECT_EQ(m.name, "StraightConveyor");
  EXPECT_TRUE(m.IsValid());

  belt->BuildStraight(0.f);  // nothing: the last ribbon stays
  EXPECT_EQ(m.vertices.size(), 4u);
}

TEST_F(ConveyorGeneratorTest, PointsOffTheLineStillGiveAStraightRibbonThatFollowsTheirHeight) {
  belt->BuildFromPoints({{-7.f, 1.f, 10.f}, {4.f, 3.f, 20.f}, {9.f, 1.f, 30.f}});
  const eng::Mesh& m = *belt->mesh;
  ASSERT_EQ(m.vertices.size(), 6u);
  EXPECT_EQ(m.triangles.size(), 12u);
  for (std::size_t i = 0; i < m.vertices.size(); i += 2) {
    EXPECT_FLOAT_EQ(m.vertices[i].x, 2.25f);
    EXPECT_FLOAT_EQ(m.vertices[i + 1].x, 3.75f);
  }
  EXPECT_FLOAT_EQ(m.vertices[2].y, 2.f);
  EXPECT_FLOAT_EQ(m.uv[5].y, 10.f);
  belt->BuildFromPoints({{0.f, 0.f, 0.f}});
  EXPECT_EQ(m.vertices.size(), 6u);

  // Through the children, in their order.
  for (float z : {10.f, 14.f}) {
    auto child = eng::GameObject::Create("Point", belt->transform());
    child->transform()->SetPosition({50.f, 1.f, z});
  }
  belt->BuildFromChildren();
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(m.vertices[3].z, 4.f);
}

TEST_F(ConveyorGeneratorTest, TheStripeTextureScrollsAgainstTheWorldSpeed) {
  const auto material = belt->meshRenderer->sharedMaterial();
  ASSERT_TRUE(material);
  const auto texture = material->mainTexture();
  ASSERT_TRUE(texture);
  // Eight bits a channel: the two bands to within a step.
  EXPECT_NEAR(texture->GetPixel(0, 0).r, belt->color1.r, 1.f / 255.f);
  EXPECT_NEAR(texture->GetPixel(31, 31).r, belt->color2.r, 1.f / 255.f);
  EXPECT_EQ(texture->filterMode, eng::FilterMode::Point);
  belt->SetVisualSpeedFromWorldSpeed(6.f);
  EXPECT_FLOAT_EQ(belt->scrollSpeed, -3.f);
  Step(10);
  EXPECT_NEAR(material->mainTextureOffset().y, 0.5f, 1e-4f);
}

}  // namespace
