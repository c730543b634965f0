#pragma once
// A headless world with the gameplay scene loaded (road, content, cameras, systems, the level
// drivers and the game states), the analytics stand-in ready and a fresh player record at
// level 1,1,0 of the default campaign.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/config/ContentDataSO.h"
#include "data/config/ItemUnitPropertyOverride.h"
#include "engine/async/Task.h"
#include "engine/input/InputState.h"
#include "engine/input/NullInputBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTypes.h"
#include "framework/shell/ShellTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/level/GameplayManager.h"
#include "gameplay/wheel/WheelUnit.h"
#include "data/config/GameplayStatic.h"
#include "tests/services/ServicesFixture.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"

namespace level_test {

// Weave left through the first gates and back to the middle: the script
// `assets/input/steer.json` plays the same; it wins the first level.
constexpr const char* kSteer = R"({"events": [
  {"after": 90, "drag": [540, 1500], "delta": [-160, 0], "frames": 30},
  {"after": 60, "drag": [380, 1500], "delta": [160, 0], "frames": 30}
]})";
// One hard swerve to the right: the wheel runs on from there.
constexpr const char* kSwerve = R"({"events": [
  {"after": 30, "drag": [540, 1500], "delta": [300, 0], "frames": 20}
]})";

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

  // Replays a JSON input script through the null input backend.
  void Script(const char* text) {
    auto backend = std::make_unique<eng::NullInputBackend>();
    std::string error;
    ASSERT_TRUE(backend->LoadScriptText(text, "steer", error)) << error;
    eng::InputState::Current()->SetBackend(std::move(backend));
  }
  // A fixture level: a wall of cash towers too strong for a first wheel, the gate behind it.
  static std::shared_ptr<ContentDataSO> TowerWall() {
    auto content = std::make_shared<ContentDataSO>();
    auto place = [&](const char* address, float z, float x, int hp) {
      SpawnableObject s;
      s.Prefab.Address = address;
      s.PositionOnMap = z;
      s.PositionOffset = {x, 0.f, 0.f};
      if (hp > 0) {
        auto health = std::make_shared<HealthComponentOverride>();
        health->overrideMaxHp = true;
        health->maxHp = hp;
        s.propertyOverrides.push_back(health);
      }
      content->SpawnableObjects.push_back(s);
    };
    place("templates/items/FinishTower", 40.f, 0.f, 1000000);
    for (float x : {-3.f, 0.f, 3.f}) place("templates/items/CashTower", 50.f, x, 1000000);
    place("templates/items/GateNewEra", 65.f, 0.f, 0);
    return content;
  }

  GameplayManager* level = nullptr;
};

}  // namespace level_test
