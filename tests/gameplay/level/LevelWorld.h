#pragma once
// A headless world with the gameplay scene loaded (road, content, cameras, systems, the level
// drivers and the game states), the analytics stand-in ready and a fresh player record at
// level 1,1,0 of the default campaign.
#include <gtest/gtest.h>

#include <functional>

#include "engine/async/Task.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTypes.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "gameplay/level/GameplayStatic.h"
#include "tests/services/ServicesFixture.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"

namespace level_test {

class LevelWorld : public services_test::ServicesWorld {
 protected:
  void SetUp() override {
    eng::UiTypes::Register();
    GameplayTypes::Register();
    ShellTypes::Register();
    WidgetTypes::Register();
    UiLayerTypes::Register();
    ServicesWorld::SetUp();
    // A player as a load leaves it: every record there, the wheel with its starting card.
    DataManager::ValidatePlayerData();
    DataManager::PlayerData->LevelSaveData->TimeLineId = 1;
    DataManager::PlayerData->LevelSaveData->EraId = 1;
    DataManager::PlayerData->LevelSaveData->ContentId = 0;
    // The scene first: loading it would take the analytics manager with the previous one.
    ASSERT_NE(eng::SceneManager::LoadScene("S_GamePlay"), nullptr);
    Step();
    ReadyAnalytics();
    analytics().ClearEvents();
    level = eng::FindFirstObjectByType<GameplayManager>();
    ASSERT_NE(level, nullptr);
  }
  void TearDown() override {
    GameplayManager::IsGameStarted = false;
    GameplayStatic::CurrentGameplayStatic = GameplayMode::None;
    ServicesWorld::TearDown();
  }

  // Steps frames until the task is done (at most `limit` frames); false when it is not.
  template <typename T>
  bool Await(const eng::Task<T>& task, int limit = 6000) {
    for (int i = 0; i < limit && !task.IsCompleted(); ++i) Step();
    return task.IsCompleted();
  }
  bool StepUntil(const std::function<bool()>& done, int limit = 60 * 600) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  bool Load(int timeline, int era, int content) {
    LoadLevelData d;
    d.TimeLine = timeline;
    d.Era = era;
    d.Content = content;
    auto t = level->LoadLevel(d);
    return Await(t);
  }
  // A load that must place a wheel (the level's turntable template loads).
  bool LoadWithWheel(int timeline, int era, int content) { return Load(timeline, era, content) && level->Turnable; }
  bool RunEnded() const { return level->EndTask() && level->EndTask()->IsCompleted(); }

  GameplayManager* level = nullptr;
};

}  // namespace level_test
