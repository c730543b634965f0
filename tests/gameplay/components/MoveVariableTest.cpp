/*
 * Checks that a reset brings MoveVariable back to speed 16.7 and to the reach of the current
 * gameplay mode, 25 for TowerAttack and 30 for the other listed modes. One test resets a bare
 * value, the other goes through the run variables held by ConfigHolder. The mode is static, so
 * each test sets it before the reset and the fixture returns it to None.
 */
#include "data/config/MoveVariable.h"

#include <gtest/gtest.h>

#include "data/config/ConfigHolder.h"
#include "data/config/GameplayStatic.h"
#include "support/HeadlessWorld.h"

namespace {

class MoveVariableTest : public testing_support::HeadlessWorld {
 protected:
  void TearDown() override {
    GameplayStatic::CurrentGameplayStatic = GameplayMode::None;
    HeadlessWorld::TearDown();
  }
};

TEST_F(MoveVariableTest, ResetTakesTheReachOfTheCurrentKindOfRun) {
  struct Case {
    GameplayMode mode;
    float reach;
  };
  const Case cases[] = {{GameplayMode::None, 30.f},
                        {GameplayMode::Main, 30.f},
                        {GameplayMode::WaveDefense, 30.f},
                        {GameplayMode::TowerAttack, 25.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameplayStatic::CurrentGameplayStatic = c.mode;
    MoveVariable v;
    v.Speed = 99.f;
    v.MaxDistance = 70.f;  // raised by fire-range gates during a run
    v.ResetValues();
    EXPECT_FLOAT_EQ(v.Speed, 16.7f);
    EXPECT_FLOAT_EQ(v.MaxDistance, c.reach);
  }
}

TEST_F(MoveVariableTest, ShippedRunVariablesHoldTheUnitsMoveVariable) {
  auto* holder = ConfigHolder::Instance();
  ASSERT_TRUE(holder && holder->GamePlayVariable);
  auto& character = holder->GamePlayVariable->CharacterVariable;
  ASSERT_TRUE(character && character->MoveVariable);
  // 45 is neither of the two reaches, so reading 25 afterwards proves the reset got to this nested
  // object.
  character->MoveVariable->MaxDistance = 45.f;
  GameplayStatic::CurrentGameplayStatic = GameplayMode::TowerAttack;
  holder->GamePlayVariable->ResetCharacterVariable();
  EXPECT_FLOAT_EQ(character->MoveVariable->MaxDistance, 25.f);
  EXPECT_FLOAT_EQ(character->MoveVariable->Speed, 16.7f);
}

}  // namespace
