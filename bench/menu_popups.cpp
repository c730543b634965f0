// The main menu's automatic-event frame on the main thread: the queue checks every main-menu
// event of the shipped main scene, and the badge rules recompute over the default content's
// heroes.
//   bench_menu_popups -> one frame of the queue's check of the main-menu events (none due, so
//                        nothing opens) with the badge rules' main-menu recompute:
//                        us and heap allocations per frame; goal 500 us (3 % of a 16.7 ms frame).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/config/ConfigHolder.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "engine/ui/UiTypes.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/framework/UIEventManager.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"
#include "ui/screens/menu/MainMenuNotify.h"
#include "ui/screens/menu/MenuTypes.h"

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;

struct QueueScene {
  std::unique_ptr<World> world;
  UIEventManager* queue = nullptr;
  MainMenuNotify* badges = nullptr;

  QueueScene() {
    WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-menu-popups";
    cfg.fixedStep = 1.f / 60.f;
    cfg.clock = std::make_shared<ManualClock>();
    world = std::make_unique<World>(cfg);
    UiTypes::Register();
    WidgetTypes::Register();
    UiLayerTypes::Register();
    MenuTypes::Register();
    auto player = std::make_shared<PlayerData>();
    player->Currency = std::make_shared<Currency>();
    player->Currency->Gem = 500;
    player->Currency->Cash = 5000;
    player->LevelSaveData->TimeLineId = player->LevelSaveData->TimeLineIdDisplay = 1;
    player->LevelSaveData->EraId = 4;
    player->LevelDisplay = 2;  // below the daily gift and the rating
    player->RateUsValue = 0;
    DataManager::PlayerData = player;
    for (const char* key : {"Shop", "Challenge", "BattlePass", "PetUnlockKey", "GrowthFundUnlockKey"}) DataManager::UnlockFunction(key, false);
    ConfigHolder::Instance();
    GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;
    GameObject::Create("Badges")->AddComponent<NotifyFactory>();
    badges = GameObject::Create("MainMenuNotify")->AddComponent<MainMenuNotify>().Get();
    queue = GameObject::Create("Queue")->AddComponent<UIEventManager>().Get();
    // The main-menu events of the shipped main scene, made from their scene objects.
    std::ifstream in(Application::assetsPath() / "scenes" / "S_Main.json");
    const OrderedJson scene = OrderedJson::parse(in, nullptr, false);
    if (scene.is_object())
      for (const auto& group : scene["roots"][0]["children"])
        if (group["name"] == "AutomaticEvents") {
          std::string error;
          auto t = Template::FromJson(group, "S_Main.json", &error);
          GameObject* events = t ? Instantiate(*t, nullptr).Get() : nullptr;
          if (!events) continue;
          for (UIEventBase* e : events->GetComponentsInChildren<UIEventBase>(true))
            if (e->State == GameState::MainMenu) queue->gameEvents.push_back(e);
        }
    for (int i = 0; i < 10; ++i) world->Step();
  }
  ~QueueScene() { DataManager::PlayerData.reset(); }
};

void BM_MainMenuEventFrame(benchmark::State& state) {
  QueueScene s;
  // What the queue does in its checking frame (its own run waits for the main-menu layer,
  // which this scene has not): every main-menu event in priority order, each check answered
  // within the frame, and the badges' main-menu recompute.
  std::vector<UIEventBase*> candidates;
  for (const auto& e : s.queue->gameEvents)
    if (e) candidates.push_back(e.Get());
  std::vector<eng::Task<bool>> checks;
  checks.reserve(candidates.size());
  int passed = 0;
  auto frame = [&] {
    std::vector<UIEventBase*> order = candidates;
    std::stable_sort(order.begin(), order.end(), [](UIEventBase* a, UIEventBase* b) { return a->Priority < b->Priority; });
    checks.clear();
    for (UIEventBase* e : order) checks.push_back(e->CheckRequire());
    s.badges->OnMainMenuInit();
    s.world->Step();
    for (auto& c : checks) passed += c.GetResult() ? 1 : 0;
  };
  frame();  // warm
  double seconds = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long a0 = g_allocations.load();
    const auto t0 = Clock::now();
    frame();
    const double took = std::chrono::duration<double>(Clock::now() - t0).count();
    allocations += g_allocations.load() - a0;
    seconds += took;
    state.SetIterationTime(took);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["us_each"] = seconds * 1e6 / n;
  state.counters["allocs_each"] = static_cast<double>(allocations) / n;
  state.counters["events"] = static_cast<double>(candidates.size());
  state.counters["passed"] = static_cast<double>(passed);  // 0: nothing due, nothing opened
  state.counters["goal_us"] = 500;
}
BENCHMARK(BM_MainMenuEventFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
