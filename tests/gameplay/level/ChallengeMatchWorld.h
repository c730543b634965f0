#pragma once
// The gameplay scene with a challenge loaded through the campaign driver, as the entries load
// it: helpers to load a mode, start it, find what its arena placed and step to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/service/DataManager.h"
#include "gameplay/enemies/BossUnit.h"
#include "gameplay/enemies/WeaponUnit.h"
#include "gameplay/enemies/TowerAttackEntitySystem.h"
#include "gameplay/enemies/WaveDefenseEntitySystem.h"
#include "gameplay/items/ItemUnit.h"
#include "gameplay/level/ChallengeGameplayManager.h"
#include "gameplay/level/TowerAttackChallengeManager.h"
#include "gameplay/level/WaveDefenseChallengeManager.h"
#include "gameplay/map/MapContentGenerator.h"
#include "tests/gameplay/level/LevelWorld.h"
#include "ui/framework/LayerManager.h"

namespace level_test {

class ChallengeMatchWorld : public LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    DataManager::SetTutorialComplete("TutorialGamePlay", {1}, false);
    challenge = ChallengeGameplayManager::Instance();
    ASSERT_NE(challenge, nullptr);
  }
  void TearDown() override {
    ChallengeGameplayManager::IsGameStarted = false;
    ChallengeGameplayManager::CurrentChallengeMode = ChallengeMode::None;
    LevelWorld::TearDown();
  }

  bool LoadChallenge(ChallengeMode mode) {
    auto t = level->LoadChallenge(mode);
    return Await(t);
  }
  ChallengeModeManager* Manager(ChallengeMode mode) const {
    if (mode == ChallengeMode::TowerAttack) return challenge->towerAttackChallengeManager.Get();
    return challenge->waveDefenseChallengeManager.Get();
  }
  std::vector<ItemUnit*> Placed(ChallengeMode mode) const {
    std::vector<ItemUnit*> out;
    for (const auto& ref : Manager(mode)->mapContentGenerator->generatedObjects)
      if (ItemUnit* item = ref.Get()) out.push_back(item);
    return out;
  }
  BossUnit* PlacedBoss(ChallengeMode mode) const {
    for (ItemUnit* item : Placed(mode))
      if (auto* boss = dynamic_cast<BossUnit*>(item)) return boss;
    return nullptr;
  }
  static int TrackedCount(ChallengeMode mode) {
    if (mode == ChallengeMode::TowerAttack) return TowerAttackEntitySystem::Live()->Count();
    return WaveDefenseEntitySystem::Live()->Count();
  }
  // Whether a group holding that layer type is stacked, once the requests queued by now have
  // had the frames a group takes to show.
  bool LayerRequested(LayerType type) {
    Step(4);
    LayerManager* layers = LayerManager::Instance();
    for (const auto& g : layers->GroupStack())
      for (LayerType t : g->LayerTypes)
        if (t == type) return true;
    return false;
  }
  std::vector<std::string> Results() {
    std::vector<std::string> out;
    for (const auto& e : EventsNamed("game_end"))
      if (const auto* p = e.Find("game_result")) out.push_back(std::get<std::string>(p->value));
    return out;
  }

  ChallengeGameplayManager* challenge = nullptr;
};

}  // namespace level_test
