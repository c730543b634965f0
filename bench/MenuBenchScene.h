#pragma once
// What the main-menu screen benchmarks stand on: a world on a manual clock with the UI and
// layer types registered, a fresh player at a timeline and era (the caller adds currencies and
// records), the main-menu state, and shipped templates instantiated on a canvas of their own.
// MeasureEach times one piece of main-thread work per iteration and prints its microseconds and
// heap allocations beside the goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/events/EventSystem.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"

struct MenuBenchScene {
  std::unique_ptr<eng::World> world;
  std::shared_ptr<PlayerData> player;

  // profile: the folder under the temporary directory the world keeps its files in.
  MenuBenchScene(const std::string& profile, int timeline, int era) {
    eng::WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / profile;
    cfg.fixedStep = 1.f / 60.f;
    cfg.clock = std::make_shared<eng::ManualClock>();
    world = std::make_unique<eng::World>(cfg);
    eng::UiTypes::Register();
    WidgetTypes::Register();
    UiLayerTypes::Register();
    player = std::make_shared<PlayerData>();
    player->Currency = std::make_shared<Currency>();
    player->LevelSaveData->TimeLineId = player->LevelSaveData->TimeLineIdDisplay = timeline;
    player->LevelSaveData->EraId = era;
    DataManager::PlayerData = player;
    GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;
  }
  ~MenuBenchScene() { DataManager::PlayerData.reset(); }
  MenuBenchScene(const MenuBenchScene&) = delete;
  MenuBenchScene& operator=(const MenuBenchScene&) = delete;

  // A shipped template ("ui/layers/SquadLayer.json") on a canvas of its own, activated; null
  // when it does not load.
  eng::GameObject* Show(const std::string& address) {
    eng::GameObject* canvasGo = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
    canvasGo->AddComponent<eng::Canvas>();
    canvasGo->AddComponent<eng::GraphicRaycaster>();
    std::string error;
    auto t = eng::Template::Load((eng::Application::assetsPath() / address).string(), &error);
    eng::GameObject* go = t ? eng::Instantiate(*t, canvasGo->transform()).Get() : nullptr;
    if (go) go->SetActive(true);
    return go;
  }
  // The component on a node under `root` by path, or null.
  template <typename T>
  static T* Find(eng::GameObject* root, const std::string& path) {
    eng::Transform* at = root ? root->transform()->Find(path) : nullptr;
    return at ? at->gameObject()->GetComponent<T>() : nullptr;
  }
  void Step(int frames = 10) {
    for (int i = 0; i < frames; ++i) world->Step();
  }
};

// Runs `work` once to warm (pools filled, caches made), then once per iteration: us_each,
// allocs_each and goal_us in the printed counters.
template <typename F>
void MeasureEach(benchmark::State& state, double goalUs, F&& work) {
  using Clock = std::chrono::steady_clock;
  work();
  double seconds = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long a0 = g_allocations.load();
    const auto t0 = Clock::now();
    work();
    const double took = std::chrono::duration<double>(Clock::now() - t0).count();
    allocations += g_allocations.load() - a0;
    seconds += took;
    state.SetIterationTime(took);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["us_each"] = seconds * 1e6 / n;
  state.counters["allocs_each"] = static_cast<double>(allocations) / n;
  state.counters["goal_us"] = goalUs;
}
