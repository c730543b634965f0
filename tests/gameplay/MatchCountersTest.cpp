/*
 * Checks that clearing the pools also returns the static match counters of characters, enemies and
 * cash towers to zero.
 */
#include <gtest/gtest.h>

#include "framework/core/PoolSystem.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/enemies/EnemyUnit.h"
#include "gameplay/items/CashTowerController.h"
#include "gameplay/wheel/CharacterUnit.h"
#include "support/HeadlessWorld.h"

namespace {

using MatchCountersTest = testing_support::HeadlessWorld;

TEST_F(MatchCountersTest, ClearingThePoolsStartsTheUnitCountersOfAMatchAgain) {
  GameplayTypes::Register();
  GameplayTypes::Register();  // registering again replaces, it does not add
  // The four starting values differ and none is zero, so a counter that was not reset fails its
  // check and shows which one it is.
  CharacterUnit::Count = 3;
  CharacterUnit::TotalCounterInMatch = 4;
  EnemyUnit::TotalDeadCounterInMatch = 5;
  CashTowerController::TotalDeadCounterInMatch = 6;
  Pools::PoolSystem::ClearAllPools();
  EXPECT_EQ(CharacterUnit::Count, 0);
  EXPECT_EQ(CharacterUnit::TotalCounterInMatch, 0);
  EXPECT_EQ(EnemyUnit::TotalDeadCounterInMatch, 0);
  EXPECT_EQ(CashTowerController::TotalDeadCounterInMatch, 0);
}

}  // namespace
