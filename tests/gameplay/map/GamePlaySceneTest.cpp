// The gameplay scene holds the road, the content spawner and the camera rig, wired together.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/collision/CollisionSystem.h"
#include "gameplay/collision/CombatSystem.h"
#include "gameplay/collision/EnemyProjectileSystem.h"
#include "gameplay/collision/OscillationSystem.h"
#include "gameplay/camera/CameraManager.h"
#include "gameplay/camera/TrackPreviewCameraState.h"
#include "gameplay/map/MapContentGenerator.h"
#include "support/HeadlessWorld.h"
#include "engine/ui/UiTypes.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"

namespace {

class GamePlaySceneTest : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    ShellTypes::Register();  // the scene holds the game states
    GameplayTypes::Register();
    eng::UiTypes::Register();  // and the run's canvas with its layer stack
    WidgetTypes::Register();
    UiLayerTypes::Register();
    HeadlessWorld::SetUp();
  }
};

TEST_F(GamePlaySceneTest, TheSceneWiresRoadContentAndCameras) {
  ASSERT_NE(eng::SceneManager::LoadScene("S_GamePlay"), nullptr);
  Step();
  CameraManager* manager = CameraManager::Instance();
  ASSERT_NE(manager, nullptr);
  CameraFollow* follow = manager->GetCameraFollow();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->GetCamera(), eng::Camera::main());
  EXPECT_EQ(follow->GetCurrentStateName(), CameraStateName::Waiting);
  for (auto name : {CameraStateName::TrackPreview, CameraStateName::Waiting, CameraStateName::FollowPlayer,
                    CameraStateName::Finish, CameraStateName::FollowPlayerBeforeWin, CameraStateName::LoseState})
    EXPECT_TRUE(follow->HasState(name)) << static_cast<int>(name);
  ASSERT_TRUE(manager->shopCamera && manager->wheelCamera && manager->petCamera);
  EXPECT_FALSE(manager->shopCamera->enabled());

  auto* content = eng::FindFirstObjectByType<MapContentGenerator>();
  ASSERT_NE(content, nullptr);
  ASSERT_TRUE(content->mapGenerator);
  EXPECT_TRUE(content->mapGenerator->backGroundParent);

  // The systems the level drivers tick live in the scene, not made on first use.
  auto inScene = [](eng::Component* c) { return c != nullptr && c->gameObject()->ParentObject() != nullptr; };
  EXPECT_TRUE(inScene(eng::FindFirstObjectByType<CollisionSystem>()));
  EXPECT_TRUE(inScene(eng::FindFirstObjectByType<CombatSystem>()));
  EXPECT_TRUE(inScene(eng::FindFirstObjectByType<OscillationSystem>()));
  EXPECT_TRUE(inScene(eng::FindFirstObjectByType<EnemyProjectileSystem>()));

  // A challenge swaps in its own waiting view.
  const auto campaignWaiting = follow->GetStateByName(CameraStateName::Waiting);
  follow->ChangeChallengeMode(ChallengeMode::WaveDefense);
  EXPECT_NE(follow->GetStateByName(CameraStateName::Waiting), campaignWaiting);
  EXPECT_FALSE(follow->HasState(CameraStateName::TrackPreview));
}

}  // namespace
