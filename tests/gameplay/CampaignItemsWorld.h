#pragma once
// A headless world on the shipped configuration and templates, with a fresh player record and
// a campaign run in play: the state road items see during a level.
#include <memory>

#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/level/GameplayManager.h"
#include "data/config/GameplayStatic.h"
#include "support/HeadlessWorld.h"

class CampaignItemsWorld : public testing_support::HeadlessWorld {
 protected:
  void SetUp() override {
    GameplayTypes::Register();
    HeadlessWorld::SetUp();
    DataManager::PlayerData = std::make_shared<PlayerData>();
    GameplayStatic::CurrentGameplayStatic = GameplayMode::Main;
    GameplayManager::IsGameStarted = true;
  }
  // A player as a load leaves it (every record there), playing the campaign's first era, so
  // the era's tables (characters, factory upgrades) answer.
  void ValidatedPlayerInFirstEra() {
    DataManager::ValidatePlayerData();
    DataManager::PlayerData->LevelSaveData->TimeLineId = 1;
    DataManager::PlayerData->LevelSaveData->EraId = 1;
  }
  void TearDown() override {
    GameplayManager::IsGameStarted = false;
    GameplayStatic::CurrentGameplayStatic = GameplayMode::None;
    DataManager::PlayerData.reset();
    HeadlessWorld::TearDown();
  }
};
