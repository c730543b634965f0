// The main menu's automatic-event frame on the main thread: the queue checks every main-menu
// event of the shipped main scene, and the badge rules recompute over the default content's
// heroes.
//   bench_menu_popups -> one frame of the queue's check of the main-menu events (none due, so
//                        nothing opens) with the badge rules' main-menu recompute:
//                        us and heap allocations per frame; goal 500 us (3 % of a 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/MenuBenchScene.h"
#include "data/config/ConfigHolder.h"
#include "ui/framework/NotifyFactory.h"
#include "ui/framework/UIEventManager.h"
#include "ui/screens/menu/MainMenuNotify.h"
#include "ui/screens/menu/MenuTypes.h"

using namespace eng;

namespace {

struct QueueScene : MenuBenchScene {
  UIEventManager* queue = nullptr;
  MainMenuNotify* badges = nullptr;

  QueueScene() : MenuBenchScene("dovaleth-bench-menu-popups", 1, 4) {
    MenuTypes::Register();
    player->Currency->Gem = 500;
    player->Currency->Cash = 5000;
    player->LevelDisplay = 2;  // below the daily gift and the rating
    player->RateUsValue = 0;
    for (const char* key : {"Shop", "Challenge", "BattlePass", "PetUnlockKey", "GrowthFundUnlockKey"}) DataManager::UnlockFunction(key, false);
    ConfigHolder::Instance();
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
    Step();
  }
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
  MeasureEach(state, 500, frame);
  state.counters["events"] = static_cast<double>(candidates.size());
  state.counters["passed"] = static_cast<double>(passed);  // 0: nothing due, nothing opened
}
BENCHMARK(BM_MainMenuEventFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
