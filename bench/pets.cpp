// The pet panel's refresh costs on the main thread, with the shipped squad template live and a
// table of 200 pets (half of them owned) on warm card pools.
//   bench_pets -> one showing of the pet panel (slots, level bar, the whole card grid, damage):
//                 us and heap allocations per showing; goal 2 ms.
//                 One slot change (the grid is rebuilt, the slots and the damage refreshed):
//                 us and allocations per change; goal 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/MenuBenchScene.h"
#include "data/config/ConfigHolder.h"
#include "data/config/PetConfigSO.h"
#include "ui/screens/heroes/UIPetPanel.h"

namespace {

constexpr int kPets = 200;

struct PetScene : MenuBenchScene {
  UIPetPanel* panel = nullptr;
  std::shared_ptr<PetConfigSO> shipped;

  PetScene() : MenuBenchScene("dovaleth-bench-pets", 2, 1) {
    player->Currency->PetFeed = 500;
    player->PetData = std::make_shared<PetSaveData>();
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
    panel = Find<UIPetPanel>(Show("ui/layers/SquadLayer.json"), "PetPanel");
    Step();
  }
  ~PetScene() { ConfigHolder::Instance()->PetConfigSO = shipped; }
};

template <typename F>
void Measure(benchmark::State& state, double goalUs, F&& work) {
  PetScene s;
  if (!s.panel) {
    state.SkipWithError("no pet panel in the squad template");
    return;
  }
  // The first run fills the pools with every card.
  MeasureEach(state, goalUs, [&] { work(*s.panel); });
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
