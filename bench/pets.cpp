// The pet panel's refresh costs on the main thread, with the shipped squad template live and a
// table of 200 pets (half of them owned) on warm card pools.
//   bench_pets -> one showing of the pet panel (slots, level bar, the whole card grid, damage):
//                 us and heap allocations per showing; goal 2 ms.
//                 One slot change (the grid is rebuilt, the slots and the damage refreshed):
//                 us and allocations per change; goal 1 ms.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/config/ConfigHolder.h"
#include "data/config/PetConfigSO.h"
#include "data/records/PlayerData.h"
#include "data/service/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "framework/shell/GameStateManager.h"
#include "ui/framework/UiLayerTypes.h"
#include "ui/framework/WidgetTypes.h"
#include "ui/screens/heroes/UIPetPanel.h"

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPets = 200;

struct PetScene {
  std::unique_ptr<World> world;
  UIPetPanel* panel = nullptr;
  std::shared_ptr<PetConfigSO> shipped;

  PetScene() {
    WorldConfig cfg;
    cfg.profile = std::filesystem::temp_directory_path() / "dovaleth-bench-pets";
    cfg.fixedStep = 1.f / 60.f;
    cfg.clock = std::make_shared<ManualClock>();
    world = std::make_unique<World>(cfg);
    UiTypes::Register();
    WidgetTypes::Register();
    UiLayerTypes::Register();
    auto player = std::make_shared<PlayerData>();
    player->Currency = std::make_shared<Currency>();
    player->Currency->PetFeed = 500;
    player->LevelSaveData->TimeLineId = player->LevelSaveData->TimeLineIdDisplay = 2;
    player->LevelSaveData->EraId = 1;
    player->PetData = std::make_shared<PetSaveData>();
    DataManager::PlayerData = player;
    ConfigHolder* holder = ConfigHolder::Instance();
    shipped = holder->PetConfigSO;
    auto table = std::make_shared<PetConfigSO>();
    for (int id = 1; id <= kPets; ++id) {
      PetData pet;
      pet.ID = id;
      pet.Quality = static_cast<PetQuality>(1 + id % 4);
      pet.NameI2 = "pet_name_Pup";
      for (int level = 1; level <= 5; ++level) {
        PetUpgradeData row;
        row.Level = level;
        row.UpgradeMaterials = {{RewardType::PetFragment, 10 * level}, {RewardType::PetFeed, 20 * level}};
        row.Damage = 5 * level;
        pet.UpgradeDatas.push_back(row);
      }
      table->Pets.push_back(pet);
      if (id % 2 == 0) {
        auto info = std::make_shared<PetInfoSaveData>();
        info->Id = id;
        info->Level = 1 + id % 5;
        player->PetData->PetOwnedList->insert_or_assign(id, info);
        player->PetData->PetFragmentList->insert_or_assign(id, id % 37);
      }
    }
    holder->PetConfigSO = table;
    GameStateManager::Instance()->CurrentGameState = GameState::MainMenu;
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    std::string error;
    auto t = Template::Load((Application::assetsPath() / "ui/layers/SquadLayer.json").string(), &error);
    GameObject* squad = t ? Instantiate(*t, canvasGo->transform()).Get() : nullptr;
    if (squad) squad->SetActive(true);
    Transform* at = squad ? squad->transform()->Find("PetPanel") : nullptr;
    GameObject* go = at ? at->gameObject() : nullptr;
    panel = go ? go->GetComponent<UIPetPanel>() : nullptr;
    for (int i = 0; i < 10; ++i) world->Step();
  }
  ~PetScene() {
    ConfigHolder::Instance()->PetConfigSO = shipped;
    DataManager::PlayerData.reset();
  }
};

template <typename F>
void Measure(benchmark::State& state, double goalUs, F&& work) {
  PetScene s;
  if (!s.panel) {
    state.SkipWithError("no pet panel in the squad template");
    return;
  }
  work(*s.panel);  // warm: the pools hold every card
  double seconds = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long a0 = g_allocations.load();
    const auto t0 = Clock::now();
    work(*s.panel);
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

void BM_PetPanelShow(benchmark::State& state) {
  Measure(state, 2000, [](UIPetPanel& panel) { panel.SetActive(true); });
}
BENCHMARK(BM_PetPanelShow)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PetSlotChange(benchmark::State& state) {
  int step = 0;
  Measure(state, 1000, [&step](UIPetPanel&) { DataManager::EquipPet(2 + 2 * (++step % 50), 0, false); });
}
BENCHMARK(BM_PetSlotChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
