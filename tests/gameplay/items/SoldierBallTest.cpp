// The wave-defence soldier ball: soldiers of its level stood in a row on its slot, an upgrade
// sign instead for an upgrade, its wheel turning and soldiers marching once the challenge
// starts, and the soldiers handed back whether units or the wheel end it.
#include "gameplay/items/SoldierBall.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/core/PoolSystem.h"
#include "framework/shell/GameEventBus.h"
#include "gameplay/CampaignItemsWorld.h"
#include "gameplay/ItemHits.h"
#include "gameplay/components/VirtualAttacker.h"
#include "gameplay/map/TemplateLibrary.h"
#include "gameplay/wheel/CharacterUnit.h"

namespace {

using testing_support::UnitHit;

class SoldierBallTest : public CampaignItemsWorld {
 protected:
  void SetUp() override {
    CampaignItemsWorld::SetUp();
    GameplayStatic::CurrentGameplayStatic = GameplayMode::WaveDefense;
    DataManager::PlayerData->WaveDefenseData->Stage = 1;  // the shipped first stage
  }
  SoldierBall* Ball(SoldierBallData::EChangeType type, int value) {
    SoldierBall* t = TemplateLibrary::Instance()->Get<SoldierBall>("templates/items/SoldierBall");
    EXPECT_NE(t, nullptr);
    if (t == nullptr) return nullptr;
    SoldierBall* ball = Pools::PoolSystem::Spawn(t, eng::Vector3(0.f, 0.f, 30.f), eng::kIdentityRotation);
    ball->Data.ChangeType = type;
    ball->Data.Value = value;
    ball->Data.Level = 1;
    ball->Initialize();
    return ball;
  }
};

TEST_F(SoldierBallTest, SoldiersStandInARowAcrossTheSlotAndMarchWhenTheChallengeStarts) {
  SoldierBall* ball = Ball(SoldierBallData::EChangeType::Increase, 3);
  ASSERT_NE(ball, nullptr);
  ASSERT_EQ(ball->Soldiers().size(), 3u);
  EXPECT_FALSE(ball->upgradeShowObject->activeSelf());
  const eng::Transform* slot = ball->slot.Get();
  const float offsets[] = {-1.2f, 0.f, 1.2f};
  for (int i = 0; i < 3; ++i) {
    const CharacterUnit* unit = ball->Soldiers()[i].Get();
    EXPECT_NEAR(unit->transform()->position().x - slot->position().x, offsets[i], 1e-4f);
    EXPECT_FLOAT_EQ(unit->transform()->localScale().x, 1.5f);
    EXPECT_EQ(unit->transform()->parent(), slot);
  }

  const eng::Quaternion still = ball->wheelRotate->transform()->localRotation();
  Step(10);
  EXPECT_EQ(ball->wheelRotate->transform()->localRotation(), still);
  GameEventBus::OnChangeGameplayState.Invoke(GameplayMode::Main, true);  // another mode: nothing
  Step(10);
  EXPECT_EQ(ball->wheelRotate->transform()->localRotation(), still);
  GameEventBus::OnChangeGameplayState.Invoke(GameplayMode::WaveDefense, true);
  Step(10);
  EXPECT_NE(ball->wheelRotate->transform()->localRotation(), still);

  // The wheel only breaks it: the soldiers go home at their own scale.
  const CharacterUnit* first = ball->Soldiers()[0].Get();
  VirtualAttacker wheel;
  wheel.entityType = EntityType::Wheel;
  ball->Pack.Hitable.Get()->OnHit(&wheel);
  EXPECT_TRUE(ball->Soldiers().empty());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(first->transform()->localScale().x, 1.f);
}

TEST_F(SoldierBallTest, AnUpgradeBallShowsItsSignAndHitsOnlyStripArmour) {
  SoldierBall* ball = Ball(SoldierBallData::EChangeType::Upgrade, 2);
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->upgradeShowObject->activeSelf());
  EXPECT_TRUE(ball->Soldiers().empty());
  ball->Data.Armor = 1;
  UnitHit(ball, 3);
  EXPECT_EQ(ball->Data.Armor, 0);
  EXPECT_EQ(ball->Data.Value, 2);  // a ball's count never changes
  UnitHit(ball, 3);
  EXPECT_EQ(ball->Data.Value, 2);
  EXPECT_EQ(ball->healthText->text(), "4");  // 10 health less two hits of 3
}

}  // namespace
