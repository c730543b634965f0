#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/HeadlessWorld.h"

namespace {

using namespace eng;

class NullBackendTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    HeadlessWorld::SetUp();
    GameObject* cam = GameObject::Create("Camera");
    camera = cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box({1, 1, 1}));
    box->AddComponent<MeshRenderer>();
  }
  Camera* camera = nullptr;
};

// Nothing draws the scene on the null backend, so its passes are not gathered; the cameras
// still learn the target's size, as code that converts screen points reads it. Asked for,
// the passes come back as a drawing backend gets them.
TEST_F(NullBackendTest, GathersNoPassesUnlessAskedAndStillSizesTheCameras) {
  RenderSystem& rs = RenderSystem::Current();
  ASSERT_FALSE(rs.backend().drawsScene());
  rs.SetTargetSize(720, 1280);
  Step();
  EXPECT_TRUE(rs.lastPasses().empty());
  EXPECT_EQ(camera->pixelWidth(), 720);
  EXPECT_NEAR(camera->aspect(), 720.f / 1280.f, 1e-5f);

  rs.SetGatherWithoutDrawing(true);
  rs.SetTargetSize(1080, 1920);
  Step();
  ASSERT_EQ(rs.lastPasses().size(), 1u);
  EXPECT_EQ(rs.lastPasses()[0].camera, camera);
  EXPECT_FALSE(rs.lastPasses()[0].items.empty());
  EXPECT_EQ(rs.stats().cameras, 1);
  EXPECT_EQ(camera->pixelWidth(), 1080);

  rs.SetGatherWithoutDrawing(false);
  Step();
  EXPECT_TRUE(rs.lastPasses().empty());
}

}  // namespace
